/*
 * Compares the engine's screen size with a recorded one, finds and remembers the UI camera, and
 * lays out the main and full-screen containers around the margins. The recorded size is static and
 * so shared by all managers, while camera, root and containers belong to one manager and are held
 * weakly, so each use locks them and copes with their being gone. Nothing here watches
 * `uiMargrinLTRB`: after changing it, call `RefreshFsUiSize` to apply it.
 */
#include "ui/framework/core/ui_screen_mgr.h"

#include <algorithm>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/layout/rect_utility.h"
#include "engine/platform/application.h"
#include "engine/render/camera/camera.h"
#include "ui/widgets/container/m_fs_con.h"
#include "ui/widgets/core/m_ui_base.h"

namespace UI::UICtrl {

UIScreenMgr::UIScreenMgr() {
  // A later manager keeps the size already on record, so its first `CheckScreenSize` still reports
  // a change that happened in between.
  if (!s_sizeKnown) InitScreenSize(Engine::Screen::width(), Engine::Screen::height());
}

void UIScreenMgr::InitScreenSize(int w, int h) {
  s_screenW = w;
  s_screenH = h;
  s_sizeKnown = true;
}

void UIScreenMgr::CheckScreenSize() {
  const int width = Engine::Screen::width();
  const int height = Engine::Screen::height();
  if (width == s_screenW && height == s_screenH) return;
  // Recorded before the handler runs, so a handler that calls `CheckScreenSize` again finds no
  // difference and does not recurse.
  InitScreenSize(width, height);
  funOnScreenResize.TryInvoke(width, height);
}

// The mask is copied once, so later changes to the camera's own mask are not followed. Passing
// none clears the widget but leaves the mask as it was.
void UIScreenMgr::SetMCamare(const Ref<MUI::MUIBase>& camera) {
  mCamera = camera;
  if (!camera) return;
  if (const Ref<Engine::Camera> engineCamera = camera->node().GetComponent<Engine::Camera>())
    visibleLayerCullingMask = engineCamera->cullingMask();
}

Ref<MUI::MUIBase> UIScreenMgr::uiMCamera() {
  if (Ref<MUI::MUIBase> stored = mCamera.Lock()) return stored;
  for (const Ref<Engine::Camera>& camera : Engine::Camera::allCameras()) {
    if (Ref<MUI::MUIBase> widget = camera->node().GetComponent<MUI::MUIBase>()) {
      mCamera = widget;
      return widget;
    }
  }
  return nullptr;
}

Ref<Engine::Camera> UIScreenMgr::uiUCamera() {
  if (Ref<Engine::Camera> cached = m_uiUCamera.Lock()) return cached;
  Ref<Engine::Camera> found;
  if (const Ref<MUI::MUIBase> widget = uiMCamera()) found = widget->node().GetComponent<Engine::Camera>();
  if (!found && !Engine::Camera::allCameras().empty()) found = Engine::Camera::allCameras().front();
  // Finding nothing stores an empty reference, so the next call searches again.
  m_uiUCamera = found;
  return found;
}

// With a mask of 0x21, layers 0 and 5 are visible, and 37 counts as 5. Reducing the layer to 0 to
// 31 also keeps the shift defined, which it would not be from 32 on.
bool UIScreenMgr::IsLayerVisible(int layer) const {
  // Any bit counts, the sign bit of layer 31 too.
  return (static_cast<uint32_t>(visibleLayerCullingMask) & (1u << (layer & 31))) != 0;
}

// The value lives in `MUI::MComp`, so every manager reads and sets the same one.
int UIScreenMgr::unVisibleLayer() const { return MUI::MComp::unVisibleLayer(); }

void UIScreenMgr::set_unVisibleLayer(int layer) { MUI::MComp::set_unVisibleLayer(layer); }

float UIScreenMgr::uiWidth() const {
  const Ref<MUI::MUIBase> root = uiRootMUI();
  return root ? root->rectWidth() : 0.f;
}

float UIScreenMgr::uiHeight() const {
  const Ref<MUI::MUIBase> root = uiRootMUI();
  return root ? root->rectHeight() : 0.f;
}

Ref<Engine::Node> UIScreenMgr::GetuiRootNode() const {
  const Ref<MUI::MUIBase> root = uiRootMUI();
  return root ? Ref<Engine::Node>(&root->node()) : nullptr;
}

void UIScreenMgr::AddFsUI(const Ref<MUI::MFSCon>& ui) {
  if (!ui || std::find(s_fsUis.begin(), s_fsUis.end(), Weak<MUI::MFSCon>(ui)) != s_fsUis.end()) return;
  // Entries of destroyed containers are cleared out here, on each new registration, so they do not
  // pile up.
  std::erase_if(s_fsUis, [](const Weak<MUI::MFSCon>& entry) { return !entry; });
  s_fsUis.emplace_back(ui);
}

void UIScreenMgr::RemoveFsUI(const Ref<MUI::MFSCon>& ui) {
  if (!ui) return;
  std::erase(s_fsUis, Weak<MUI::MFSCon>(ui));
}

void UIScreenMgr::RefreshFsUiSize() {
  const Engine::Vector4& m = uiMargrinLTRB;
  // The minimum offset is the lower left corner and the maximum the upper right. Margins of 10,
  // 20, 30 and 40 (left, top, right, bottom) give the main container (10, 40) and (-30, -20), and
  // full-screen containers the opposite, (-10, -40) and (30, 20). All of this is set before the
  // loop, so the containers are refreshed against the new values.
  s_fsOffMin = {-m.x, -m.w};
  s_fsOffMax = {m.z, m.y};
  if (const Ref<MUI::MUIBase> main = mainUICon()) {
    main->set_offsetMin({m.x, m.w});
    main->set_offsetMax({-m.z, -m.y});
  }
  // By index on a copy: a container may leave the list while it resizes.
  const std::vector<Weak<MUI::MFSCon>> containers = s_fsUis;
  for (const Weak<MUI::MFSCon>& entry : containers) {
    // A container destroyed by an earlier one's refresh is skipped; one that merely left the list
    // meanwhile is still refreshed from the copy.
    if (const Ref<MUI::MFSCon> container = entry.Lock()) container->RefreshFsSize();
  }
}

Engine::Vector3 UIScreenMgr::CalcUiToParentDis(const Ref<MUI::MUIBase>& ui, const Ref<MUI::MUIBase>& parentUi) const {
  return MUI::MUIBase::CalcUiToParentDis(ui, parentUi);
}

Engine::Vector3 UIScreenMgr::Calc2UiDis(const Ref<MUI::MUIBase>& ui1, const Ref<MUI::MUIBase>& ui2) const {
  // With no parent given, both sums run to the top of their widget chains and so share a base.
  // Sums of (120, 50, 0) and (100, 80, 0) give (20, -30, 0).
  return CalcUiToParentDis(ui1, nullptr) - CalcUiToParentDis(ui2, nullptr);
}

Engine::Vector2 UIScreenMgr::ScreenPointToUIPos(const Engine::Vector2& screenPoint, const Ref<MUI::MUIBase>& ui) {
  Engine::Vector2 local;
  if (!ui || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(ui->rectTransorm(), screenPoint,
                                                                               uiUCamera(), local))
    return {};
  return local;
}

Engine::Vector3 UIScreenMgr::ScreenPointToWorldPointInRectangle(const Engine::RectTransform& rect,
                                                                const Engine::Vector2& screenPoint,
                                                                const Ref<Engine::Camera>& camera,
                                                                Engine::Vector3& worldPoint) const {
  Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, worldPoint);
  return worldPoint;
}

Engine::Vector3 UIScreenMgr::GetWorldPosForCanvans(const Engine::Vector2& screenPoint, Engine::Vector3& worldPoint) {
  // Cleared first, so that the early return gives zero through both the result and the out
  // parameter.
  worldPoint = {};
  const Ref<MUI::MUIBase> root = uiRootMUI();
  const Ref<Engine::Canvas> canvas = root ? root->node().GetComponent<Engine::Canvas>() : nullptr;
  if (!canvas) return worldPoint;
  return ScreenPointToWorldPointInRectangle(root->rectTransorm(), screenPoint, canvas->worldCamera(), worldPoint);
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void UIScreenMgr::Init() {}

}  // namespace UI::UICtrl
