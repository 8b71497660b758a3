/*
 * Builds the UI scene part by part and converts points between world, screen and widget
 * coordinates. Camera, root canvas and the containers beneath it are made in that order, because
 * later parts look up earlier ones. Scaling writes a static pixels-per-design-unit factor that the
 * design-unit conversions divide by. ScenePointMapping copies matrices, pixel rectangles and a
 * plane in Take; Map then goes from view test to viewport, screen pixel, ray and plane hit without
 * touching the cameras or the widget again.
 */
#include "ui/game/ui_g_screen_mgr.h"

#include "core/message/logical_message_notify.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/controls/layout/rect_utility.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/widgets/camera/m_camera.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/container/m_con.h"

using Engine::Camera;
using Engine::Node;
using Engine::Vector2;
using Engine::Vector3;
using UI::MUI::MUIBase;

namespace {

constexpr Vector2 kOutOfView = ScenePointMapping::kOutOfView;

Ref<Node> NewPersistent(const std::string& name) {
  const auto node = New<Node>(name);
  node->MarkPersistent();
  return node;
}

/// A node under `parent` that stretches over it, unturned and unscaled, at depth 0.
Ref<Node> NewStretched(const std::string& name, const Ref<Node>& parent) {
  const Ref<Node> node = parent ? New<Node>(name, *parent) : New<Node>(name);
  Engine::RectTransform& rect = Engine::RectTransform::Of(*node);
  rect.set_anchorMin({0.f, 0.f});
  rect.set_anchorMax({1.f, 1.f});
  rect.set_offsetMin({0.f, 0.f});
  rect.set_offsetMax({0.f, 0.f});
  // Only the depth is reset; x and y stay as the anchors and offsets above have placed them.
  node->set_localPosition({node->localPosition().x, node->localPosition().y, 0.f});
  node->set_localRotation(Engine::Quaternion::identity);
  node->set_localScale(Vector3::one);
  return node;
}

Ref<Node> NodeOf(const Ref<MUIBase>& widget) { return widget ? Ref<Node>(&widget->node()) : nullptr; }

Engine::Rect PixelsOf(const Camera& camera) {
  const Engine::PixelRect pixels = camera.pixelRect();
  return {static_cast<float>(pixels.x), static_cast<float>(pixels.y), static_cast<float>(pixels.width),
          static_cast<float>(pixels.height)};
}

float Reciprocal(float scale) { return scale == 0.f ? 0.f : 1.f / scale; }

/// From the world into the node's own coordinates, one level at a time as the node itself undoes them; a scale of 0
/// flattens that axis to 0.
Engine::Matrix4x4 WorldToLocal(const Node& node) {
  Engine::Matrix4x4 toLocal = Engine::Matrix4x4::identity;
  for (const Node* level = &node; level; level = level->parent().get()) {
    const Vector3& scale = level->localScale();
    // Undoing translate-rotate-scale takes the inverses in reverse order, and appending each
    // parent on the right makes the outermost level act first on a point. For a node at x 3 with
    // scale 2 under an unscaled parent at x 10, world x 17 becomes 7, then 4, then 2.
    toLocal = toLocal * Engine::Matrix4x4::Scale({Reciprocal(scale.x), Reciprocal(scale.y), Reciprocal(scale.z)}) *
              Engine::Matrix4x4::Rotate(Engine::Quaternion::Inverse(level->localRotation())) *
              Engine::Matrix4x4::Translate(-level->localPosition());
  }
  return toLocal;
}

}  // namespace

void ScenePointMapping::Take(const Ref<Camera>& seeing, const Ref<Camera>& uiCamera, const Ref<MUIBase>& ui) {
  // The three flags are rewritten on each call, while the values behind a cleared flag keep what
  // an earlier call left. Readers therefore have to test the flag before using its group.
  m_seeing = seeing != nullptr;
  if (m_seeing) {
    m_eye = seeing->node().position();
    m_forward = seeing->node().forward();
    m_view = seeing->worldToCameraMatrix();
    m_projection = seeing->projectionMatrix();
    m_pixels = PixelsOf(*seeing);
  }
  m_uiCamera = uiCamera != nullptr;
  if (m_uiCamera) {
    m_uiProjection = uiCamera->projectionMatrix();
    m_uiCameraToWorld = uiCamera->cameraToWorldMatrix();
    m_uiPixels = PixelsOf(*uiCamera);
    m_uiNear = uiCamera->nearClipPlane();
  }
  m_widget = ui != nullptr;
  if (m_widget) {
    const Node& node = ui->node();
    // The plane passes through the widget's position with its forward axis as normal, so it is the
    // surface that the screen ray is intersected with later.
    m_plane = Engine::Plane(node.forward(), node.position());
    m_worldToWidget = WorldToLocal(node);
  }
}

Vector3 ScenePointMapping::ToViewport(const Vector3& pos) const {
  const Vector3 inCamera = m_view.MultiplyPoint3x4(pos);
  const Vector3 projected = m_projection.MultiplyPoint(inCamera);
  // Projected x and y run from -1 to 1 across the view and are remapped to 0 to 1, so 0.5 becomes
  // 0.75. Camera space looks down negative z, hence the sign flip that makes depth positive in
  // front.
  return {projected.x * 0.5f + 0.5f, projected.y * 0.5f + 0.5f, -inCamera.z};
}

bool ScenePointMapping::InView(const Vector3& pos, Vector3& viewport) const {
  if (!m_seeing) return false;
  // Needed before projecting: the perspective divide mirrors points behind the camera, and they
  // could land inside the 0 to 1 range. Points exactly level with the eye, where the dot product
  // is 0, are rejected too.
  if (Vector3::Dot(m_forward, (pos - m_eye).normalized()) <= 0.f) return false;
  viewport = ToViewport(pos);
  return viewport.x >= 0.f && viewport.x <= 1.f && viewport.y >= 0.f && viewport.y <= 1.f;
}

bool ScenePointMapping::IsInView(const Vector3& pos) const {
  Vector3 viewport;
  return InView(pos, viewport);
}

Vector3 ScenePointMapping::UiViewportToCamera(float x, float y, float depth) const {
  // Solved from the projection's rows for x and y, as the camera does.
  const Engine::Matrix4x4& p = m_uiProjection;
  const float z = -depth;
  const float w = p(3, 2) * z + p(3, 3);
  const auto solve = [&](float share, int axis) {
    // Inverts share * 2 - 1 = (p(axis, axis) * v + p(axis, 2) * z + p(axis, 3)) / w for v. This
    // relies on x and y not mixing in the projection and on w depending on z alone. With a
    // diagonal entry of 1, no offsets, w 2 and share 0.75, v is 0.5 * 2 / 1 = 1.
    return ((share * 2.f - 1.f) * w - p(axis, 2) * z - p(axis, 3)) / p(axis, axis);
  };
  return {solve(x, 0), solve(y, 1), z};
}

Vector2 ScenePointMapping::ScreenToWidget(const Vector2& screen) const {
  if (!m_widget) return {};
  // Used as it stands when there is no UI camera: screen pixels then serve directly as world x and
  // y, and the ray runs straight along z.
  Engine::Ray ray({screen.x, screen.y, -10000.f}, Vector3::forward);  // from in front of the overlay
  if (m_uiCamera) {
    // Screen pixels become a share of the UI camera's own pixel rectangle, which need not start at
    // 0. The lower bound of 1 keeps an empty rectangle from dividing by zero.
    const float x = (screen.x - m_uiPixels.x) / std::max(m_uiPixels.width, 1.f);
    const float y = (screen.y - m_uiPixels.y) / std::max(m_uiPixels.height, 1.f);
    const Vector3 near = UiViewportToCamera(x, y, m_uiNear);
    const Vector3 beyond = UiViewportToCamera(x, y, m_uiNear + 1.f);
    // Two points one unit of depth apart on the same viewport position give the direction, which
    // slants under a perspective projection and stays parallel to the view axis under an
    // orthographic one. The direction goes through MultiplyVector so that the camera's translation
    // is not added to it.
    ray = {m_uiCameraToWorld.MultiplyPoint3x4(near), m_uiCameraToWorld.MultiplyVector(beyond - near)};
  }
  float distance = 0.f;
  if (!m_plane.Raycast(ray, distance)) return {};
  return Vector2(m_worldToWidget.MultiplyPoint3x4(ray.GetPoint(distance)));
}

Vector2 ScenePointMapping::Map(const Vector3& pos) const {
  Vector3 viewport;
  if (!InView(pos, viewport)) return kOutOfView;
  // The viewport share is scaled into the seeing camera's pixel rectangle and shifted by its
  // origin: with x 100 and width 800, a share of 0.25 gives pixel 300. A point in view whose ray
  // then misses the widget's plane comes back as zero, not as kOutOfView.
  return ScreenToWidget({m_pixels.x + viewport.x * m_pixels.width, m_pixels.y + viewport.y * m_pixels.height});
}

UIGScreenMgr::UIGScreenMgr() {
  set_unVisibleLayer(Engine::Layers::Find(unVisibleLayerName));
  CheckScreenSize();
}

// The order matters: CreateCanvas asks for the UI camera, and both containers are parented to the
// root canvas. The resize handler is bound once the parts have been tried, and is then called
// directly so that scale and margins apply without waiting for a size change.
void UIGScreenMgr::Init() {
  UIScreenMgr::Init();
  TryCreateEvtSys();
  TryCreateCamera();
  TryCreateCanvas();
  TryCreateUILayerCon();
  TryCreateFloatAndHeadInfoCanvas();
  funOnScreenResize = {this, &UIGScreenMgr::OnScreeResize};
  OnScreeResize(0, 0);
}

void UIGScreenMgr::TryCreateEvtSys() {
  if (!Engine::EventSystem::current()) NewPersistent("EventSystem")->AddComponent<Engine::EventSystem>();
}

Ref<Camera> UIGScreenMgr::uiCamera() {
  const Ref<UI::MUI::MCamera> widget = Cast<UI::MUI::MCamera>(uiMCamera());
  return widget ? widget->uCamera() : nullptr;
}

void UIGScreenMgr::TryCreateCamera() {
  // While CreateCamera returns null no camera widget is stored, so a later call searches again.
  if (uiMCamera()) return;
  SetMCamare(CreateCamera(uiRootLayerName));
  // A root canvas made while the scene had no camera is drawn by the one found now.
  const Ref<Node> root = GetuiRootNode();
  const Ref<Engine::Canvas> canvas = root ? root->GetComponent<Engine::Canvas>() : nullptr;
  // Only an empty camera slot is filled; a canvas that already has a camera keeps it.
  if (canvas && !canvas->worldCamera()) canvas->set_worldCamera(uiCamera());
}

Ref<MUIBase> UIGScreenMgr::CreateCamera(const std::string&) {
  const Ref<Node> node = Node::Find("UICamera");
  if (!node || !node->GetComponent<Camera>()) {
    // Start-up may run before the first scene is loaded; the next try finds it.
    Engine::Log::Warning("UIGScreenMgr: the scene has no \"UICamera\" with a camera yet; the UI has no camera");
    return nullptr;
  }
  node->MarkPersistent();
  return node->GetOrAddComponent<UI::MUI::MCamera>();
}

void UIGScreenMgr::TryCreateCanvas() {
  if (uiRootMUI()) return;
  // This must precede CalcCanvasScale, which returns without effect until both the root widget and
  // the scaler exist.
  set_uiRootMUI(CreateCanvas(uiRootLayerName, 100));
  // Scaled for this screen at once, so that a message before the scripts run fits it too.
  CalcCanvasScale();
}

Ref<MUIBase> UIGScreenMgr::CreateCanvas(const std::string& layerName, int sortOrder) {
  const Ref<Node> root = NewPersistent("UINodeRoot");
  root->set_layer(Engine::Layers::Find(layerName));
  const Ref<Engine::Canvas> canvas = root->AddComponent<Engine::Canvas>();
  canvas->sortingOrder = sortOrder;
  // Without a camera the slot stays empty, and TryCreateCamera fills it on a later successful try.
  if (const Ref<Camera> camera = uiCamera()) canvas->set_worldCamera(camera);
  canvasScaler = root->AddComponent<Engine::CanvasScaler>();
  canvasScaler->set_referenceResolution({1334.f, 750.f});
  root->AddComponent<UI::UICtrl::UIRaycaster>();
  const Ref<MUIBase> widget = root->AddComponent<UI::MUI::MCanvas>();
  // Anchors at the corners with a zero size delta make the widget as large as its parent area,
  // whatever the screen size.
  widget->set_anchorMin({0.f, 0.f});
  widget->set_anchorMax({1.f, 1.f});
  widget->set_anchoredPosition({0.f, 0.f});
  widget->rectTransorm().set_sizeDelta({0.f, 0.f});
  return widget;
}

void UIGScreenMgr::TryCreateUILayerCon() {
  if (!mainUICon()) set_mainUICon(CreateUILayerCon(uiRootMUI()));
}

Ref<UI::MUI::MCon> UIGScreenMgr::CreateUILayerCon(const Ref<MUIBase>& parent) {
  // Its offsets are the margins, which `RefreshMainUIRect` sets.
  return NewStretched("UILayerCon", NodeOf(parent))->AddComponent<UI::MUI::MCon>();
}

void UIGScreenMgr::TryCreateFloatAndHeadInfoCanvas() {
  if (!uiSceneRoot) uiSceneRoot = CreateFloatAndHeadInfoCanvas();
}

Ref<MUIBase> UIGScreenMgr::CreateFloatAndHeadInfoCanvas() {
  const Ref<Node> node = NewStretched("UIFloatAndHeadInfoRoot", GetuiRootNode());
  // NewStretched leaves the layer alone, so it is set here by name.
  node->set_layer(Engine::Layers::Find(uiRootLayerName));
  node->AddComponent<Engine::Canvas>();
  return node->AddComponent<UI::MUI::MCanvas>();
}

// Scale and margins are updated before the message goes out, so listeners that read them in
// response get the new values.
void UIGScreenMgr::OnScreeResize(int, int) {
  CalcCanvasScale();
  RefreshMainUIRect();
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::UiScreenSizeChange);
}

void UIGScreenMgr::CalcCanvasScale() {
  // An early return leaves the previous scale standing; it starts at 1.
  if (!uiRootMUI() || !canvasScaler) return;
  const auto width = static_cast<float>(screenWidth());
  const auto height = static_cast<float>(screenHeight());
  // A zero height has no aspect, and takes the height rule like a wide screen.
  if (height > 0.f && width / height < standard_width / standard_height) {
    canvasScaler->set_matchWidthOrHeight(0.f);
    m_curScreenScale = width / standard_width;
  } else {
    canvasScaler->set_matchWidthOrHeight(1.f);
    m_curScreenScale = height / standard_height;
  }
}

void UIGScreenMgr::RefreshMainUIRect() {
  float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
  const std::string model = DeviceModel ? DeviceModel() : Engine::Device::model();
  // The margins start at zero and stay so when no configuration manager exists yet.
  if (GIU::cfgMgr) GIU::cfgMgr->GetDeviceUiMargrinLTRB(model, left, top, right, bottom);
  uiMargrinLTRB = {left, top, right, bottom};
  RefreshFsUiSize();
}

Vector2 UIGScreenMgr::WorldToScreenPoint(const Vector3& pos) {
  const Ref<Camera> camera = Camera::main();
  if (!camera || m_curScreenScale == 0.f) return {};
  const Vector3 screen = camera->WorldToScreenPoint(pos);
  // At scale 1.25, pixel x 1000 becomes 800 design units. No view test is made, so a point behind
  // the camera still yields numbers.
  return {screen.x / m_curScreenScale, screen.y / m_curScreenScale};
}

void UIGScreenMgr::WorldToScreenPointXY(const Vector3& pos, float& x, float& y) {
  const Vector2 point = WorldToScreenPoint(pos);
  x = point.x;
  y = point.y;
}

Vector2 UIGScreenMgr::GetScreenPos(const Vector3& worldPos) {
  const Ref<Node> root = GetuiRootNode();
  const Ref<Engine::Canvas> canvas = root ? root->GetComponent<Engine::Canvas>() : nullptr;
  if (!canvas) return {};
  // The result is not divided by the screen scale, unlike that of WorldToScreenPoint.
  return Engine::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), worldPos);
}

void UIGScreenMgr::GetScreenPosXY(const Vector3& worldPos, float& x, float& y) {
  const Vector2 point = GetScreenPos(worldPos);
  x = point.x;
  y = point.y;
}

Vector2 UIGScreenMgr::ScreenPointToUIPos(const Vector2& screenPoint, const Ref<MUIBase>& ui) {
  return UIScreenMgr::ScreenPointToUIPos(screenPoint, ui ? ui : uiRootMUI());
}

void UIGScreenMgr::ScreenPointToUIPosXY(float screenX, float screenY, float& x, float& y, const Ref<MUIBase>& ui) {
  const Vector2 point = ScreenPointToUIPos({screenX, screenY}, ui);
  x = point.x;
  y = point.y;
}

Vector2 UIGScreenMgr::GetMouseUIPos(const Ref<MUIBase>& ui) {
  const Vector3 mouse = Engine::Input::mousePosition();
  return ScreenPointToUIPos({mouse.x, mouse.y}, ui);
}

bool UIGScreenMgr::IsInView(const Ref<Camera>& camera, const Vector3& worldPos) {
  if (!camera) return false;
  const Vector3 direction = (worldPos - camera->node().position()).normalized();
  // Rejects points behind or level with the camera, whose projection could otherwise fall within
  // the viewport range.
  if (Vector3::Dot(camera->node().forward(), direction) <= 0.f) return false;
  const Vector3 viewport = camera->WorldToViewportPoint(worldPos);
  return viewport.x >= 0.f && viewport.x <= 1.f && viewport.y >= 0.f && viewport.y <= 1.f;
}

Vector2 UIGScreenMgr::CalcScenePointToUIPos(const Vector3& pos, const Ref<MUIBase>& ui, const Ref<Camera>& camera) {
  const Ref<Camera> seeing = camera ? camera : Camera::main();
  // This also covers a missing camera, for which IsInView is false, so the dereference below is
  // reached only with one.
  if (!IsInView(seeing, pos)) return kOutOfView;
  const Vector3 screen = seeing->WorldToScreenPoint(pos);
  return ScreenPointToUIPos({screen.x, screen.y}, ui);
}

void UIGScreenMgr::CalcScenePointToUIPosXY1(const Vector3& pos, float& x, float& y, const Ref<MUIBase>& ui,
                                            const Ref<Camera>& camera) {
  const Vector2 point = CalcScenePointToUIPos(pos, ui, camera);
  x = point.x;
  y = point.y;
}

void UIGScreenMgr::CalcScenePointToUIPosXY2(float posX, float posY, float posZ, float& x, float& y,
                                            const Ref<MUIBase>& ui, const Ref<Camera>& camera) {
  CalcScenePointToUIPosXY1({posX, posY, posZ}, x, y, ui, camera);
}

Vector2 UIGScreenMgr::CalcFullScreenUIPos(const Vector3& pos, const Ref<MUIBase>& ui, const Ref<Camera>& camera) {
  const Ref<MUIBase> widget = ui ? ui : uiRootMUI();
  const Ref<Camera> seeing = camera ? camera : Camera::main();
  if (!seeing || !widget || m_curScreenScale == 0.f) return kOutOfView;
  const Vector3 screen = seeing->WorldToScreenPoint(pos);
  // Dividing by the scale gives design units from the screen's corner, and adding the rectangle's
  // minimum moves them into the widget's coordinates. At scale 0.5 with rectMinX -800, pixel 400
  // becomes 800 - 800 = 0.
  return {screen.x / m_curScreenScale + widget->rectMinX(), screen.y / m_curScreenScale + widget->rectMinY()};
}

void UIGScreenMgr::TakeScenePointMapping(ScenePointMapping& mapping, const Ref<MUIBase>& ui,
                                         const Ref<Camera>& camera) {
  // The camera and widget defaults match those of CalcScenePointToUIPos, which keeps the two
  // routes in agreement when null is passed.
  mapping.Take(camera ? camera : Camera::main(), uiUCamera(), ui ? ui : uiRootMUI());
}

void UIGScreenMgr::GetWorldPosXYZForCanvans(const Vector2& screenPoint, float& x, float& y, float& z) {
  Vector3 world;
  GetWorldPosForCanvans(screenPoint, world);
  x = world.x;
  y = world.y;
  z = world.z;
}
