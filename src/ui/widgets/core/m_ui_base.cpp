/*
 * Finds a widget's relatives by climbing the node tree, keeps them in weak links, and turns the
 * visibility and interaction flags into canvas group values. The panel and render layer searches
 * climb through mParent, which checks the node's real parent at each read, and then keep their
 * answer. The setters store a value and pass it on through a shared step, RefreshCanvasGroupPro or
 * UpdateDisable, so the engine components follow the stored fields. Screen, clone and child
 * look-ups go through IU, which must be set up first.
 */
#include "ui/widgets/core/m_ui_base.h"

#include <algorithm>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/canvas/canvas_group.h"
#include "engine/input/input.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/framework/core/ui_util.h"

namespace UI::MUI {

namespace {

Weak<MUIBase> g_uiRoot;

Ref<Engine::Node> NodeOf(const Ref<MUIBase>& widget) { return widget ? &widget->node() : nullptr; }

}  // namespace

// ----- Links in the widget tree

Ref<MUIBase> MUIBase::mParent() {
  RefreshMParent();
  return m_mParent.Lock();
}

// Renews only the logical parent; after a move to another render layer, parentRender answers the
// old one until RefreshParentRender runs.
void MUIBase::SetMParent(const Ref<MUIBase>& parent, bool worldPositionStays) {
  m_mParent = parent;
  node().SetParent(NodeOf(parent), worldPositionStays);
}

void MUIBase::RefreshMParent() {
  const Ref<Engine::Node> parent = node().parent();
  if (!parent) {
    m_mParent = nullptr;
    return;
  }
  const Ref<MUIBase> cached = m_mParent.Lock();
  // Comparing nodes spares the component search while the parent is unchanged. A parent node
  // without a widget leaves the link empty, so the search repeats at each read.
  if (!cached || &cached->node() != parent.get()) m_mParent = parent->GetComponent<MUIBase>();
}

Ref<MUIBase> MUIBase::mParentPanel() {
  if (Ref<MUIBase> cached = m_parentPanel.Lock()) return cached;
  const Ref<MUIBase> parent = mParent();
  if (!parent) return nullptr;
  // The recursion lets the ordinary widgets on the way up cache the same panel. Finding none is
  // not remembered, because an empty link looks like one never filled.
  Ref<MUIBase> found = parent->mParentPanel();
  m_parentPanel = found;
  return found;
}

Ref<MUIBase> MUIBase::parentRender() {
  if (Ref<MUIBase> cached = m_parentRender.Lock()) return cached;
  RefreshParentRender();
  return m_parentRender.Lock();
}

Ref<MUIBase> MUIBase::FindParentRender() {
  for (Ref<MUIBase> at = mParent(); at; at = at->mParent()) {
    if (at->IsRenderLayer()) return at;
  }
  return nullptr;
}

void MUIBase::RefreshParentRender() { m_parentRender = FindParentRender(); }

void MUIBase::ForgetTreeLinks() {
  m_mParent = nullptr;
  m_parentRender = nullptr;
}

Ref<MUIBase> MUIBase::uiRoot() {
  if (Ref<MUIBase> known = g_uiRoot.Lock()) return known;
  // Climbs by nodes, so a plain node between two widgets does not stop it, as it would stop
  // mParent.
  for (Ref<Engine::Node> at = &node(); at; at = at->parent()) {
    for (const Ref<Engine::Component>& component : at->components()) {
      const auto* widget = dynamic_cast<const MUIBase*>(component.get());
      if (widget && widget->IsCanvas()) {
        const Ref<MUIBase> found = Cast<MUIBase>(component);
        g_uiRoot = found;
        return found;
      }
    }
  }
  return nullptr;
}

Ref<MUIBase> MUIBase::uiMCamera() const { return IU::screenMgr->uiMCamera(); }

Ref<Engine::Camera> MUIBase::uiUCamera() const { return IU::screenMgr->uiUCamera(); }

void MUIBase::TryRegisterToParent() {}

bool MUIBase::needRegisterQuickFind() { return m_canBeQuickFound; }

void MUIBase::TryRegisterQuickFind() {
  if (!needRegisterQuickFind()) return;
  if (const Ref<MUIBase> layer = parentRender()) layer->RegisterQuickFind(*this);
}

void MUIBase::OnEditorExport() {
  // Both links are renewed before registering, since TryRegisterQuickFind uses the cached render
  // layer and could otherwise reach an old one.
  RefreshMParent();
  RefreshParentRender();
  TryRegisterQuickFind();
}

Ref<MUIBase> MUIBase::FindChild(const std::string& childName, bool bSearchChild) {
  if (childName.empty()) return nullptr;
  const Ref<Engine::Node> found = IU::uiUtil->FindTfChild(&node(), childName, bSearchChild);
  return found ? found->GetComponent<MUIBase>() : nullptr;
}

// ----- Visibility and interaction

bool MUIBase::alphaVisible() const { return m_alphaVisible && node().activeSelf(); }

void MUIBase::set_alphaVisible(bool value) {
  // Showing with the flag already true still goes on if the node is inactive, because the step
  // below must activate it. Hiding twice ends here.
  if (value == m_alphaVisible && (!value || node().activeSelf())) return;
  // By the old flag, not the new one: see the header.
  if (m_alphaVisible) set_gameObjActive(true);
  m_alphaVisible = value;
  RefreshCanvasGroupPro();
}

void MUIBase::set_alpha(float value) {
  const float clamped = std::clamp(value, 0.f, 1.f);
  if (clamped == mAlpha) return;
  mAlpha = clamped;
  RefreshCanvasGroupPro();
}

void MUIBase::set_interactable(bool value) {
  if (value == m_interactable) return;
  m_interactable = value;
  RefreshCanvasGroupPro();
}

void MUIBase::set_blocksRaycasts(bool value) {
  if (value == m_blocksRaycasts) return;
  m_blocksRaycasts = value;
  RefreshCanvasGroupPro();
}

void MUIBase::RefreshCanvasGroupPro() {
  Ref<Engine::CanvasGroup> group = m_canvasGroup.Lock();
  if (!group) {
    const bool defaults = m_alphaVisible && mAlpha == 1.f && m_interactable && m_blocksRaycasts;
    if (defaults) return;
    group = GetAddComponent<Engine::CanvasGroup>();
    m_canvasGroup = group;
  }
  // The stored alpha survives hiding: at 0.5 a hidden widget sends 0 to the group, and showing it
  // sends 0.5 again. An effective 0 also turns off interaction and pointer hits, without touching
  // the stored switches.
  const float shown = m_alphaVisible ? mAlpha : 0.f;
  group->set_alpha(shown);
  group->set_interactable(m_interactable && shown != 0.f);
  group->blocksRaycasts = m_alphaVisible && shown != 0.f && m_blocksRaycasts;
}

Ref<Engine::Canvas> MUIBase::GetAddCanvas() { return GetAddComponent<Engine::Canvas>(); }

void MUIBase::set_disable(bool value) {
  if (value == m_disable) return;
  m_disable = value;
  UpdateDisable();
}

void MUIBase::UpdateDisable() {
  set_enabled(!m_disable);
  // By index, holding each child: a child's switch may run code that changes the tree.
  for (int i = 0; i < node().childCount(); ++i) {
    const Ref<Engine::Node> child = &node().GetChild(i);
    if (const Ref<MUIBase> widget = child->GetComponent<MUIBase>()) widget->set_disable(m_disable);
  }
}

// ----- Pointer

Engine::Vector2 MUIBase::mouseUIPosition() {
  const Engine::Vector3 mouse = Engine::Input::mousePosition();
  return IU::screenMgr->ScreenPointToUIPos({mouse.x, mouse.y}, this);
}

bool MUIBase::isMouseInUIRect() { return rect().Contains(mouseUIPosition()); }

// ----- Order and placement

void MUIBase::SetAboveUI(const Ref<MUIBase>& u) {
  if (!u || u->mParent() != mParent()) return;
  const int k = u->GetSiblingIndex();
  // Taking this widget out shifts the later siblings down by one. In A B C D, placing D above B
  // gives 1 + 1 = 2, so A B D C; placing A above C keeps 2, as C has moved to 1, so B C A D.
  SetSiblingIndex(k < GetSiblingIndex() ? k + 1 : k);
}

void MUIBase::SetBelowUI(const Ref<MUIBase>& u) {
  if (!u || u->mParent() != mParent()) return;
  const int k = u->GetSiblingIndex();
  // The mirror case: in A B C D, placing A below C uses 2 - 1 = 1, so B A C D, while D below B
  // takes index 1 itself.
  SetSiblingIndex(k >= GetSiblingIndex() ? k - 1 : k);
}

Engine::Vector3 MUIBase::CalcUiToParentDis(const Ref<MUIBase>& ui, const Ref<MUIBase>& parentUi) {
  Engine::Vector3 distance;
  for (Ref<MUIBase> at = ui; at && at != parentUi;) {
    const Ref<MUIBase> parent = at->mParent();
    if (!parent) break;
    distance += at->localPosition();
    at = parent;
  }
  return distance;
}

void MUIBase::SetPivotToUi(const Ref<MUIBase>& ui) {
  const Ref<MUIBase> parent = mParent();
  if (!parent) return;
  const Ref<MUIBase> panel = mParentPanel();
  // Both sums are measured to the same panel, so the shared part cancels out: a target at (30, 10)
  // and a parent at (12, 4) give a local position of (18, 6).
  set_localPosition(CalcUiToParentDis(ui, panel) - CalcUiToParentDis(parent, panel));
}

void MUIBase::CopyPosProFrom(const Ref<MUIBase>& ui) {
  if (!ui || !mParent()) return;
  set_anchorMin(ui->anchorMin());
  set_anchorMax(ui->anchorMax());
  set_pivot(ui->pivot());
  set_size(ui->size());
  // Placed last, so that whatever the anchor, pivot and size setters do to the position is
  // overwritten.
  SetPivotToUi(ui);
}

// ----- Cloning

Ref<MUIBase> MUIBase::CloneUI(const Ref<Engine::Node>& parent, const std::string& cloneName) {
  const Ref<Engine::Node> copy = IU::uiUtil->CLone(&node(), parent, "");
  if (!copy) return nullptr;
  if (!cloneName.empty()) copy->set_name(cloneName);
  return copy->GetComponent<MUIBase>();
}

Ref<MUIBase> MUIBase::CloneUI(const Ref<MUIBase>& parentMUI, const std::string& cloneName) {
  return CloneUI(NodeOf(parentMUI), cloneName);
}

// ----- Creation and layer visibility

void MUIBase::RunCreationHook() {
  MComp::RunCreationHook();
  TryRegisterToParent();
}

void MUIBase::OnAwake() {
  MComp::OnAwake();
  // The flag is written directly, because set_alphaVisible(false) would activate the node while
  // the old flag is still true.
  if (!node().activeSelf()) m_alphaVisible = false;
  RefreshCanvasGroupPro();
}

void MUIBase::OnFinalLayerVisibleChange() { set_blocksRaycasts(GetFinalLayerVisible()); }

void MUIBase::DropReferences() {
  MComp::DropReferences();
  m_uiUserData = Any();
}

}  // namespace UI::MUI
