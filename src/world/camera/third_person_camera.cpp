#include "world/camera/third_person_camera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/camera/camera_shake_controller.h"
#include "logic/utility/layers.h"
#include "world/camera/camera_gestures.h"

using namespace Engine;

namespace {

constexpr float kProbeRadius = 0.2f;
constexpr float kEaseOutTime = 0.1f;
constexpr float kDegreesPerScreen = 720.f;
/// A camera that its line back brings nearer to the player's head than this looks for a steeper line over what is
/// in the way, which lets it stand at least `kRoomyDistance` back.
constexpr float kHemmedInDistance = 1.5f;
constexpr float kRoomyDistance = 2.5f;
constexpr float kLiftStep = 5.f;
constexpr float kLiftTime = 0.15f;

void SetUnwrappedAngle(const Ref<Node>& node, float Vector3::*axis, float angle) {
  if (!node) return;
  Vector3 angles = node->eulerAngles();
  angles.*axis = FollowCameraControl::AngleDistance(angle, angles.*axis);
  node->set_eulerAngles(angles);
}

}  // namespace

void ThirdPersonCamera::Create() {
  s_instance = this;
  FollowCameraControl::Create();
  SetDefaultData(m_fDistFactorMin, m_fDistFactorMax, m_fFollowPitchMin, m_fFollowPitchMax, m_fFollowoffestMiniY,
                 m_fFollowoffestMaxY, m_fFollowEulerY, m_fFollowEulerX, m_fFollowFactor);
}

void ThirdPersonCamera::OnStart() {
  m_fCameraDistance = (m_fDistFactorMin + m_fDistFactorMax) / 2.f;
  if (m_AttachCamera) UpdateFollowData();
  m_CameraTrrigerLayer = ELayerName::MaskOf(ELayerName::Trriger) | ELayerName::MaskOf(ELayerName::Floor);
}

void ThirdPersonCamera::Update() {
  if (!m_bRun) return;
  if (!m_AttachCamera) AttachMainCamera();
  if (auto& blend = ThirdPersonCameraLerp::Instance(); blend.IsLearp()) {
    blend.UpdateData(this);
  } else {
    const float pinch = ThirdPersonCameraScale::Instance().GetScaleInput();
    Zoom(pinch);
    if (pinch == 0.f) TurnByDrag();
  }
  UpdateCamerePos(true);
}

void ThirdPersonCamera::AttachMainCamera() {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return;
  m_AttachCamera = camera;
  m_AttachCameraTrf = &camera->node();
  if (m_CameraFV > 0.f) camera->set_fieldOfView(m_CameraFV);
  UpdateFollowData();
  UpdateCamerePos(false);
}

void ThirdPersonCamera::Zoom(float pinch) {
  if (!m_isMouseWheelLock) m_fCameraScroollVelocity = pinch * 1.5f + m_fCameraScroollVelocity * 0.5f;
  if (m_fCameraScroollVelocity == 0.f) return;
  SetFactor(Math::Clamp01(m_fFollowFactor - m_fCameraScroollVelocity * Time::deltaTime()));
}

void ThirdPersonCamera::TurnByDrag() {
  auto& drag = ThirdPersonCameraOffset::Instance();
  if (!drag.TouchMove()) return;
  const Vector2 turn = drag.GetOffest();
  if (m_isFreeCamera) m_fFollowEulerX = Math::Clamp(m_fFollowEulerX + turn.x, m_fFollowPitchMin, m_fFollowPitchMax);
  m_fFollowEulerY += turn.y;
  UpdateFollowData();
}

void ThirdPersonCamera::Pause() { m_bRun = false; }
void ThirdPersonCamera::Resume() { m_bRun = true; }

void ThirdPersonCamera::UpdateFollowData() {
  m_fCameraDistance = Math::Lerp(m_fDistFactorMin, m_fDistFactorMax, m_fFollowFactor);
  SetCameraHeight(Math::Lerp(m_fFollowoffestMiniY, m_fFollowoffestMaxY, m_fFollowFactor));
  SetCameraYaw(m_fFollowEulerY);
  SetCameraPitch(m_fFollowEulerX + 360.f);
}

void ThirdPersonCamera::SetFactor(float factor) {
  m_fFollowFactor = factor;
  UpdateFollowData();
}

void ThirdPersonCamera::UpdateCamerePos(bool) {
  if (!m_AttachCameraTrf || !m_AttachElement) return;
  CalCameraTargetPosition();
  SetCameraTargetPosition(m_vCameraTargetPosition);
}

void ThirdPersonCamera::CalCameraTargetPosition() {
  if (!m_AttachCameraTrf || !m_AttachElement) return;
  ApproachTargetHeight();
  const Vector3 pivot = m_AttachElement->position() + Vector3::up * m_fCameraHeight;
  if (m_fDistFactorMin > 0.f) LiftOverObstacles(pivot);
  const Vector3 backwards = -m_AttachCameraTrf->forward();
  if (m_fDistFactorMin > 0.f) m_fHitDistance = NextDistance(pivot, backwards);
  m_vCameraTargetPosition = pivot + backwards * m_fHitDistance;
  m_vCameraTargetPosition += Vector3::up * PulledInRise(m_vCameraTargetPosition);
  CameraShakeController::Instance().Update(m_vCameraTargetPosition, m_AttachCameraTrf);
}

float ThirdPersonCamera::NearestDistance() const { return std::max(m_fDistFactorMin, BodyClearance()); }

float ThirdPersonCamera::WantedDistance() const { return std::max(m_fCameraDistance, NearestDistance()); }

std::optional<float> ThirdPersonCamera::PulledInDistance(const Vector3& pivot, const Vector3& backwards,
                                                         float wanted) const {
  const float clearance = SurfaceClearance();
  // The cast reaches past the camera's own place by the clearance, so that a surface just behind the camera, which
  // the lens would reach into, still pulls it in.
  RaycastHit hit;
  if (!Physics::SphereCast({pivot, backwards}, kProbeRadius, hit, wanted + clearance, m_CameraTrrigerLayer)) {
    return std::nullopt;
  }
  // Stepping in along the line takes the camera away from the surface at the rate at which the line leaves it: a
  // line that grazes a slope has to come in a long way before the lens is clear of the ground and what grows on it.
  const float leaving = std::abs(Vector3::Dot(backwards, hit.normal));
  const float stepIn = leaving > 0.f ? (clearance - kProbeRadius) / leaving : Math::Infinity;
  const float clear = hit.distance - stepIn;
  if (!(clear < wanted)) return std::nullopt;
  return std::max(clear, NearestDistance());
}

float ThirdPersonCamera::NextDistance(const Vector3& pivot, const Vector3& backwards) {
  const float wanted = WantedDistance();
  if (const std::optional<float> pulledIn = PulledInDistance(pivot, backwards, wanted)) return *pulledIn;
  if (m_fFollowEulerX < m_fAutoIndentX) {
    // Infinite when the lowest pitch is the threshold itself, which brings the camera all the way in.
    const float indent = (m_fAutoIndentX - m_fFollowEulerX) / std::abs(m_fFollowPitchMin - m_fAutoIndentX);
    return std::max(Math::Lerp(m_fCameraDistance, m_fDistFactorMin, indent), NearestDistance());
  }
  return Math::SmoothDamp(m_fHitDistance, wanted, m_fCameraDistanceVelocity, kEaseOutTime, Math::Infinity,
                          Time::deltaTime());
}

float ThirdPersonCamera::LiftFor(const Vector3& pivot, float pitch, float yaw) const {
  const float wanted = WantedDistance();
  const float roomy = std::min(wanted, kRoomyDistance);
  const auto backwardsAt = [yaw](float at) { return -(Quaternion::Euler(at, yaw, 0.f) * Vector3::forward); };
  const auto standsAt = [&](float at) { return PulledInDistance(pivot, backwardsAt(at), wanted).value_or(wanted); };
  if (standsAt(pitch) >= std::min(roomy, kHemmedInDistance)) return 0.f;
  for (float lift = kLiftStep; lift <= m_fHemmedInLift; lift += kLiftStep) {
    if (standsAt(pitch + lift) >= roomy) return lift;
  }
  // Nothing higher is clear either: the camera stays on its own line, pulled in.
  return 0.f;
}

void ThirdPersonCamera::LiftOverObstacles(const Vector3& pivot) {
  const float target =
      m_fHemmedInLift > 0.f ? LiftFor(pivot, m_fFollowEulerX, m_AttachCameraTrf->eulerAngles().y) : 0.f;
  if (target == 0.f && m_fLift == 0.f) return;
  const float lift = Math::SmoothDamp(m_fLift, target, m_fLiftVelocity, kLiftTime, Math::Infinity, Time::deltaTime());
  m_fLift = std::abs(lift - target) < 0.01f ? target : lift;
  if (m_fLift == 0.f) m_fLiftVelocity = 0.f;
  // The pitch that the settings give, steeper by the lift; once the lift is gone, the settings' own again.
  SetCameraPitch(m_fFollowEulerX + m_fLift + 360.f);
}

float ThirdPersonCamera::NearPlaneReach() const {
  if (!m_AttachCamera) return 0.f;
  const float nearPlane = std::max(m_AttachCamera->nearClipPlane(), 0.f);
  const float slope = std::tan(m_AttachCamera->fieldOfView() * 0.5f * Math::Deg2Rad);
  const float aspect = m_AttachCamera->aspect();
  return nearPlane * std::sqrt(1.f + slope * slope * (1.f + aspect * aspect));
}

float ThirdPersonCamera::BodyClearance() const {
  return std::max(m_vAttachGameObjectBoundExtent.x, m_vAttachGameObjectBoundExtent.z) + NearPlaneReach();
}

float ThirdPersonCamera::SurfaceClearance() const { return std::max(NearPlaneReach(), kProbeRadius) + kProbeRadius; }

float ThirdPersonCamera::PulledInRise(const Vector3& place) const {
  const float factor = Math::Clamp01(m_fFollowFactor);
  const float span = m_fDistFactorMax - m_fDistFactorMin;
  if (!(m_fDistFactorMin > 0.f) || !(span > 0.f)) return 0.f;
  // The factor at which a zoom alone would bring the camera to where it stands.
  const float reached = Math::Clamp01((m_fHitDistance - m_fDistFactorMin) / span);
  if (!(reached < factor)) return 0.f;
  float rise = Math::Lerp(m_fFollowoffestMiniY, m_fFollowoffestMaxY, reached) -
               Math::Lerp(m_fFollowoffestMiniY, m_fFollowoffestMaxY, factor);
  if (!(rise > 0.f)) return 0.f;
  // The line back from the player was clear; the step up from its end need not be.
  RaycastHit hit;
  if (Physics::SphereCast({place, Vector3::up}, kProbeRadius, hit, rise, m_CameraTrrigerLayer)) rise = hit.distance;
  return rise;
}

void ThirdPersonCamera::SetCameraTargetPosition(const Vector3& vPosition) {
  FollowCameraControl::SetCameraTargetPosition(vPosition, true);
}

void ThirdPersonCamera::SetCameraHeight(float fHeight) { m_fCameraTargetHeight = fHeight; }

void ThirdPersonCamera::SetCameraYaw(float fTargetYaw) {
  SetUnwrappedAngle(m_AttachCameraTrf, &Vector3::y, fTargetYaw);
}

void ThirdPersonCamera::SetCameraPitch(float fTargetPitch) {
  SetUnwrappedAngle(m_AttachCameraTrf, &Vector3::x, fTargetPitch);
}

void ThirdPersonCamera::SetYAngle(float fAngle) {
  FollowCameraControl::SetCameraYaw(fAngle, false);
  UpdateCamerePos(false);
}

void ThirdPersonCamera::RotateCamera(float fRotateDistance, bool bSmooth) {
  SetCameraYaw(GetCameraYaw() + fRotateDistance * kDegreesPerScreen / Screen::width());
  UpdateCamerePos(bSmooth);
}

void ThirdPersonCamera::SetTarrigerLayer(int layer) { m_CameraTrrigerLayer = layer; }

void ThirdPersonCamera::set_CameraFV(float fieldOfView) {
  m_CameraFV = fieldOfView;
  if (m_AttachCamera) m_AttachCamera->set_fieldOfView(fieldOfView);
}

Ref<ThirdPersonCameraData> ThirdPersonCamera::GetInitData() const {
  return ThirdPersonCameraLerp::Instance().GetInitData();
}

void ThirdPersonCamera::SetDefaultData(float fDistFactorMin, float fDistFactorMax, float fFollowPitchMin,
                                       float fFollowPitchMax, float fFollowOffsetMinY, float fFollowOffsetMaxY,
                                       float fFollowEulerY, float fFollowEulerX, float fFollowFactor) {
  ThirdPersonCameraLerp::Instance().SetDefaultData(fDistFactorMin, fDistFactorMax, fFollowPitchMin, fFollowPitchMax,
                                                   fFollowOffsetMinY, fFollowOffsetMaxY, fFollowEulerY, fFollowEulerX,
                                                   fFollowFactor);
}

void ThirdPersonCamera::SetData(const Ref<ThirdPersonCameraData>& data) {
  ThirdPersonCameraLerp::Instance().SetData(data);
}

void ThirdPersonCamera::SetData(const Ref<Node>& go, float TotalTime, float fDistFactorMin, float fDistFactorMax,
                                float fFollowPitchMin, float fFollowPitchMax, float fFollowOffsetMinY,
                                float fFollowOffsetMaxY, float fFollowEulerY, float fFollowEulerX, float fFollowFactor,
                                EEaseType easeType) {
  ThirdPersonCameraLerp::Instance().SetData(go, TotalTime, fDistFactorMin, fDistFactorMax, fFollowPitchMin,
                                            fFollowPitchMax, fFollowOffsetMinY, fFollowOffsetMaxY, fFollowEulerY,
                                            fFollowEulerX, fFollowFactor, easeType);
}

void ThirdPersonCamera::ResetParam(const Ref<Node>& go, float TotalTime) {
  ThirdPersonCameraLerp::Instance().ResetParam(go, TotalTime);
}

void ThirdPersonCamera::ImmediatelyLerp() { ThirdPersonCameraLerp::Instance().ImmediatelyLerp(); }

Vector3 ThirdPersonCamera::GetPositionForData(const ThirdPersonCameraData& data) const {
  if (!m_AttachCameraTrf || !m_AttachElement) return Vector3::zero;
  const Vector3 forward = Quaternion::Euler(GetEulerForData(data)) * Vector3::forward;
  return PlaceFor(data.fDistFactorMin, data.fDistFactorMax, data.fFollowOffsetMinY, data.fFollowOffsetMaxY,
                  data.fFollowFactor, forward);
}

Vector3 ThirdPersonCamera::Getposition(float fDistFactorMin, float fDistFactorMax, float fFollowOffsetMinY,
                                       float fFollowOffsetMaxY, float fFollowFactor) const {
  if (!m_AttachCameraTrf || !m_AttachElement) return Vector3::zero;
  return PlaceFor(fDistFactorMin, fDistFactorMax, fFollowOffsetMinY, fFollowOffsetMaxY, fFollowFactor,
                  m_AttachCameraTrf->forward());
}

Vector3 ThirdPersonCamera::PlaceFor(float distanceMin, float distanceMax, float heightMin, float heightMax,
                                    float factor, const Vector3& forward) const {
  const float distance = std::max(Math::Lerp(distanceMin, distanceMax, factor), BodyClearance());
  // The height that the camera eases to; it never eases to one of 0 or less, and then keeps the one it has.
  const float target = Math::Lerp(heightMin, heightMax, factor);
  const float height = target > 0.f ? target : m_fCameraHeight;
  return m_AttachElement->position() + Vector3::up * height - forward * distance;
}

Vector3 ThirdPersonCamera::GetEulerForData(const ThirdPersonCameraData& data) const {
  return {m_fFollowEulerX, data.fFollowEulerY, m_AttachCameraTrf ? m_AttachCameraTrf->eulerAngles().z : 0.f};
}
