/*
 * Takes beams from the pool, updates them while they are listed and gives the ended ones back.
 * `RemoveAmmo` only marks a beam; the next `Update` recycles it, so a beam can release itself
 * while the list is being walked. `Init` hooks `Update` into the global update, and without it
 * launched beams stand still.
 */
#include "effect/beam/line_system.h"

#include "core/logic_base_global.h"

namespace LineEffect {
namespace {

// With a released target, an end point of (3, 0, 0) still passes, but (0, 0, 0) does not.
bool IsEnd(const Ref<LogicObjectBase>& object, const Vector3& point) {
  return (object && object->IsRunning()) || point != Vector3::zero;
}

}  // namespace

Ref<LineObject> LinePool::GetNode(ELineType type) {
  switch (type) {
    case ELineType::Follow:
      return GetFollowNode();
    case ELineType::Fixed:
      return m_FixedPool.GetNode();
  }
  return nullptr;
}

void LinePool::RecoverNode(const Ref<LineObject>& node) {
  if (!node) return;
  node->Recover();
  // `Cast` gives null for the wrong kind, so at most one of the two pools gets the beam.
  m_FollowPool.RecoverNode(Cast<LineFollowObject>(node));
  m_FixedPool.RecoverNode(Cast<LineFixedObject>(node));
}

void LinePool::ClearPool() {
  m_FollowPool.Clear();
  m_FixedPool.Clear();
}

void LineSystem::Init() { LogicBaseGlobal::RegisterUpdate({this, &LineSystem::Update}, "LineSystem"); }

void LineSystem::Update() {
  // Comes first, so that a beam retired during the last walk is pooled before this one.
  m_lines.RecycleRetired(m_Pool);
  m_lines.ForEach([](const Ref<LineObject>& line) { line->Update(); });
}

Ref<LineObject> LineSystem::LaunchLine(const Ref<LogicObjectBase>& releaser, const Vector3& startPoint,
                                       const Ref<LogicObjectBase>& target, const Vector3& endPoint, float fSpeed,
                                       const std::string& sLaunchEffectName, const std::string& sEffectName,
                                       const std::string& sHitEffectName, const std::string& sStartMountName,
                                       const std::string& sHitMountName, float fDuringTime, float DisTime,
                                       float endOffset) {
  // Written as a negated comparison so that a NaN speed is turned away too.
  if (!IsEnd(releaser, startPoint) || !IsEnd(target, endPoint) || !(fSpeed > 0.f)) return nullptr;
  const Ref<LineFollowObject> line = m_Pool.GetFollowNode();
  m_lines.Add(line);  // first, so that its endless effects go in its time even when a hook throws
  line->SetData(releaser, startPoint, target, endPoint, fSpeed, sLaunchEffectName, sEffectName, sHitEffectName,
                sStartMountName, sHitMountName, fDuringTime, DisTime, endOffset);
  // Not null even when `sEffectName` is empty: that beam is already retired and goes to its pool
  // at the next update.
  return line;
}

void LineSystem::RemoveAmmo(const Ref<LineObject>& line) {
  if (line && line->IsLive()) m_lines.Retire(line);
}

void LineSystem::ClearPool() { m_Pool.ClearPool(); }

}  // namespace LineEffect
