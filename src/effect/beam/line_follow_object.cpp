/*
 * Drives one beam from its launch to its end. `SetData` fixes both ends and plays the launch and
 * beam effects; from then on `Update` picks the stage by the clock: follow and grow, then narrow,
 * then release. Both moving stages reach the line renderer through the beam effect, and the hit
 * effect starts once the head arrives. `m_isShown` gates `Update`, so a beam that is released but
 * not yet pooled does nothing.
 */
#include "effect/beam/line_follow_object.h"

#include <optional>

#include "effect/object/effect_controller.h"
#include "effect/tree_walk.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/time.h"
#include "logic/mount/mount_point_manager.h"

using Engine::LineRenderer;
using Engine::Time;

namespace LineEffect {
namespace {

constexpr float kWideningTime = 0.5f;
constexpr float kNarrowingTime = 0.2f;

std::optional<Vector3> MountPoint(const Lease<LogicObjectBase>& link, const std::string& name) {
  const Ref<LogicObjectBase> object = link.Lock();
  // A released object keeps its render root, parked at the origin.
  if (!object || !object->IsRunning() || !object->RenderGameObject()) return std::nullopt;
  return MountPointManager::Instance().GetMountPointPosByName(*object, name);
}

void MoveTo(const Lease<EffectObject>& effect, const Vector3& position) {
  if (effect) effect->set_Position(position);
}

}  // namespace

void LineFollowObject::SetData(const Ref<LogicObjectBase>& releaser, const Vector3& startPoint,
                               const Ref<LogicObjectBase>& target, const Vector3& endPoint, float fSpeed,
                               const std::string& sLaunchEffectName, const std::string& sEffectName,
                               const std::string& sHitEffectName, const std::string& sStartMountName,
                               const std::string& sHitMountName, float fDuringTime, float DisTime, float endOffset) {
  SetData(releaser, fSpeed, sLaunchEffectName, sEffectName, sHitEffectName, sStartMountName, fDuringTime);
  m_target = target;
  m_iHitMountName = sHitMountName;
  m_fDisDuringTime = DisTime;
  m_endOffest = endOffset;
  if (m_sEffectName.empty()) return Releaser();

  // The order matters: `SetEnd` measures its offset from `m_vStart`, and `PlayAt` hands on the
  // vector between both ends.
  m_vStart = MountPoint(m_releaser, m_sStartMountName).value_or(startPoint);
  SetEnd(MountPoint(m_target, m_iHitMountName).value_or(endPoint));
  m_isReachTarget = m_bIsDis = false;
  m_starTime = Time::time();
  m_eEffect = PlayAt(m_sEffectName, m_vStart);
  m_eLaunchEffect = PlayAt(m_sLaunchEffectName, m_vStart);
}

void LineFollowObject::Update() {
  if (!m_isShown) return;
  const float elapsed = Time::time() - m_starTime;
  // With times of 2 and 0.5 s the beam narrows from just after 2 s and is gone after 2.5 s. If
  // `Disappearance` is called earlier, `Shrink` ends the beam by the time of that call.
  if (elapsed > m_fDuringTime + m_fDisDuringTime) return Releaser();
  if (m_bIsDis) return Shrink();
  if (elapsed > m_fDuringTime) return Disappearance();
  FollowEnds();
  Grow(elapsed);
}

void LineFollowObject::Disappearance() {
  // A second call must not restart the narrowing, so the flag is tested and set in one step.
  if (!m_isShown || std::exchange(m_bIsDis, true)) return;
  m_fDisStartTime = Time::time();
  if (m_fDisDuringTime == 0.f) return Releaser();
  StopParticleSystem(m_eLaunchEffect);
  StopParticleSystem(m_HitEffect);
}

void LineFollowObject::Recover() {
  LineObject::Recover();
  m_target = nullptr;
  m_iHitMountName.clear();
  m_fDisDuringTime = m_fDisStartTime = m_endOffest = 0.f;
  m_bIsDis = m_isReachTarget = false;
  lineStarWidth = lineEndWidth = -1.f;
}

void LineFollowObject::FollowEnds() {
  m_vStart = MountPoint(m_releaser, m_sStartMountName).value_or(m_vStart);
  // Without a point `m_vEnd` is left alone: passing it to `SetEnd` again would add the offset anew
  // at each update.
  if (const auto point = MountPoint(m_target, m_iHitMountName)) SetEnd(*point);
  MoveTo(m_eLaunchEffect, m_vStart);
  MoveTo(m_HitEffect, m_vEnd);
}

// A start at (0, 0, 0), a point at (0, 0, 8) and an offset of 2 put the end at (0, 0, 10).
void LineFollowObject::SetEnd(const Vector3& point) { m_vEnd = point + (point - m_vStart).normalized() * m_endOffest; }

void LineFollowObject::Grow(float elapsed) {
  // Comes before the line is looked up, so that the hit effect starts even without a line
  // renderer.
  const Vector3 head = AdvanceHead(elapsed);
  const Ref<LineRenderer> line = FindLine();
  if (!line) return;
  if (line->positionCount() < 2) line->set_positionCount(2);
  line->SetPosition(0, m_vStart);
  line->SetPosition(1, head);
  ScaleWidths(*line, elapsed > 0.f && elapsed < kWideningTime ? elapsed / kWideningTime : 1.f);
}

// Speed 10 over a span of 5 puts the head 3 along after 0.3 s and at the end after 0.5 s.
// `m_isReachTarget` then holds it there even if the target moves away, and keeps the hit effect
// from playing twice.
Vector3 LineFollowObject::AdvanceHead(float elapsed) {
  if (m_isReachTarget) return m_vEnd;
  const Vector3 span = m_vEnd - m_vStart;
  const float travelled = elapsed * m_fSpeed;
  if (travelled <= span.magnitude()) return m_vStart + span.normalized() * travelled;
  m_isReachTarget = true;
  m_HitEffect = PlayAt(m_sHitEffectName, m_vEnd);
  return m_vEnd;
}

void LineFollowObject::Shrink() {
  const float elapsed = Time::time() - m_fDisStartTime;
  if (elapsed > m_fDisDuringTime) return Releaser();
  // The launch and hit effects stay until the check above. Later updates find this lease empty,
  // and `ReleaseEffect` then does nothing.
  if (elapsed > kNarrowingTime) return ReleaseEffect(m_eEffect);
  if (const Ref<LineRenderer> line = FindLine()) ScaleWidths(*line, 1.f - elapsed / kNarrowingTime);
}

Ref<EffectObject> LineFollowObject::PlayAt(const std::string& name, const Vector3& position) const {
  return EffectController::Instance().PlayEffect2(name, position, m_vEnd - m_vStart, -1.f, nullptr, {}, false);
}

Ref<LineRenderer> LineFollowObject::FindLine() const {
  const Ref<Engine::Node> root = m_eEffect ? m_eEffect->RenderGameObject() : nullptr;
  return root ? root->GetComponentInChildren<LineRenderer>() : nullptr;
}

void LineFollowObject::ScaleWidths(LineRenderer& line, float factor) {
  // The widths are read before the first scaling, and later factors apply to these, not to what
  // the last update left: 0.4 at factors 0.5 and then 0.6 gives 0.2 and then 0.24.
  if (lineStarWidth < 0.f) lineStarWidth = line.startWidth;
  if (lineEndWidth < 0.f) lineEndWidth = line.endWidth;
  line.startWidth = lineStarWidth * factor;
  line.endWidth = lineEndWidth * factor;
}

void LineFollowObject::StopParticleSystem(Lease<EffectObject>& effect) {
  const Ref<Engine::Node> body = effect ? effect->MainBody() : nullptr;
  if (!body) return ReleaseEffect(effect);
  ForEachComponent<Engine::ParticleSystem>(*body, [](auto& system) { system.Stop(false); });
}

}  // namespace LineEffect
