#pragma once

#include <limits>

#include "base/math/vector.h"
#include "core/core_singleton.h"
#include "ui/framework/core/g_update_ctrl.h"
#include "world/input/input_event_manager.h"

class SceneObject;

enum class ECursorLevel { None, UI, SceneObject, Scene, Empty };

/// The payload of `ClickObject` and `MouseOverObject`. There is only one, so a receiver copies what it keeps.
class LocalMouseClickData final : public Object {
 public:
  ECursorLevel flag = ECursorLevel::None;
  /// The scene object, the point on the ground (`Scene`) or the point on the screen (`Empty`).
  Any obj1;
  /// For a point, whether it is blocked.
  Any obj2;
};

/// Tells the scripts what the player presses, taps and points at in the scene. What comes of it is up to them.
class LocalPlayerInput final : public CoreSingleton<LocalPlayerInput> {
 public:
  /// For the cursor's skin: the left button went down, or came up.
  NATIVE static inline Delegate<void(bool down)> SetCursorPressed;
  /// The least seconds between two mouse-over checks.
  static inline float MouseOverCheckTimeSpan = 0.05f;

  PROPERTY static const Ref<LocalMouseClickData>& ClickData();
  static Ref<LocalMouseClickData> SetClickData(ECursorLevel flag, const Any& obj1, const Any& obj2);
  /// Zero when the mouse points at no ground.
  static Vector3 GetMouseGroundPos();
  /// For the key going down. It needs `bUseKeyBoard`.
  static void AddKeyEvent(Engine::KeyCode code, const InputSystem::OnKeyEvent& callBack);
  static void RemoveKeyEvent(Engine::KeyCode code);

  void Init();
  int OnEvent(InputSystem::InputEventType type, int iTouch);
  /// Posts `ClickObject` for the scene object or else the ground at a screen point. False when nothing is hit.
  bool OnClickUp(const Vector3& vMousePos);
  /// Does nothing; scripts may patch it.
  bool OnMouseRightButtonUp(const Vector3& vMousePos);

  /// `ReferCursor` as a UI timer's callback. The scripts register it.
  void OnTimer(const Ref<UI::UIGUpdate::TimerHandler>& timer, const Any& paramList);
  void ReferCursor();
  /// Posts `MouseOverObject` when what is under the mouse has changed.
  void CheckMouseOverObj();
  /// What that last reported: a scene object while it is in use, a point on the ground, or nothing.
  PROPERTY Any m_curMouseOverObj() const;
  PROPERTY ECursorLevel m_curMouseOverFlag() const { return m_mouseOver.level; }

  /// The layers of what can be picked.
  int m_rayCastLayerMask = 0;
  /// When the last press and release came, in unscaled seconds, as the device tells.
  float onClickDownTime = 0.f;
  float onClickUpTime = kNever;

 private:
  static constexpr float kNever = std::numeric_limits<float>::max();

  struct Pick {
    ECursorLevel level = ECursorLevel::None;
    Lease<SceneObject> object;
    Vector3 ground;
  };

  void OnRelease(InputSystem::InputEventType type, int iTouch);
  /// The level is `None` without a main camera.
  NATIVE Pick PickAt(const Vector3& screenPoint) const;
  NATIVE static Ref<LocalMouseClickData> Describe(const Pick& pick);

  Pick m_mouseOver;
  float m_nextMouseOverCheckTime = -1.f;
};
