/*
 * Turns mouse or finger input into a camera pose once per update. A drag changes the pitch and
 * yaw, from which a goal pose is worked out, and the last step of the update eases the node toward
 * it. Zooming and panning move the camera directly instead and raise isNeedAdjust, which holds the
 * easing back; the next press reads the angles and distance again from where the camera then
 * stands, and so avoids a jump back to the old goal.
 */
#include "world/camera/camera_sipn.h"

#include <algorithm>

#include "engine/controls/events/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/time.h"

using namespace Engine;

namespace tarvek {

namespace {

constexpr float kDeadZone = 0.02f;
constexpr float kTurnPerPixel = 0.04f;
constexpr float kPixelsPerZoom = 100.f;

/// The mouse is read as a mouse, so the touches that it makes do not count.
bool HasFingers() { return Input::touchCount() > 0 && Input::GetTouch(0).source == TouchSource::Finger; }

bool FirstTouchIsOverUi() {
  const Ref<EventSystem> events = EventSystem::current();
  return events && Input::touchCount() > 0 && events->IsPointerOverUi(Input::GetTouch(0).fingerId);
}

}  // namespace

// Takes off at most one full turn before clamping. With a limit of 365, an angle of 362 becomes 2,
// so orbiting goes on past a full circle.
float CameraSipn::ClampAngle(float angle, float min, float max) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return Math::Clamp(angle, min, max);
}

void CameraSipn::SetCamPoint(const Node& pointTr) { SetCamPos(pointTr.position()); }

void CameraSipn::SetCamPos(const Vector3& pos) {
  node().set_position(pos);
  // The node must face the look-at point before AdjustValue runs, because the orbit's angles are
  // read from the camera's rotation.
  node().set_forward(camViewTarget().position() - cameraNode().position());
  AdjustValue();
  node().set_position(camViewTarget().position() + rotation * Vector3(0.f, 0.f, -distance));
}

void CameraSipn::SetTargetPoint(const Node& targetTr) { SetTargetPos(targetTr.position()); }
void CameraSipn::SetTargetPos(const Vector3& pos) { camViewTarget().set_position(pos); }

void CameraSipn::AdjustValue() {
  distance = Vector3::Distance(cameraNode().position(), camViewTarget().position());
  position = node().position();
  const Vector3 angles = cameraNode().rotation().eulerAngles();
  // Makes the pitch signed, so that limits on either side of level work: 350 becomes -10.
  x = angles.x > 180.f ? angles.x - 360.f : angles.x;
  y = angles.y;
  rotation = Quaternion::Euler(angles.x, angles.y, 0.f);
  node().set_rotation(rotation);
}

void CameraSipn::OnStart() {
  Input::set_multiTouchEnabled(true);
  SetCamPos(node().position());
}

void CameraSipn::OnUpdate() {
  // This also skips the easing, so the camera stands still while the first touch is on the UI.
  if (FirstTouchIsOverUi()) return;
  if (!HasFingers()) {
    FollowMouse();
  } else if (Input::touchCount() == 1) {
    FollowOneFinger();
  } else {
    FollowTwoFingers();
  }
  ProcessDamping();
}

Node& CameraSipn::camViewTarget() {
  if (!_camViewTarget) _camViewTarget = New<Node>("CamViewTarget");
  return *_camViewTarget;
}

Node& CameraSipn::cameraNode() {
  if (!_cameraNode) _cameraNode = node().GetComponent<Camera>() ? Ref(&node()) : Node::FindWithTag("MainCamera");
  if (!_cameraNode) throw InvalidOperation("未找到摄像机！");
  return *_cameraNode;
}

void CameraSipn::FollowMouse() {
  const Vector2 movement(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
  if (Input::GetMouseButtonDown(0)) {
    // The flag is cleared only by a new press; a button already held leaves it for the next one.
    if (!bIsMouseDown && std::exchange(isNeedAdjust, false)) SetCamPos(node().position());
    bIsMouseDown = true;
  }
  // Asks for the button's state rather than its release, so a release during an update that was
  // skipped over the UI still ends the drag.
  if (!Input::GetMouseButton(0)) bIsMouseDown = false;
  if (bIsMouseDown) Orbit(movement);
  ProcessFarAndNear(Input::GetAxis("Mouse ScrollWheel"));
  if (Input::GetMouseButton(1)) Pan(-movement * Time::fixedDeltaTime() * middleSpeed);
}

void CameraSipn::FollowOneFinger() {
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    if (!bIsMouseDown && std::exchange(isNeedAdjust, false)) AdjustValue();
    bIsMouseDown = true;
  }
  if (touch.isOver()) bIsMouseDown = false;
  // A move of 10 pixels to the right becomes 0.4, which is 2 degrees of yaw at the default speed.
  if (bIsMouseDown && touch.phase == TouchPhase::Moved) Orbit(touch.deltaPosition * kTurnPerPixel);
}

void CameraSipn::FollowTwoFingers() {
  const Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
  // On the frame in which a finger lands, the old positions belong to an earlier gesture, so they
  // are only replaced.
  if (first.phase != TouchPhase::Began && second.phase != TouchPhase::Began) {
    if (first.isOver() || second.isOver()) return SetCamPos(node().position());
    const float spread = Vector2::Distance(first.position, second.position) - Vector2::Distance(oldTouch0, oldTouch1);
    ProcessFarAndNear(spread / kPixelsPerZoom);
    const Vector2 shift = (first.position + second.position - oldTouch0 - oldTouch1) / 2.f;
    if (shift.magnitude() > kDeadZone) Pan(shift * moveSpeed_touch);
  }
  oldTouch0 = first.position;
  oldTouch1 = second.position;
}

void CameraSipn::Orbit(const Vector2& drag) {
  // Past straight up or down the view is inverted, so the yaw is reversed to keep the picture
  // moving with the drag: at a pitch of 120, a drag of 1 turns it by -5 degrees instead of 5.
  const bool isUpsideDown = std::abs(x) > 90.f && std::abs(x) < 270.f;
  y += (isUpsideDown ? -drag.x : drag.x) * ySpeed;
  x -= drag.y * xSpeed;
  ProcessRotate();
}

void CameraSipn::Pan(const Vector2& step) {
  // Panning speeds up with distance: the factor is 1 at the default minimum of 5 and 1.95 at 100.
  const float reach =
      (Vector3::Distance(camViewTarget().position(), cameraNode().position()) - minDistance) / 100.f + 1.f;
  const Vector3 shift = cameraNode().rotation() * Vector3(step) * reach;
  cameraNode().Translate(shift, true);
  // The look-at point gets the same shift as the camera, which keeps the viewing angle and
  // distance.
  camViewTarget().Translate(shift, true);
  isNeedAdjust = true;
}

void CameraSipn::ProcessRotate() {
  x = ClampAngle(x, yMinLimit, yMaxLimit);
  y = ClampAngle(y, leftMax, rightMax);
  distance = Math::Clamp(distance, minDistance, maxDistance);
  rotation = Quaternion::Euler(x, y, 0.f);
  position = camViewTarget().position() + rotation * Vector3(0.f, 0.f, -distance);
}

void CameraSipn::ProcessFarAndNear(float factor) {
  if (std::abs(factor) <= kDeadZone) return;
  const Vector3 target = camViewTarget().position(), from = cameraNode().position();
  // With the default speed, a factor of 1 at distance 20 asks for 12; the camera then goes half
  // the way, to 16.
  const float wanted = Vector3::Distance(from, target) + factor * G_fZoomSpeed * 0.5f;
  const Vector3 to = target + (from - target).normalized() * Math::Clamp(wanted, minDistance, maxDistance);
  cameraNode().set_position(Vector3::Lerp(from, to, 0.5f));
  isNeedAdjust = true;
}

void CameraSipn::ProcessDamping() {
  // With damping on, a zero position means that no goal has been set yet, and easing would drag
  // the camera to the origin.
  if (isNeedAdjust || (needDamping && position == Vector3::zero)) return;
  // At 0.02 s a frame and a damping of 5, each frame covers a tenth of the way left; without
  // damping the node lands at once.
  const float share = needDamping ? Time::deltaTime() * damping : 1.f;
  node().set_rotation(Quaternion::Lerp(node().rotation(), rotation, share));
  node().set_position(Vector3::Lerp(node().position(), position, share));
}

}  // namespace tarvek
