/*
 * Turns touches into camera input in two ways. A drag comes as events from the input manager's
 * chain, which store a direction that the per-frame getters turn into degrees. A pinch is measured
 * from the current touches when asked for, against the finger distance kept from an earlier call.
 */
#include "world/camera/camera_gestures.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "world/input/gesture_manager.h"
#include "world/input/input_manager.h"

using Engine::Input;
using Engine::Time;
using Engine::TouchPhase;
using InputSystem::InputEventType;
using InputSystem::InputManager;

namespace {

constexpr float kLongestDrag = 1.f;
/// A finger wobbles as it lands.
constexpr float kSettleTime = 0.05f;
constexpr float kPixelsPerPinch = 60.f;

}  // namespace

ThirdPersonCameraOffset::ThirdPersonCameraOffset() { FollowEvents(); }

void ThirdPersonCameraOffset::FollowEvents() {
  const Ref<InputSystem::InputEventManager>& events = InputManager::Instance().Event();
  // The weak reference tells the chain already joined from a newly made one, so the handler is not
  // added twice to the same chain.
  if (!events || m_events.Lock() == events) return;
  events->AddInputEvent({this, &ThirdPersonCameraOffset::OnEvent}, false);
  m_events = events;
}

bool ThirdPersonCameraOffset::TouchMove() {
  FollowEvents();
  if (!InputManager::Instance().isEnable) End();  // its release would go unseen
  // Only the flag falls here: the last position and direction stay for the drag that follows,
  // whereas End clears them.
  if (Time::time() - startTime > kLongestDrag) _isMove = false;
  return _isMove;
}

Vector2 ThirdPersonCameraOffset::GetOffest() {
  if (!TouchMove()) return Vector2::zero;
  offest.Normalize();
  // A finger moving right, (1, 0), gives (0, 1): at 150 degrees a second and a frame of 0.02 s, 3
  // degrees of yaw.
  forward = {-offest.y, offest.x};
  return forward * Speed * Time::deltaTime();
}

int ThirdPersonCameraOffset::OnEvent(InputEventType type, int iTouch) {
  using enum InputEventType;
  if (type == TouchMoved || type == TouchStationary) Track(iTouch);
  if (type == TouchUp || type == LeftMouseUp) End();
  return InputSystem::InputEventManager::kPassOn;
}

void ThirdPersonCameraOffset::Track(int iTouch) {
  if (!TouchMove()) {
    _isMove = true;
    m_iTouch = iTouch;
    startTime = Time::time();
  }
  if (iTouch != m_iTouch || !GetUiCamera || !GetUiCamera()) return;
  const Vector2 position = Input::GetTouch(iTouch).position;
  // Positions are still recorded while the finger settles, so the first direction is not measured
  // from the landing point.
  if (oldPos != Vector2::zero && Time::time() - startTime > kSettleTime) offest = position - oldPos;
  oldPos = position;
}

void ThirdPersonCameraOffset::End() {
  _isMove = false;
  oldPos = offest = Vector2::zero;
  m_iTouch = -1;
}

float ThirdPersonCameraScale::GetScaleInput() {
  if (Lock || m_fPreGetScaleTime == Time::time()) return 0.f;
  m_fPreGetScaleTime = Time::time();
  return OnGetTouchScale();
}

float ThirdPersonCameraScale::OnGetTouchScale() {
  if (Input::touchCount() < 2 || !InputManager::Instance().isEnable) return 0.f;
  const Engine::Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
  if (second.phase == TouchPhase::Began) return m_fOldLength = 0.f;
  if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) return 0.f;
  if (!GestureManager::IsInSceneScaleArea(first.position) || !GestureManager::IsInSceneScaleArea(second.position)) {
    return m_fOldLength = 0.f;
  }
  const float length = Vector2::Distance(first.position, second.position);
  const float before = std::exchange(m_fOldLength, length);
  // A length of 0 marks a new pinch, whose first measurement gives 0 instead of a jump; going from
  // 200 to 170 pixels gives -0.5.
  return before > 0.f ? (length - before) / kPixelsPerPinch : 0.f;
}
