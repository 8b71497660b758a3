#pragma once

#include <string>

#include "base/delegate.h"
#include "base/math/geometry.h"
#include "ui/framework/core/ui_screen_mgr.h"

namespace Engine {
class Camera;
class CanvasScaler;
}  // namespace Engine
namespace UI::MUI {
class MCon;
}  // namespace UI::MUI

/// Where a camera sees world points in a widget's rectangle, taken once from both cameras and the widget so that many
/// points can be placed in one frame: it gives what `UIGScreenMgr::CalcScenePointToUIPos` gives, to float rounding,
/// including the view test. It holds values, not the objects, and is stale once a camera, the widget or the screen
/// changes: take it again each frame.
class ScenePointMapping {
 public:
  /// Where items that cannot be placed go: far outside any canvas.
  static constexpr Engine::Vector2 kOutOfView{10000.f, 10000.f};

  /// Sees with `seeing` into `ui`, whose rectangle `uiCamera` draws (from in front of the overlay without one). With
  /// no seeing camera every point is out of view; with no widget every point in view lands on zero.
  void Take(const Ref<Engine::Camera>& seeing, const Ref<Engine::Camera>& uiCamera, const Ref<UI::MUI::MUIBase>& ui);
  /// The point in the widget's rectangle; `kOutOfView` when it is out of view.
  Engine::Vector2 Map(const Engine::Vector3& pos) const;
  /// In front of the seeing camera and inside its view sideways, as `UIGScreenMgr::IsInView`.
  bool IsInView(const Engine::Vector3& pos) const;
  /// Whether a camera sees through it, and that camera's place.
  bool seeing() const { return m_seeing; }
  const Engine::Vector3& eye() const { return m_eye; }

 private:
  /// The seeing camera's viewport point, depth in z.
  Engine::Vector3 ToViewport(const Engine::Vector3& pos) const;
  /// The view test, giving the viewport point when it passes.
  bool InView(const Engine::Vector3& pos, OUT Engine::Vector3& viewport) const;
  /// From a screen point to the widget's plane, then into its own coordinates; zero when the ray misses the plane.
  Engine::Vector2 ScreenToWidget(const Engine::Vector2& screen) const;
  /// The UI camera's point at `depth` in front of it, through a viewport point.
  Engine::Vector3 UiViewportToCamera(float x, float y, float depth) const;

  bool m_seeing = false;
  Engine::Vector3 m_eye;
  Engine::Vector3 m_forward;
  Engine::Matrix4x4 m_view;
  Engine::Matrix4x4 m_projection;
  Engine::Rect m_pixels;

  bool m_uiCamera = false;
  Engine::Matrix4x4 m_uiProjection;
  Engine::Matrix4x4 m_uiCameraToWorld;
  Engine::Rect m_uiPixels;
  float m_uiNear = 0.f;

  bool m_widget = false;
  Engine::Plane m_plane;
  Engine::Matrix4x4 m_worldToWidget;
};

/// The game's screen: the persistent UI scene (event system, UI camera, root canvas, the container of the panel
/// layers and a second full-screen canvas for floating numbers and overhead information), how the canvas scales with
/// the screen, the safe-area margins of the device, and conversions between world, screen and UI points.
///
/// The canvas's reference resolution is 1334 x 750, yet the scale that points are divided by comes from a 1600 x 900
/// design size: scripts and the overhead items are laid out for both.
class UIGScreenMgr : public UI::UICtrl::UIScreenMgr {
 public:
  /// Takes the current screen size; nothing is built yet.
  UIGScreenMgr();

  /// The device model that margins are looked up by: the engine's, unless a platform backend or a test answers.
  NATIVE static inline Delegate<std::string()> DeviceModel;

  /// Builds what is missing of the UI scene, then applies the screen size and margins once and announces them.
  void Init() override;

  /// Each of these builds its part only when it is missing, so that start-up and `Init` may both call them.
  virtual void TryCreateEvtSys();
  /// The engine camera of the UI camera widget; none without one.
  PROPERTY virtual Ref<Engine::Camera> uiCamera();
  virtual void TryCreateCamera();
  /// Makes the first scene's "UICamera" persistent and gives it an `MCamera`. None, with a warning, when the
  /// scene has no such object yet; the root canvas takes the camera once a later try finds it.
  virtual Ref<UI::MUI::MUIBase> CreateCamera(const std::string& layerName);
  virtual void TryCreateCanvas();
  /// The persistent root canvas "UINodeRoot", drawn by the UI camera at that order, scaled with the screen.
  virtual Ref<UI::MUI::MUIBase> CreateCanvas(const std::string& layerName, int sortOrder);
  virtual void TryCreateUILayerCon();
  /// "UILayerCon", which holds the panel layers and is inset by the margins.
  virtual Ref<UI::MUI::MCon> CreateUILayerCon(const Ref<UI::MUI::MUIBase>& parent);
  virtual void TryCreateFloatAndHeadInfoCanvas();
  /// "UIFloatAndHeadInfoRoot", a nested canvas that always covers the whole root canvas, margins and all.
  virtual Ref<UI::MUI::MUIBase> CreateFloatAndHeadInfoCanvas();

  /// Screen pixels per design unit.
  PROPERTY virtual float screenScale() const { return m_curScreenScale; }
  /// The screen size changed (the sizes are not read): scale, margins, and `UiScreenSizeChange` to the game.
  virtual void OnScreeResize(int width, int height);
  /// Matches the canvas to the width on a screen narrower than 16:9, else to the height.
  virtual void CalcCanvasScale();
  /// Applies the margins that the configuration gives this device.
  virtual void RefreshMainUIRect();

  /// The main camera's screen point, in design units; zero without a main camera.
  virtual Engine::Vector2 WorldToScreenPoint(const Engine::Vector3& pos);
  void WorldToScreenPointXY(const Engine::Vector3& pos, OUT float& x, OUT float& y);
  /// The point as the root canvas's camera sees it; zero without a root canvas.
  virtual Engine::Vector2 GetScreenPos(const Engine::Vector3& worldPos);
  void GetScreenPosXY(const Engine::Vector3& worldPos, OUT float& x, OUT float& y);
  /// In the widget's rectangle, the root canvas's by default.
  Engine::Vector2 ScreenPointToUIPos(const Engine::Vector2& screenPoint, const Ref<UI::MUI::MUIBase>& ui) override;
  void ScreenPointToUIPosXY(float screenX, float screenY, OUT float& x, OUT float& y, const Ref<UI::MUI::MUIBase>& ui);
  virtual Engine::Vector2 GetMouseUIPos(const Ref<UI::MUI::MUIBase>& ui);
  /// In front of the camera and inside its view sideways; depth is not tested further.
  static bool IsInView(const Ref<Engine::Camera>& camera, const Engine::Vector3& worldPos);
  /// The world point in the widget's rectangle, seen by the camera (the main one by default); (10000, 10000), far off
  /// any canvas, when it is out of view.
  virtual Engine::Vector2 CalcScenePointToUIPos(const Engine::Vector3& pos, const Ref<UI::MUI::MUIBase>& ui,
                                                const Ref<Engine::Camera>& camera);
  void CalcScenePointToUIPosXY1(const Engine::Vector3& pos, OUT float& x, OUT float& y, const Ref<UI::MUI::MUIBase>& ui,
                                const Ref<Engine::Camera>& camera);
  void CalcScenePointToUIPosXY2(float posX, float posY, float posZ, OUT float& x, OUT float& y,
                                const Ref<UI::MUI::MUIBase>& ui, const Ref<Engine::Camera>& camera);
  /// The screen point in design units from the widget's lower-left corner, with no view test; (10000, 10000) when
  /// there is no camera to project with.
  virtual Engine::Vector2 CalcFullScreenUIPos(const Engine::Vector3& pos, const Ref<UI::MUI::MUIBase>& ui,
                                              const Ref<Engine::Camera>& camera);
  void GetWorldPosXYZForCanvans(const Engine::Vector2& screenPoint, OUT float& x, OUT float& y, OUT float& z);
  /// `CalcScenePointToUIPos`'s mapping for many points of one frame, into `mapping` so that it keeps its storage.
  NATIVE void TakeScenePointMapping(ScenePointMapping& mapping, const Ref<UI::MUI::MUIBase>& ui,
                                    const Ref<Engine::Camera>& camera);

  std::string uiRootLayerName = "UI";
  std::string uiSceneLayerName = "UIScene";
  std::string unVisibleLayerName = "UIHide";
  Ref<Engine::CanvasScaler> canvasScaler;
  Ref<UI::MUI::MUIBase> uiSceneRoot;
  float standard_width = 1600.f;
  float standard_height = 900.f;

 private:
  static inline float m_curScreenScale = 1.f;
};
