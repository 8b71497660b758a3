#pragma once

#include <vector>

#include "base/delegate.h"
#include "base/math/geometry.h"
#include "base/math/vector.h"
#include "engine/controls/events/event_system.h"

namespace Engine {
class Camera;
class Node;
class RectTransform;
}  // namespace Engine

namespace UI::MUI {
class MFSCon;
class MUIBase;
}  // namespace UI::MUI

namespace UI::UICtrl {

/// The engine's graphic ray caster under the UI's own name, so that the UI's canvases can carry it.
class UIRaycaster : public Engine::GraphicRaycaster {};

/// Watches the screen size, holds the UI camera, the root canvas and the main container, keeps the main container
/// inside the safe-area margins while full-screen containers cover them again, and converts between screen points,
/// UI positions and world points. The game installs a subclass that creates the camera and canvas and sets the
/// margins and the resize handler; the base creates nothing.
class UIScreenMgr : public Object {
 public:
  using OnScreenResize = Delegate<void(int width, int height)>;

  UIScreenMgr();
  virtual ~UIScreenMgr() = default;

  /// Nothing here; the game's subclass creates the event system, camera, canvas and layers.
  virtual void Init();

  // ----- Screen size

  /// Records the size without calling the resize handler.
  static void InitScreenSize(int w, int h);
  PROPERTY virtual int screenWidth() const { return s_screenW; }
  PROPERTY virtual int screenHeight() const { return s_screenH; }
  /// Run at the start of each UI update: when the engine's screen size differs from the recorded one, records it and
  /// calls the resize handler once.
  virtual void CheckScreenSize();
  OnScreenResize funOnScreenResize;

  // ----- Camera, canvas and layers

  /// The UI camera widget; its camera's culling mask becomes the mask of visible layers.
  virtual void SetMCamare(const Ref<MUI::MUIBase>& camera);
  /// The stored camera widget, else the first widget in the scene that carries a camera, which is then kept.
  PROPERTY virtual Ref<MUI::MUIBase> uiMCamera();
  /// The cached engine camera, else that of `uiMCamera`, else the first camera in the scene.
  PROPERTY virtual Ref<Engine::Camera> uiUCamera();
  /// Whether the UI camera draws that layer (taken modulo 32).
  virtual bool IsLayerVisible(int layer) const;
  int visibleLayerCullingMask = 0;
  /// The layer where hidden widgets go; the same value the widgets read.
  PROPERTY int unVisibleLayer() const;
  void set_unVisibleLayer(int layer);

  /// The root canvas widget and the main container under it, set by the game.
  PROPERTY Ref<MUI::MUIBase> uiRootMUI() const { return m_uiRootMUI.Lock(); }
  void set_uiRootMUI(const Ref<MUI::MUIBase>& value) { m_uiRootMUI = value; }
  PROPERTY Ref<MUI::MUIBase> mainUICon() const { return m_mainUICon.Lock(); }
  void set_mainUICon(const Ref<MUI::MUIBase>& value) { m_mainUICon = value; }
  /// The root canvas's rectangle size; 0 without one.
  PROPERTY virtual float uiWidth() const;
  PROPERTY virtual float uiHeight() const;
  /// The root canvas's node, or none.
  virtual Ref<Engine::Node> GetuiRootNode() const;

  // ----- Safe-area margins

  /// Left, top, right and bottom, in UI units.
  Engine::Vector4 uiMargrinLTRB;
  PROPERTY virtual float uiMargrinLeft() const { return uiMargrinLTRB.x; }
  PROPERTY virtual float uiMargrinTop() const { return uiMargrinLTRB.y; }
  PROPERTY virtual float uiMargrinRight() const { return uiMargrinLTRB.z; }
  PROPERTY virtual float uiMargrinBot() const { return uiMargrinLTRB.w; }
  /// The corner offsets that full-screen containers take to cover the margins again.
  PROPERTY virtual Engine::Vector2 fsOffMin() const { return s_fsOffMin; }
  PROPERTY virtual Engine::Vector2 fsOffMax() const { return s_fsOffMax; }
  /// Registers a full-screen container; none and repeats are ignored. Gone containers drop out by themselves.
  virtual void AddFsUI(const Ref<MUI::MFSCon>& ui);
  virtual void RemoveFsUI(const Ref<MUI::MFSCon>& ui);
  /// Insets the main container by the margins and lays every full-screen container out again.
  virtual void RefreshFsUiSize();

  // ----- Conversions

  /// The local positions of `ui` and its widget parents summed up to, not including, `parentUi`.
  virtual Engine::Vector3 CalcUiToParentDis(const Ref<MUI::MUIBase>& ui, const Ref<MUI::MUIBase>& parentUi) const;
  /// Where `ui1` lies from `ui2`, through their chains of widget parents.
  virtual Engine::Vector3 Calc2UiDis(const Ref<MUI::MUIBase>& ui1, const Ref<MUI::MUIBase>& ui2) const;
  /// The screen point in `ui`'s own rectangle space, seen by the UI camera; zero when it misses the plane.
  virtual Engine::Vector2 ScreenPointToUIPos(const Engine::Vector2& screenPoint, const Ref<MUI::MUIBase>& ui);
  /// The screen point on the rectangle's plane, seen by `camera`; zero when it misses.
  virtual Engine::Vector3 ScreenPointToWorldPointInRectangle(const Engine::RectTransform& rect,
                                                             const Engine::Vector2& screenPoint,
                                                             const Ref<Engine::Camera>& camera,
                                                             OUT Engine::Vector3& worldPoint) const;
  /// The screen point on the root canvas's plane, seen by its camera; zero without a root canvas.
  virtual Engine::Vector3 GetWorldPosForCanvans(const Engine::Vector2& screenPoint, OUT Engine::Vector3& worldPoint);

 private:
  static inline int s_screenW = 0;
  static inline int s_screenH = 0;
  static inline bool s_sizeKnown = false;

  Weak<MUI::MUIBase> mCamera;
  Weak<Engine::Camera> m_uiUCamera;
  Weak<MUI::MUIBase> m_uiRootMUI;
  Weak<MUI::MUIBase> m_mainUICon;
  /// In the order they came.
  std::vector<Weak<MUI::MFSCon>> s_fsUis;
  Engine::Vector2 s_fsOffMin;
  Engine::Vector2 s_fsOffMax;
};

}  // namespace UI::UICtrl
