#pragma once

#include "base/math/vector.h"
#include "core/core_singleton.h"
#include "world/input/input_event_manager.h"

namespace Engine {
class Camera;
}

/// The drag that turns a camera: at a constant speed, in the direction in which the finger last moved. A drag lasts a
/// second at most; a finger that stays down then starts the next.
class ThirdPersonCameraOffset final : public CoreSingleton<ThirdPersonCameraOffset> {
 public:
  /// Drags turn nothing until the UI has a camera. The start-up sequence fills it.
  NATIVE static inline Delegate<Ref<Engine::Camera>()> GetUiCamera;

  /// Whether a drag is running.
  bool TouchMove();
  /// This frame's turn in degrees: the pitch in x, the yaw in y.
  Vector2 GetOffest();

  /// Degrees a second.
  float Speed = 150.f;
  /// The last direction, a quarter turn further. Kept for scripts.
  Vector2 forward;

 private:
  friend CoreSingleton;
  ThirdPersonCameraOffset();

  /// Joins the events of the input manager's chain, which it makes anew each time it starts.
  void FollowEvents();
  int OnEvent(InputSystem::InputEventType type, int iTouch);
  void Track(int iTouch);
  void End();

  Weak<InputSystem::InputEventManager> m_events;
  Vector2 oldPos;  ///< zero when there is none
  Vector2 offest;
  float startTime = 0.f;
  int m_iTouch = -1;
  bool _isMove = false;
};

/// The pinch that zooms a camera. Both fingers must be in the middle of the screen.
class ThirdPersonCameraScale final : public CoreSingleton<ThirdPersonCameraScale> {
 public:
  /// `OnGetTouchScale` for the first caller of a frame, 0 for the others.
  float GetScaleInput();
  /// How far the fingers have spread since the last call; 1 is 60 pixels.
  float OnGetTouchScale();

  bool Lock = false;

 private:
  float m_fOldLength = 0.f;
  float m_fPreGetScaleTime = 0.f;
};
