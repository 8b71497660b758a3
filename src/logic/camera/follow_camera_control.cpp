/*
 * Keeps a camera behind a followed node, at a height and distance that can change at once or
 * smoothly. The position is not stored independently: it follows from the node's position and the
 * camera's own rotation. `Update` therefore turns the camera first, then eases height and
 * distance, and only then places it. Smooth setters merely leave a target for those steps, and
 * `kNoAngle` or `kNoLength` marks that none is pending.
 */
#include "logic/camera/follow_camera_control.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/utility/layers.h"

using namespace Engine;

namespace {

constexpr Vector3 kDefaultExtent{0.5f, 0.5f, 0.5f};
constexpr float kMaxPitch = 60.f;
constexpr float kProbeRadius = 0.05f;

/// One frame toward a target that is above 0. True when it is reached.
bool Approach(float& length, float target, float& velocity, float smoothTime) {
  // The negated test also turns away NaN. A target of 0 or less is thus never approached.
  if (!(target > 0.f)) return false;
  length = Math::SmoothDamp(length, target, velocity, smoothTime, Math::Infinity, Time::deltaTime());
  // The length is not snapped to the target, and may stay up to 0.01 off.
  return std::abs(length - target) < 0.01f;
}

}  // namespace

void FollowCameraControl::Create() {
  // Cleared before the camera is attached, because attaching places the camera and would still use
  // the former element.
  m_AttachElement = nullptr;
  AttachCamera(Camera::main());
  m_fCameraDistance = 3.f;
  m_vCameraTargetPosition = Vector3::zero;
  m_vAttachGameObjectBoundExtent = kDefaultExtent;
  m_iCollisionPlayer = ELayerName::MaskOf(ELayerName::JueSe) | ELayerName::MaskOf(ELayerName::Gantry);
  m_CameraTrrigerLayer = ELayerName::MaskOf(ELayerName::Trriger);
}

void FollowCameraControl::Update() {
  if (!m_AttachCameraTrf || !m_AttachElement) return;
  // A pending yaw waits until the pitch is reached; both turns share `m_fCameraAngleVelocity`.
  if (m_fCameraPitchTarget != kNoAngle) {
    if (TurnToward(&Vector3::x, m_fCameraPitchTarget)) m_fCameraPitchTarget = kNoAngle;
  } else if (m_fCameraYawTarget != kNoAngle) {
    if (TurnToward(&Vector3::y, m_fCameraYawTarget)) m_fCameraYawTarget = kNoAngle;
  }
  if (m_bFollowAttachElementRotate) AdjustCameraRotator();
  CalCameraTargetPosition();
  m_AttachCameraTrf->set_position(m_vCameraTargetPosition);
}

// Returns not a distance but `fCurrent`, shifted by a full turn where that brings it nearer to
// `fOld`: 10 against 350 becomes 370, and 350 against 10 becomes -10. Smoothing then takes the
// short way round.
float FollowCameraControl::AngleDistance(float fCurrent, float fOld) {
  if (fCurrent - fOld < -180.f) return fCurrent + 360.f;
  return fCurrent - fOld > 180.f ? fCurrent - 360.f : fCurrent;
}

void FollowCameraControl::AttachCamera(const Ref<Camera>& pCamera) {
  m_AttachCamera = pCamera;
  m_AttachCameraTrf = pCamera ? &pCamera->node() : nullptr;
  PlaceCamera();
}

void FollowCameraControl::AttachGameObject(const Ref<Node>& gameObject, bool bFollowAttachElementRotate) {
  m_AttachElement = gameObject;
  if (!gameObject) return;
  m_bFollowAttachElementRotate = bFollowAttachElementRotate;
  const auto collider = gameObject->GetComponent<Collider>();
  m_vAttachGameObjectBoundExtent = collider ? collider->bounds().extents : kDefaultExtent;
  PlaceCamera();
}

void FollowCameraControl::set_FollowAttachElementRotate(bool follow) {
  m_bFollowAttachElementRotate = follow;
  // A pending yaw would steer the same axis as the followed element. A pending pitch goes on.
  if (follow) m_fCameraYawTarget = kNoAngle;
}

void FollowCameraControl::SetCameraTargetPosition(const Vector3& vPosition, bool bSetCamera) {
  m_vCameraTargetPosition = vPosition;
  if (bSetCamera && m_AttachCameraTrf) m_AttachCameraTrf->set_localPosition(vPosition);
}

void FollowCameraControl::SetRotate(const Vector3& vEuler) {
  // Above 180, a pitch means looking up, so 350 is 10 degrees upward. The limit is 60 either way:
  // 80 becomes 60, and 290 becomes 300.
  const float pitch = vEuler.x > 180.f ? std::max(vEuler.x, 360.f - kMaxPitch) : std::min(vEuler.x, kMaxPitch);
  if (m_AttachCameraTrf) m_AttachCameraTrf->set_eulerAngles({pitch, vEuler.y, vEuler.z});
  // Otherwise `Update` would turn the camera away again toward an older target.
  m_fCameraYawTarget = m_fCameraPitchTarget = kNoAngle;
}

void FollowCameraControl::SetCameraDistance(float fDistance, bool bSmooth) {
  (bSmooth ? m_fCameraTargetDistance : m_fCameraDistance) = fDistance;
  if (!bSmooth) PlaceCamera();
}

void FollowCameraControl::SetCameraHeight(float fHeight, bool bSmooth) {
  (bSmooth ? m_fCameraTargetHeight : m_fCameraHeight) = fHeight;
  if (!bSmooth) PlaceCamera();
}

void FollowCameraControl::SetCameraYaw(float fTargetYaw, bool bSmooth) {
  SetAngle(&Vector3::y, fTargetYaw, bSmooth, m_fCameraYawTarget);
}

void FollowCameraControl::SetCameraPitch(float fTargetPitch, bool bSmooth) {
  SetAngle(&Vector3::x, fTargetPitch, bSmooth, m_fCameraPitchTarget);
}

float FollowCameraControl::GetCameraYaw() const { return m_AttachCameraTrf ? m_AttachCameraTrf->eulerAngles().y : 0.f; }

void FollowCameraControl::SetProjectMatrix(float fFov, float fNear, float fFar) {
  if (!m_AttachCamera) return;
  m_AttachCamera->set_fieldOfView(fFov);
  m_AttachCamera->set_farClipPlane(fFar);
  m_AttachCamera->set_nearClipPlane(fNear);
}

void FollowCameraControl::CalCameraTargetPosition() {
  if (!m_AttachElement || !m_AttachCameraTrf) return;
  if (Approach(m_fCameraDistance, m_fCameraTargetDistance, m_fCameraDistanceVelocity, m_fCameraDistanceSmoothLag)) {
    // Without this, the easing would go on and pull back any distance that is set directly later.
    m_fCameraTargetDistance = kNoLength;
  }
  ApproachTargetHeight();
  const Vector3 pivot = m_AttachElement->position() + Vector3::up * m_fCameraHeight;
  const Vector3 backwards = -m_AttachCameraTrf->forward();
  // A minimum of 0 or less switches the search for obstacles off.
  const float distance = shieledingNearMinDis > 0.f ? UnobstructedDistance(pivot, backwards) : m_fCameraDistance;
  // With the element at the origin, height 1, distance 3 and the camera looking along +z, the
  // pivot is (0, 1, 0) and the camera goes to (0, 1, -3).
  m_vCameraTargetPosition = pivot + backwards * distance;
}

void FollowCameraControl::AdjustCameraRotator() {
  if (m_AttachCameraTrf && m_AttachElement) TurnToward(&Vector3::y, m_AttachElement->eulerAngles().y);
}

void FollowCameraControl::OnCreate() { Create(); }
void FollowCameraControl::OnUpdate() { Update(); }

void FollowCameraControl::OnDestroy() {
  m_AttachCamera = nullptr;
  m_AttachCameraTrf = m_AttachElement = nullptr;  // either may be the node that owns this component
}

void FollowCameraControl::ApproachTargetHeight() {
  if (Approach(m_fCameraHeight, m_fCameraTargetHeight, m_fCameraHeightVelocity, m_fCameraHeightSmoothLag)) {
    m_fCameraTargetHeight = kNoLength;
  }
}

// Without an element, nothing is computed and the last target position is applied again.
void FollowCameraControl::PlaceCamera() {
  CalCameraTargetPosition();
  SetCameraTargetPosition(m_vCameraTargetPosition, true);
}

void FollowCameraControl::SetAngle(Axis axis, float angle, bool smooth, float& target) {
  if (!m_AttachCameraTrf) return;
  Vector3 angles = m_AttachCameraTrf->eulerAngles();
  if (smooth) {
    // The new turn starts from rest instead of inheriting the speed of an earlier one, perhaps
    // about the other axis.
    m_fCameraAngleVelocity = 0.f;
    // Kept relative to the present angle, so the target may lie outside 0 to 360: from 350, a wish
    // for 10 is stored as 370.
    target = AngleDistance(angle, angles.*axis);
    return;
  }
  angles.*axis = angle;
  m_AttachCameraTrf->set_eulerAngles(angles);
  // The camera orbits the pivot, so a new angle also needs a new position.
  CalCameraTargetPosition();
  m_AttachCameraTrf->set_position(m_vCameraTargetPosition);
}

// Needs an attached camera, which the callers check.
bool FollowCameraControl::TurnToward(Axis axis, float target) {
  Vector3 angles = m_AttachCameraTrf->eulerAngles();
  angles.*axis = Math::SmoothDampAngle(AngleDistance(angles.*axis, target), target, m_fCameraAngleVelocity,
                                       m_fCameraAngularSmoothLag, m_fCameraAngularMaxSpeed, Time::deltaTime());
  m_AttachCameraTrf->set_eulerAngles(angles);
  // `DeltaAngle` disregards full turns: a target of 370 counts as reached at 9.5.
  return std::abs(Math::DeltaAngle(angles.*axis, target)) <= 1.f;
}

float FollowCameraControl::UnobstructedDistance(const Vector3& pivot, const Vector3& backwards) {
  RaycastHit hit;
  const bool blocked =
      Physics::SphereCast({pivot, backwards}, kProbeRadius, hit, m_fCameraDistance, m_CameraTrrigerLayer);
  // An obstacle nearer than the minimum does not pull the camera closer than that: a hit at 0.4
  // with a minimum of 1 gives 1.
  const float wanted = blocked ? std::max(hit.distance, shieledingNearMinDis) : m_fCameraDistance;
  const bool isFar = std::abs(m_fHitDistance - wanted) > 0.1f;
  // Each call covers a fixed share of the gap, and the last 0.1 at once. From 3 to 1 with a share
  // of 0.5, the steps are 2, 1.5, 1.25, 1.125, 1.0625 and 1.
  m_fHitDistance = isFar ? Math::Lerp(m_fHitDistance, wanted, m_fCameraPositionSmooth) : wanted;
  return m_fHitDistance;
}
