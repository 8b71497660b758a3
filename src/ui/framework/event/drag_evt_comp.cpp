/*
 * Drags a widget, or a temporary copy of it, by turning screen points into root canvas coordinates
 * and adding the offset measured from the press. OnPointer leads a drag through OnBeginDrag,
 * OnDrag and OnEndDrag; OnDragPointerDown has to run first, since it fixes the offset, the
 * parent's place and whether the press may drag. The bounds are built lazily in a chain, from
 * dragableRect through logicDragableRect to Clamp, and a flag guards each stage, so a change to
 * one stage must clear the flags of those after it. DragEventShare stands apart and passes drag
 * events on to a scroll view.
 */
#include "ui/framework/event/drag_evt_comp.h"

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/layout/rect_utility.h"
#include "engine/controls/scrolling/scroll_rect.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/framework/core/ui_util.h"
#include "ui/widgets/core/m_ui_base.h"

namespace UI::UiEvent {

// ----- Settings

Ref<MUI::MUIBase> DragEvtComp::dragUI() {
  switch (m_DragTargetType) {
    case EDragTargetType::Self:
      return eui();
    case EDragTargetType::Clone:
      // None before a press has made the copy and again after the drag, so in Clone mode Clamp has
      // nothing to move between drags.
      return m_CloneUI.Lock();
    default:
      return nullptr;
  }
}

void DragEvtComp::set_dragClone(bool value) {
  set_dragTargetType(value ? EDragTargetType::Clone : EDragTargetType::Self);
}

void DragEvtComp::set_dragNone(bool value) {
  // The modes share one field: false selects Self even if the mode was Clone, and the earlier
  // choice is not restored.
  set_dragTargetType(value ? EDragTargetType::None : EDragTargetType::Self);
}

void DragEvtComp::set_dragableAreaType(EDragableAreaType value) {
  if (value == m_DragableAreaType) return;
  m_DragableAreaType = value;
  Reposition();
}

void DragEvtComp::set_dragBorderType(EDragBorderType value) {
  if (value == m_DragBorderType) return;
  m_DragBorderType = value;
  Reposition();
}

void DragEvtComp::set_minPixelWhenBorder(float value) {
  if (value == m_MinPixelWhenBorder) return;
  m_MinPixelWhenBorder = value;
  Reposition();
}

Engine::Rect DragEvtComp::dragableRect() {
  // CalDragableRect leaves the rectangle alone in Custom and Infinite mode, so the stored one
  // comes back unchanged.
  if (!m_ValidRect) {
    CalDragableRect();
    m_ValidRect = true;
  }
  return m_DragableRect;
}

void DragEvtComp::set_dragableRect(const Engine::Rect& value) {
  if (m_DragableAreaType != EDragableAreaType::Custom || value == m_DragableRect) return;
  m_DragableRect = value;
  // m_ValidRect can stay as it is, because a Custom area is not computed; only the two stages
  // derived from it are stale.
  m_ValidLogicRect = false;
  m_ValidClamp = false;
  Clamp();
}

Engine::Rect DragEvtComp::logicDragableRect() {
  if (!m_ValidLogicRect) {
    const Engine::Rect area = dragableRect();
    m_LogicDragableRect = area;
    const Ref<MUI::MUIBase> widget = eui();
    if (m_DragBorderType == EDragBorderType::Border && widget) {
      const float w = widget->rectWidth();
      const float h = widget->rectHeight();
      const float m = m_MinPixelWhenBorder;
      // With an area from 0 to 100, a widget 30 wide and a minimum of 10, x becomes -20 and the
      // width 140, so the widget may stick out by 20 on either side.
      m_LogicDragableRect = {area.x - w + m, area.y - h + m, area.width + 2.f * (w - m), area.height + 2.f * (h - m)};
    }
    m_ValidLogicRect = true;
  }
  return m_LogicDragableRect;
}

Ref<Engine::Node> DragEvtComp::cloneParent() {
  // The parent found here is stored, and OnParentChanged does not clear it, so copies keep going
  // there after the node moves elsewhere.
  if (!m_CloneParent) m_CloneParent = node().parent();
  return m_CloneParent.Lock();
}

Ref<MUI::MUIBase> DragEvtComp::uiRoot() {
  const Ref<MUI::MUIBase> widget = eui();
  return widget ? widget->uiRoot() : nullptr;
}

Ref<Engine::Camera> DragEvtComp::uiUCamera() { return IU::screenMgr ? IU::screenMgr->uiUCamera() : nullptr; }

// ----- Area and clamp

void DragEvtComp::ForgetArea() {
  m_ValidRect = false;
  m_ValidLogicRect = false;
  m_ValidClamp = false;
}

void DragEvtComp::Reposition() {
  ForgetArea();
  Clamp();
}

void DragEvtComp::OnParentChanged() {
  // The next press measures the new parent's place. Until then Clamp rebuilds its bounds on each
  // call, with the place measured last.
  m_ValidParentPt = false;
  ForgetArea();
}

void DragEvtComp::CalDragableRect() {
  const Ref<MUI::MUIBase> widget = eui();
  if (m_DragableAreaType == EDragableAreaType::Screen) {
    if (const Ref<MUI::MUIBase> root = uiRoot()) m_DragableRect = root->rect();
  } else if (m_DragableAreaType == EDragableAreaType::Parent) {
    const Ref<MUI::MUIBase> parent = widget ? widget->mParent() : nullptr;
    if (parent)
      m_DragableRect = parent->rect();
    else
      Engine::Log::Error(node().name() + "没有父节点或者父节点没有UI组件");
  }
}

void DragEvtComp::Clamp() {
  const Ref<MUI::MUIBase> target = m_DragableAreaType == EDragableAreaType::Infinite ? nullptr : dragUI();
  if (!target) return;
  if (!m_ValidClamp || !m_ValidParentPt) {
    const Engine::Rect area = logicDragableRect();
    const Engine::Vector2 pivot = target->pivot();
    const float w = target->rectWidth();
    const float h = target->rectHeight();
    // Bounds for the pivot rather than the edges: an area from -20 to 120 and a target 30 wide
    // with its pivot at 0.5 give -5 to 105.
    m_XMin = area.x + pivot.x * w;
    m_XMax = area.x + area.width - (1.f - pivot.x) * w;
    m_YMin = area.y + pivot.y * h;
    m_YMax = area.y + area.height - (1.f - pivot.y) * h;
    // These areas are in root canvas space, while the target's position is relative to its parent,
    // so the parent's place is taken off: with the parent at x 40, a maximum of 105 becomes 65. A
    // Parent area is already in the parent's space.
    if (m_DragableAreaType != EDragableAreaType::Parent) {
      m_XMin -= m_ParentPointInCanvas.x;
      m_XMax -= m_ParentPointInCanvas.x;
      m_YMin -= m_ParentPointInCanvas.y;
      m_YMax -= m_ParentPointInCanvas.y;
    }
    m_ValidClamp = true;
  }
  // Maximum after minimum: an area narrower than the target pins it to the maximum.
  Engine::Vector2 at = target->anchoredPosition();
  if (at.x <= m_XMin) at.x = m_XMin;
  if (at.x >= m_XMax) at.x = m_XMax;
  if (at.y <= m_YMin) at.y = m_YMin;
  if (at.y >= m_YMax) at.y = m_YMax;
  target->set_anchoredPosition(at);
}

// ----- Drag

bool DragEvtComp::TakesKind(Engine::UiEvent kind) const {
  return kind == Engine::UiEvent::BeginDrag || kind == Engine::UiEvent::Drag || kind == Engine::UiEvent::EndDrag;
}

void DragEvtComp::OnPointer(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) {
  if (kind == Engine::UiEvent::BeginDrag)
    OnBeginDrag(data);
  else if (kind == Engine::UiEvent::Drag)
    OnDrag(data);
  else if (kind == Engine::UiEvent::EndDrag)
    OnEndDrag(data);
}

bool DragEvtComp::PointInRoot(const Engine::Vector2& screenPoint, Engine::Vector2& point) {
  const Ref<MUI::MUIBase> root = uiRoot();
  return root && Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(root->rectTransorm(), screenPoint,
                                                                                  uiUCamera(), point);
}

void DragEvtComp::OnDragPointerDown(const Ref<Engine::PointerEventData>& eventData) {
  const Ref<MUI::MUIBase> widget = eui();
  if (!widget) return;
  const Ref<MUI::MUIBase> root = uiRoot();
  const Ref<MUI::MUIBase> parent = widget->mParent();
  // The parent's world position in the canvas's own space; with a camera-space canvas a world point is no screen point.
  m_ParentPointInCanvas = {};
  if (parent && root) {
    const Engine::Vector3 local = root->node().InverseTransformPoint(parent->node().position());
    m_ParentPointInCanvas = {local.x, local.y};
  }
  m_ValidParentPt = true;
  // The bounds also depend on the target's size and pivot, which no flag tracks, so they are
  // rebuilt for each drag.
  m_ValidClamp = false;

  // Measured where the press was, not where the pointer had got to when it began to count as a drag, so that the
  // dragged widget keeps the point that was grabbed under the pointer.
  const Engine::Vector2 screenPoint = eventData ? eventData->pressPosition : Engine::Vector2{};
  Engine::Vector2 inWidget;
  Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(widget->rectTransorm(), screenPoint, uiUCamera(),
                                                                   inWidget);
  // Both values are in the widget's own space. With the top at 50 and a limit of 40, a press at y
  // 20 is 30 below the top and drags; one at y 5 is 45 below and does not.
  const float belowTop = widget->rect().yMax() - inWidget.y;
  m_dragAvailable = belowTop >= 0.f && belowTop <= static_cast<float>(m_dragAvailableMaxHeight);

  // The copy must exist before the offset is taken from it below. It is made even when the press
  // may not drag.
  if (m_DragTargetType == EDragTargetType::Clone) MakeClone();
  // A copy is anchored at its parent's centre, so its offset is its own.
  const Ref<MUI::MUIBase> target = m_DragTargetType == EDragTargetType::Clone ? m_CloneUI.Lock() : widget;
  Engine::Vector2 inRoot;
  // A target at (50, 20) grabbed at (60, 25) gives the offset (-10, -5); with the pointer at (80,
  // 25), OnDrag then puts it at (70, 20).
  if (target && PointInRoot(screenPoint, inRoot)) m_Offset = target->anchoredPosition() - inRoot;
}

void DragEvtComp::MakeClone() {
  DestroyClone();
  const Ref<MUI::MUIBase> widget = eui();
  if (!widget || !IU::uiUtil) return;
  const Ref<Engine::Node> copy = IU::uiUtil->CLone(&node(), cloneParent(), "");
  if (!copy) return;
  // Held before the widget is looked for, so that DestroyClone also removes a copy on which no
  // suitable widget is found.
  m_CloneObjForDrag = copy;
  Ref<MUI::MUIBase> copyUI;
  for (const Ref<MUI::MUIBase>& candidate : copy->GetComponents<MUI::MUIBase>()) {
    if (dynamic_cast<IUiEvtWidget*>(candidate.get())) {
      copyUI = candidate;
      break;
    }
  }
  if (!copyUI) return;
  m_CloneUI = copyUI;
  // The copy keeps the drawn size of the widget, whatever its anchors were.
  const Engine::Vector2 size = widget->rect().size();
  // The copy travels under the pointer and would otherwise catch the hits meant for what lies
  // beneath it.
  copyUI->set_blocksRaycasts(false);
  copyUI->set_anchorMin({0.5f, 0.5f});
  copyUI->set_anchorMax({0.5f, 0.5f});
  copyUI->set_size(size);
  // Set in world space, because the copy's parent may differ from the widget's.
  copy->set_position(widget->node().position());
  const Ref<Engine::Canvas> canvas = copy->GetOrAddComponent<Engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = UIUtil::cloneLayer;
}

void DragEvtComp::DestroyClone(bool now) {
  if (m_CloneObjForDrag && now)
    m_CloneObjForDrag->DestroyNow();
  else if (m_CloneObjForDrag)
    m_CloneObjForDrag->Destroy();
  // Clearing both makes a further call do nothing, so the end of a drag and a later OnDisable or
  // OnDestroy can each call this.
  m_CloneObjForDrag = nullptr;
  m_CloneUI = nullptr;
}

void DragEvtComp::OnBeginDrag(const Ref<Engine::PointerEventData>& eventData) {
  OnDragPointerDown(eventData);
  // Raised last, so listeners already find the copy and the offset in place.
  TriggerUiEvt(UiEvtEnum::BeginDrag, eventData);
}

void DragEvtComp::OnDrag(const Ref<Engine::PointerEventData>& eventData) {
  const Ref<MUI::MUIBase> widget = eui();
  if (widget && !widget->isActiveAndEnabled()) {
    // A widget switched off mid-drag takes its copy with it.
    DestroyClone();
    return;
  }
  // A press outside the allowed height moves nothing and raises no Drag, though BeginDrag and
  // EndDrag are still raised.
  if (!m_dragAvailable) return;
  Engine::Vector2 point;
  const Ref<MUI::MUIBase> target = dragUI();
  if (eventData && target && PointInRoot(eventData->position, point)) {
    // Under another parent the press offset is left out, and the copy takes the pointer's position
    // directly.
    const bool elsewhere =
        m_DragTargetType == EDragTargetType::Clone && widget && cloneParent() != widget->node().parent();
    target->set_anchoredPosition(elsewhere ? point : point + m_Offset);
  }
  // Clamped before the event, so listeners read the final position. In None mode there is no
  // target, and only the event follows.
  Clamp();
  TriggerUiEvt(UiEvtEnum::Drag, eventData);
}

void DragEvtComp::OnPointerUp(const Ref<Engine::PointerEventData>& /*eventData*/) { m_Offset = {}; }

void DragEvtComp::OnEndDrag(const Ref<Engine::PointerEventData>& eventData) {
  OnPointerUp(eventData);
  m_Offset = {};
  // The copy is gone before the event is raised, so in Clone mode a listener to EndDrag gets none
  // from dragUI.
  DestroyClone(true);
  TriggerUiEvt(UiEvtEnum::EndDrag, eventData);
}

void DragEvtComp::DropReferences() {
  // Lets go of the copy without destroying it, unlike DestroyClone.
  m_CloneObjForDrag = nullptr;
  m_CloneUI = nullptr;
  m_CloneParent = nullptr;
  UiEvtCompBase::DropReferences();
}

// ----- DragEventShare

bool DragEventShare::Handles(Engine::UiEvent kind) const {
  // Without a scroll view the drags pass on to whatever lies below. The press lets a gliding list stop.
  using enum Engine::UiEvent;
  return m_parentScrollRect && (kind == DragPress || kind == BeginDrag || kind == Drag || kind == EndDrag);
}

// Handles is asked again here, so a direct call with another kind of event is ignored.
void DragEventShare::OnUiEvent(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) {
  if (const Ref<Engine::ScrollRect> scroll = parentScrollRect(); scroll && Handles(kind)) scroll->OnUiEvent(kind, data);
}

}  // namespace UI::UiEvent
