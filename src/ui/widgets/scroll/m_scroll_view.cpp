/*
 * Wraps a scroll-rect control and relays its value changes. OnAwake finds the control, attaches
 * one listener and measures the viewport; each change then reaches OnScrollRectChange, which
 * raises ValueChange only when the move is large enough or the content is no wider than the view.
 * Edge offsets compare the content's present rectangle with the stored viewportRect, so they
 * depend on ResetRect having run since the last resize. The direction set is separate from this
 * path and is updated by CheckContentCanMoveDir.
 */
#include "ui/widgets/scroll/m_scroll_view.h"

#include <cmath>

namespace UI::MUI {

using UiEvent::UiEvtEnum;

namespace {

// `last` is the highest accepted value. For a movement type 0 to 2 pass, while -1 or 3 throws
// before the control is touched.
template <class Enum>
Enum EnumOf(int value, Enum last, const char* what) {
  if (value < 0 || value > static_cast<int>(last)) throw InvalidArgument("{} {} is out of range", what, value);
  return static_cast<Enum>(value);
}

template <class Widget>
Ref<Widget> WidgetOn(const Ref<Engine::Component>& part) {
  return part ? part->node().GetComponent<Widget>() : nullptr;
}

}  // namespace

MScrollView::MScrollView(UiTypeEnmu type, std::string cfgTag) : MImage(type, std::move(cfgTag)) {}

// Throws when no control was set, when it has been destroyed and after Release. The returned
// reference does not keep the control alive.
Engine::ScrollRect& MScrollView::Control() const {
  const Ref<Engine::ScrollRect> control = m_uScrollRect.Lock();
  if (!control) throw NullReference("{} has no scroll rect", node().name());
  return *control;
}

// Before awakening the control is only stored; OnAwake attaches the listener. viewportRect keeps
// its old value until ResetRect runs.
void MScrollView::set_uScrollRect(const Ref<Engine::ScrollRect>& value) {
  m_uScrollRect = value;
  if (isAwake()) Listen(value);
}

// Without a separate viewport the control's own rectangle serves as the view.
void MScrollView::ResetRect() {
  const Ref<Engine::RectTransform>& viewport = Control().viewport();
  viewportRect = viewport ? viewport->rect() : Control().rectTransform().rect();
}

bool MScrollView::IsShownForEvents() {
  if (!alphaVisible()) return false;
  // A scroll view outside any panel is shown as far as its panel goes.
  const Ref<MUIBase> panel = mParentPanel();
  return !panel || panel->GetFinalLayerVisible();
}

void MScrollView::OnScrollRectChange(Engine::Vector2 /*position*/) {
  if (!IsShownForEvents()) return;
  const Ref<MScrollView> alive(this);
  const Engine::ScrollRect& control = Control();
  bool moved = false;
  // Each axis is compared with the last position that passed, not the last one seen, so slow
  // scrolling adds up. With a threshold of 0.05 and a last position of 0.50, 0.53 is held back,
  // then 0.56 passes and becomes the new base. The far negative starting values let the first
  // change through.
  if (control.vertical) {
    const float y = control.verticalNormalizedPosition();
    if (std::abs(y - _lastYPos) > _changeEventRateValue) _lastYPos = y, moved = true;
  }
  if (control.horizontal) {
    const float x = control.horizontalNormalizedPosition();
    if (std::abs(x - _lastXPos) > _changeEventRateValue) _lastXPos = x, moved = true;
  }
  // Content no wider than the view passes every change.
  if (moved || viewWidth() >= ContentRectInView().width) DispatchEvent(UiEvtEnum::ValueChange, false);
}

int MScrollView::CalcContentCanMoveDir() {
  return CalcContentCanMoveLeft() | CalcContentCanMoveRight() | CalcContentCanMoveTop() | CalcContentCamMoveBotton();
}

// Content can move towards one side while it stands out on the opposite side. With a view from 0
// to 200 and content from -100 to 300, the right offset is 100 and the left one -100, so both
// horizontal bits are set, giving 3.
int MScrollView::CalcContentCanMoveLeft() { return contentOffRight() > 0 ? MoveLeft : 0; }
int MScrollView::CalcContentCanMoveRight() { return contentOffLeft() < 0 ? MoveRight : 0; }
int MScrollView::CalcContentCanMoveTop() { return contentOffBotton() < 0 ? MoveTop : 0; }
int MScrollView::CalcContentCamMoveBotton() { return contentOffTop() > 0 ? MoveBottom : 0; }

void MScrollView::CheckContentCanMoveDir() {
  const int directions = CalcContentCanMoveDir();
  if (directions == m_contentCamMoveDir) return;
  // Stored before the event, so listeners that read the direction flags see the new set.
  m_contentCamMoveDir = directions;
  DispatchEvent(UiEvtEnum::StateChange, true);
}

Ref<MImage> MScrollView::mViewport() { return WidgetOn<MImage>(Control().viewport()); }

// A failed lookup is not kept: the next read searches again.
Ref<MRect> MScrollView::mContent() {
  if (const Ref<MRect> cached = m_mContent.Lock()) return cached;
  const Ref<MRect> found = WidgetOn<MRect>(Control().content());
  m_mContent = found;
  return found;
}

Ref<MScrollbar> MScrollView::mHorizontalScrollbar() { return WidgetOn<MScrollbar>(Control().horizontalScrollbar()); }

Ref<MScrollbar> MScrollView::mVerticalScrollbar() { return WidgetOn<MScrollbar>(Control().verticalScrollbar()); }

Engine::Rect MScrollView::ContentRectInView() {
  const Ref<Engine::RectTransform>& content = Control().content();
  if (!content) throw NullReference("{} has no scroll content", node().name());
  // The content's rectangle is relative to its own origin, so its local position is added: a left
  // edge of -50 on content placed at 80 lies at 30 in the view. Scale and rotation are not taken
  // into account.
  const Engine::Rect rect = content->rect();
  const Engine::Vector3 at = content->node().localPosition();
  return {rect.x + at.x, rect.y + at.y, rect.width, rect.height};
}

float MScrollView::contentOffLeft() { return ContentRectInView().xMin() - viewportRect.xMin(); }
float MScrollView::contentOffRight() { return ContentRectInView().xMax() - viewportRect.xMax(); }
float MScrollView::contentOffTop() { return ContentRectInView().yMax() - viewportRect.yMax(); }
float MScrollView::contentOffBotton() { return ContentRectInView().yMin() - viewportRect.yMin(); }

Engine::Vector2 MScrollView::contentAnchoredPos() {
  const Ref<Engine::RectTransform>& content = Control().content();
  if (!content) throw NullReference("{} has no scroll content", node().name());
  return content->anchoredPosition();
}

void MScrollView::set_contentAnchoredPos(const Engine::Vector2& value) {
  const Ref<Engine::RectTransform>& content = Control().content();
  if (!content) throw NullReference("{} has no scroll content", node().name());
  content->set_anchoredPosition(value);
}

// The anchored position is written as a pair, so the other axis is read back and kept.
void MScrollView::set_contentAnchoredPosX(float value) { set_contentAnchoredPos({value, contentAnchoredPos().y}); }
void MScrollView::set_contentAnchoredPosY(float value) { set_contentAnchoredPos({contentAnchoredPos().x, value}); }

void MScrollView::set_movementTypeNum(int value) {
  set_movementType(EnumOf(value, Engine::MovementType::Clamped, "movement type"));
}

void MScrollView::set_horizontalScrollbarVisibilityNum(int value) {
  set_horizontalScrollbarVisibility(
      EnumOf(value, Engine::ScrollbarVisibility::AutoHideAndExpandViewport, "scrollbar visibility"));
}

void MScrollView::set_verticalScrollbarVisibilityNum(int value) {
  set_verticalScrollbarVisibility(
      EnumOf(value, Engine::ScrollbarVisibility::AutoHideAndExpandViewport, "scrollbar visibility"));
}

void MScrollView::OnAwake() {
  MImage::OnAwake();
  // A control already set takes precedence over the one on this node. If neither exists, awakening
  // still succeeds, but viewportRect is not measured.
  if (!m_uScrollRect) m_uScrollRect = node().GetComponent<Engine::ScrollRect>();
  Listen(uScrollRect());
  if (uScrollRect()) ResetRect();
}

// m_listened records which control holds the handler, apart from m_uScrollRect, so that after a
// replacement the handler is removed from the old control. Passing the same control again changes
// nothing, which keeps the handler from being added twice.
void MScrollView::Listen(const Ref<Engine::ScrollRect>& control) {
  const Ref<Engine::ScrollRect> current = m_listened.Lock();
  if (control == current) return;
  if (current) current->onValueChanged().RemoveListener({this, &MScrollView::OnControlValueChanged});
  if (control) control->onValueChanged().AddListener({this, &MScrollView::OnControlValueChanged});
  m_listened = control;
}

// Forgetting the control makes later calls that go through Control throw.
void MScrollView::Release() {
  if (uScrollRect()) {
    Listen(nullptr);
    m_uScrollRect = nullptr;
  }
  MImage::Release();
}

void MScrollView::DropReferences() {
  // Detaches the handler, which points at this widget, before the base class drops its references;
  // after Release this finds nothing left to remove.
  Listen(nullptr);
  MImage::DropReferences();
}

}  // namespace UI::MUI
