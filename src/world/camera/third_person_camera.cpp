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
/// A camera that its line back brings nearer to the player's head than `kHemmedInDistance`, where the head fills the
/// view, looks for another line past what is in the way, and keeps a line found while it lets the camera stand at least
/// `kRoomyDistance` back. It eases over to another line only by lines that keep it farther than that, unless it is
/// nearer already.
constexpr float kHemmedInDistance = 1.5f;
constexpr float kRoomyDistance = 2.5f;
/// A camera that has left its own line goes back to it only once that has this much more room than would send it
/// looking for another: where its own line hovers about that distance, it would leave and come back by turns.
constexpr float kClearBy = 0.5f;
/// What pulls the camera in hangs over its line, as a tree's crown does, where the camera meets it this much higher
/// than the player's head, on a face that leans by more than `kUprightNormal` from upright: a wall's box, a post or a
/// trunk stands upright.
constexpr float kOverheadRise = 0.5f;
constexpr float kUprightNormal = 0.3f;
/// A face that leans by less than 45 degrees from level, met there, is a hillside rather than a crown.
constexpr float kGroundNormal = 0.7f;
/// A line grazes a face that it leaves at less than 30 degrees: stepped in along it, the camera comes away from the
/// face at less than half its pace.
constexpr float kGrazing = 0.5f;
/// The lines tried lie this many degrees apart, the nearest to the one the camera is on first; a line further from it
/// is taken over a nearer one only where it lets the camera stand `kFartherBy` farther back.
constexpr float kLiftStep = 5.f;
constexpr float kFartherBy = 0.25f;
/// A steeper line looks down at the head by no more than this, short of straight down, where the camera's turn about
/// its up axis would no longer say which way is forward.
constexpr float kSteepestPitch = 80.f;
/// How long the camera takes over to another line, about; and how fast, in degrees a second, it turns past lines on its
/// way that would bring it nearer than `kRoomyDistance`: as fast as easing turns it, at its fastest, over 25 degrees.
constexpr float kLiftTime = 0.15f;
constexpr float kPassingPace = 120.f;

/// Whether what a line back from the head at `pivot` met hangs over it, as a crown does.
bool HangsOver(const Vector3& pivot, const RaycastHit& hit) {
  return hit.point.y > pivot.y + kOverheadRise && std::abs(hit.normal.y) > kUprightNormal;
}

/// Eases `value` to `target`, and lands on it once it is close.
void EaseTo(float& value, float& velocity, float target) {
  const float eased = Math::SmoothDamp(value, target, velocity, kLiftTime, Math::Infinity, Time::deltaTime());
  value = std::abs(eased - target) < 0.01f ? target : eased;
  if (value == target) velocity = 0.f;
}

/// The way back from the head along the line at `pitch` and `yaw`, turned by `lift` and `swing` degrees.
Vector3 BackwardsAlong(float pitch, float yaw, float lift, float swing) {
  return -(Quaternion::Euler(pitch + lift, yaw + swing, 0.f) * Vector3::forward);
}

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
  // Stepping around what is in the way turns the camera, so its way back is read after that.
  const Cast known = m_fDistFactorMin > 0.f ? StepAroundObstacles(pivot) : Cast{};
  const Vector3 backwards = -m_AttachCameraTrf->forward();
  if (m_fDistFactorMin > 0.f) m_fHitDistance = NextDistance(pivot, backwards, known);
  m_vCameraTargetPosition = pivot + backwards * m_fHitDistance;
  m_vCameraTargetPosition += Vector3::up * PulledInRise(m_vCameraTargetPosition);
  CameraShakeController::Instance().Update(m_vCameraTargetPosition, m_AttachCameraTrf);
}

float ThirdPersonCamera::NearestDistance() const { return std::max(m_fDistFactorMin, BodyClearance()); }

float ThirdPersonCamera::WantedDistance() const { return std::max(m_fCameraDistance, NearestDistance()); }

ThirdPersonCamera::Pull ThirdPersonCamera::PullAlong(const Vector3& pivot, const Vector3& backwards,
                                                     float wanted) const {
  const float clearance = SurfaceClearance();
  // The cast reaches past the camera's own place by the clearance, so that a surface just behind the camera, which
  // the lens would reach into, still pulls it in.
  RaycastHit hit;
  if (!Physics::SphereCast({pivot, backwards}, kProbeRadius, hit, wanted + clearance, m_CameraTrrigerLayer)) return {};
  const bool overhead = HangsOver(pivot, hit);
  // Stepping in along the line takes the camera away from the surface at the rate at which the line leaves it: a
  // line that grazes a slope has to come in a long way before the lens is clear of the ground and what grows on it.
  const float leaving = std::abs(Vector3::Dot(backwards, hit.normal));
  const float stepIn = leaving > 0.f ? (clearance - kProbeRadius) / leaving : Math::Infinity;
  float clear = hit.distance - stepIn;
  // A crown that hangs over the line is rounded, though, and falls away from it on either side of where the line
  // meets it: the camera comes as far as a cast as wide as the clearance goes. Read as a slope, a line that only
  // grazed a crown brought the camera to the head, and each line was either clear or at the head, so that a camera
  // that looked for a line with room cut from one to the next.
  RaycastHit lens;
  const auto lensMeets = [&](float reach) {
    return Physics::SphereCast({pivot, backwards}, clearance, lens, reach, m_CameraTrrigerLayer);
  };
  if (overhead && hit.normal.y < kGroundNormal) {
    clear = std::max(clear, lensMeets(wanted) ? lens.distance : wanted);
  } else if (std::abs(hit.normal.y) <= kUprightNormal && leaving < kGrazing && lensMeets(hit.distance)) {
    // An upright face that the line grazes, as a trunk's or a post's side, ends a little way along the line too: the
    // lens need only keep clear of the face, as far as the wide cast goes. That cast passes over a face whose plane
    // it starts within, as a wall's beside the head, so only what it meets short of the hit counts. Read as a wall
    // that goes on along the line, a trunk grazed 4.1 m back brought the camera to 0.91 m, to the head.
    clear = std::max(clear, lens.distance);
  }
  if (!(clear < wanted)) return {std::nullopt, overhead};
  return {std::max(clear, NearestDistance()), overhead};
}

float ThirdPersonCamera::NextDistance(const Vector3& pivot, const Vector3& backwards, const Cast& known) {
  const float wanted = WantedDistance();
  const std::optional<float> pulledIn = known.made ? known.pulledIn : PullAlong(pivot, backwards, wanted).distance;
  if (pulledIn) return *pulledIn;
  if (m_fFollowEulerX < m_fAutoIndentX) {
    // Infinite when the lowest pitch is the threshold itself, which brings the camera all the way in.
    const float indent = (m_fAutoIndentX - m_fFollowEulerX) / std::abs(m_fFollowPitchMin - m_fAutoIndentX);
    return std::max(Math::Lerp(m_fCameraDistance, m_fDistFactorMin, indent), NearestDistance());
  }
  return Math::SmoothDamp(m_fHitDistance, wanted, m_fCameraDistanceVelocity, kEaseOutTime, Math::Infinity,
                          Time::deltaTime());
}

ThirdPersonCamera::Offset ThirdPersonCamera::LineAround(const Vector3& pivot, float pitch, float yaw, const Pull& own,
                                                        Cast& found) {
  const float wanted = WantedDistance();
  const float roomy = std::min(wanted, kRoomyDistance);
  const auto pullAt = [&](const Offset& line) {
    return PullAlong(pivot, BackwardsAlong(pitch, yaw, line.lift, line.swing), wanted).distance;
  };
  const float hemmed = std::min(roomy, kHemmedInDistance);
  // A camera on its own line keeps to it while it has room. One that has taken another goes back to its own once that
  // has room and lets it stand `roomy` back, or as far back as the other, and keeps the other while it has room:
  // between the two distances it stays where it is, and does not hop between the lines as a player who walks into
  // something stops and starts. Pulled in by a crown that hangs over its own line, though, it has no room until it
  // stands `roomy` back: 1.7 m in front of the crowns among the ruins' trees, it saw the head and shoulders under the
  // leaves where a line turned a little showed the player whole. In front of a wall's box, which a camera brought
  // down meets level with the head, the view that the box gives shows the player whole. To go back, though, its own
  // line needs `kClearBy` more room than would send it looking: walked through the pines west of the house, its own
  // line read 1.54 m and 0.91 m by turns, and the camera eased towards another line, went back to its own and cut to a
  // third.
  // That margin holds wherever the camera asks whether its own line has room, in the search below too: there it read
  // 1.59 m and 1.49 m by turns before a trunk and a wall, and the camera went from its own line to one 50 degrees
  // steeper and back each frame.
  const float ownStands = own.distance.value_or(wanted);
  const float searchedWithin = own.overhead ? roomy : hemmed;
  const bool aside = m_aroundTo != Offset{};
  const auto roomOn = [&](const Offset& line, float within) {
    return aside && line == Offset{} ? std::min(within + kClearBy, wanted) : within;
  };
  const float roomWithin = roomOn({}, searchedWithin);
  const std::optional<float> kept = aside ? pullAt(m_aroundTo) : std::nullopt;
  const float keptStands = kept.value_or(wanted);
  if (ownStands >= roomWithin && (!aside || ownStands >= roomy || ownStands >= keptStands - kFartherBy)) {
    m_bSearched = false;
    return {};
  }
  // Looking down over what is in the way, the camera sees the head, but the leaves of a crown that it looks over hide
  // the rest, where a flatter or turned line would have shown the player whole: where those are allowed too, a
  // steeper line is the last resort, looked for only when none of them takes the camera clear of the head, and not
  // kept once it has room, so that a search finds a flatter or turned line again where there is one.
  const bool besides = m_fHemmedInDip > 0.f || m_fHemmedInSwing > 0.f;
  if (aside && keptStands >= roomy && !(besides && m_aroundTo.lift > 0.f)) {
    m_bSearched = false;
    found = {true, kept};
    return m_aroundTo;
  }
  // A search is not made again until the player or the camera moves: its line is kept, or none.
  const Vector3 from = pivot + BackwardsAlong(pitch, yaw, 0.f, 0.f);
  if (m_bSearched && Vector3::Distance(from, m_vSearchedFrom) < 0.05f) return m_aroundTo;
  m_bSearched = true;
  m_vSearchedFrom = from;
  // Outwards from the line on which the camera stands now, which it eases away from, a step at a time in each way that
  // the settings allow, flatter or steeper, turned, or both at once, until a line lets the camera stand as far back as
  // its zoom says, or none is left. On its way over, the camera is pulled in front of what stands in each line that it
  // passes: a way that passes the player's head, as across the camera's own line when that brings it there, is no way
  // out, however much room lies beyond. A camera left on a line that the settings no longer allow, as a flyer's that
  // looked down over a crown and landed, starts from the nearest that they do.
  const float lowest = -std::min(m_fHemmedInDip, pitch - m_fFollowPitchMin + m_fHemmedInUnder);
  const float steepest = std::min(m_fHemmedInLift, kSteepestPitch - pitch);
  const float swing = std::max(m_fHemmedInSwing, 0.f);
  // A line tried, with how far back it lets the camera stand, and what pulls it in there.
  struct Tried {
    Offset line;
    float stands = 0.f;
    std::optional<float> pull;
  };
  const auto search = [&](float highest) {
    const Offset now{std::clamp(m_fLift, std::min(lowest, 0.f), std::max(highest, 0.f)),
                     std::clamp(m_fSwing, -swing, swing)};
    const std::optional<float> nowPull = now == Offset{} ? own.distance : pullAt(now);
    Tried best{now, nowPull.value_or(wanted), nowPull};
    const float passable = std::min(best.stands, hemmed) - 0.05f;
    const auto within = [&](const Offset& line) {
      return line.lift >= lowest - 0.001f && line.lift <= highest + 0.001f && std::abs(line.swing) <= swing + 0.001f;
    };
    constexpr float kWays[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    bool open[8];
    std::fill(std::begin(open), std::end(open), true);
    for (float step = kLiftStep; best.stands < wanted; step += kLiftStep) {
      bool tried = false;
      for (int way = 0; way < 8; ++way) {
        const Offset line{now.lift + kWays[way][0] * step, now.swing + kWays[way][1] * step};
        if (!open[way] || !within(line)) continue;
        tried = true;
        const std::optional<float> pull = pullAt(line);
        const float stands = pull.value_or(wanted);
        if (stands < passable) {
          open[way] = false;
        } else if (stands > best.stands + kFartherBy) {
          best = {line, stands, pull};
        }
      }
      if (!tried) break;
    }
    return best;
  };
  Tried best = search(besides ? std::min(steepest, 0.f) : steepest);
  if (besides && steepest > 0.f && best.stands < roomOn(best.line, hemmed)) {
    // Nor is there a flatter or turned line with room: a steeper line that it has taken, and that has room, it keeps.
    // Searched for again from partway over, it found another, 40 degrees turned, and went on to turned lines that it
    // took by turns.
    if (aside && m_aroundTo.lift > 0.f && keptStands >= roomy) {
      found = {true, kept};
      return m_aroundTo;
    }
    if (const Tried steeper = search(steepest); steeper.stands > best.stands) best = steeper;
  }
  // Where no line has more room, the camera stays on the line it is on; on its own, that is its own pulled in.
  if (best.line == Offset{}) return {};
  found = {true, best.pull};
  return best.line;
}

ThirdPersonCamera::Cast ThirdPersonCamera::StepAroundObstacles(const Vector3& pivot) {
  const bool allowed = m_fHemmedInLift > 0.f || m_fHemmedInDip > 0.f || m_fHemmedInSwing > 0.f;
  if (!allowed && m_fLift == 0.f && m_fSwing == 0.f) return {};
  // The camera's own line: the settings' pitch, and the yaw that it has without the swing. A drag or a turn since the
  // last frame sets the camera's own yaw afresh, without the swing.
  const float pitch = m_fFollowEulerX;
  const float turned = m_AttachCameraTrf->eulerAngles().y;
  const bool turnedSince = std::abs(Math::DeltaAngle(turned, m_fSwungYaw)) > 0.001f;
  const float yaw = turnedSince ? turned : turned - m_fSwing;
  const auto backwardsAt = [&](const Offset& line) { return BackwardsAlong(pitch, yaw, line.lift, line.swing); };
  const Pull own = PullAlong(pivot, backwardsAt({}), WantedDistance());
  Cast found, passed;
  m_aroundTo = allowed ? LineAround(pivot, pitch, yaw, own, found) : Offset{};
  // On its own line, the camera is left turned as it is.
  if (!(m_aroundTo == Offset{} && m_fLift == 0.f && m_fSwing == 0.f)) {
    const Vector2 from(m_fLift, m_fSwing);
    EaseTo(m_fLift, m_fLiftVelocity, m_aroundTo.lift);
    EaseTo(m_fSwing, m_fSwingVelocity, m_aroundTo.swing);
    // Lines on the way over that would bring the camera nearer than `roomy`, where the head and shoulders fill the
    // view, are passed at a steady pace towards the line that it eases to, which has more room, and no faster than
    // easing turns it over a long way. It went over at once, and cut its heading by 25 degrees in a frame among the
    // pines west of the house; walked south-west from the meadow's arrival towards the far post, which pulled in each
    // line that it passed, it eased on past lines 2.4 to 1.7 m from the head as it slowed towards the line past the
    // post.
    const Vector2 eased(m_fLift, m_fSwing), to(m_aroundTo.lift, m_aroundTo.swing);
    if (eased != to && eased != from) {
      const float wanted = WantedDistance();
      const float roomy = std::min(wanted, kRoomyDistance);
      const std::optional<float> passing = PullAlong(pivot, backwardsAt({m_fLift, m_fSwing}), wanted).distance;
      const std::optional<float> there = m_aroundTo == Offset{} ? own.distance
                                         : found.made           ? found.pulledIn
                                                      : PullAlong(pivot, backwardsAt(m_aroundTo), wanted).distance;
      const Vector2 paced = Vector2::MoveTowards(from, to, kPassingPace * Time::deltaTime());
      if (passing.value_or(wanted) < roomy && there.value_or(wanted) >= kHemmedInDistance &&
          Vector2::Distance(paced, from) > Vector2::Distance(eased, from)) {
        m_fLift = paced.x;
        m_fSwing = paced.y;
        m_fLiftVelocity = m_fSwingVelocity = 0.f;
      } else {
        passed = {true, passing};
      }
    }
    SetCameraPitch(pitch + m_fLift + 360.f);
    SetCameraYaw(yaw + m_fSwing);
  }
  m_fSwungYaw = m_AttachCameraTrf->eulerAngles().y;
  // What was cast along the line that the camera takes this frame, if it was: not while it eases between lines, nor
  // when something else has turned it off its own.
  const Vector3 taken = -m_AttachCameraTrf->forward();
  const auto takes = [&](const Offset& line) { return Vector3::Dot(taken, backwardsAt(line)) > 0.99999f; };
  if (takes({})) return {true, own.distance};
  if (found.made && takes(m_aroundTo)) return found;
  return passed;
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
