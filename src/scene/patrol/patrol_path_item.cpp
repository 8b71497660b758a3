/*
 * Places an object from elapsed time: time becomes eased progress, and progress an index into the
 * samples. SetData must come before Start, and Update is then called each frame until it returns
 * false. The static functions supply the curves from which the samples are made.
 */
#include "scene/patrol/patrol_path_item.h"

#include "engine/scene/time.h"
#include "logic/object/logic_object_base.h"
#include "scene/path/path_utils.h"

namespace Logic::Other::Patrol {

using Engine::Math;
using Others::Path::PathUtils;

void PatrolPathItem::SetData(const Ref<LogicObjectBase>& RunObj, const Points& pathdata, const Points& vecs,
                             EEaseType easeType, float duration) {
  m_RunObj = RunObj;
  m_vsPathData = pathdata;
  m_vsPaths = vecs;
  m_eEaseType = easeType;
  m_fDuration = duration;
}

void PatrolPathItem::Start(bool Reverse, float Delay) {
  m_bReverse = Reverse;
  // A negative delay counts as none; it would otherwise start the segment part of the way through.
  m_fStartTime = Engine::Time::time() + (Delay >= 0.f ? Delay : 0.f);
}

bool PatrolPathItem::Update() {
  const Ref<LogicObjectBase> object = m_RunObj.Lock();
  // An object that is gone, a zero duration or a lack of points ends the segment at once, and the
  // caller moves on.
  if (!object || m_fDuration == 0.f || !m_vsPaths || m_vsPaths->empty()) return false;
  if (m_vsPaths->Count() == 1) {
    object->SetPosition(Vector3(m_vsPaths->At(0)));
    return true;
  }

  const float t = (Engine::Time::time() - m_fStartTime) / m_fDuration;
  if (t < 0.f) return true;
  if (t > 1.f) return false;
  // The old position is read before the move, since the facing comes from the difference. Without
  // movement the object keeps its facing, as a zero vector has no direction.
  const Vector3 from = object->GetPosition(), to = SampleAt(t);
  object->SetPosition(to);
  if (to != from) object->SetForward(to - from);
  return true;
}

Vector3 PatrolPathItem::SampleAt(float t) const {
  if (!m_vsPathData || m_vsPathData->empty()) return m_vsPaths->At(0);
  const float eased = EaseUtils::Instance().GetValue(0.f, 1.f, t, m_eEaseType);
  // With a duration of 2 and a linear ease, `t` 0.5 gives index 30, and `t` 1 gives 60, which is
  // clamped to the last sample, 59. In reverse the eased value is mirrored, so the lookup runs
  // from 59 down to 0.
  const int index = Math::ToInt((m_bReverse ? 1.f - eased : eased) * m_fDuration * kSamplesPerSecond);
  return m_vsPathData->At(Math::ClampInt(index, 0, m_vsPathData->Count() - 1));
}

void PatrolPathItem::Release() {
  SetData(nullptr, nullptr, nullptr, EEaseType::linear, 0.f);
  m_fStartTime = 0.f;
  m_bReverse = false;
}

// With the rates 0, 0.25 and 1, `t` 0.5 falls in the second leg, a third of the way along: 0.25 /
// 0.75. The strict comparison passes over legs without length, so InverseLerp does not get two
// equal bounds here.
Vector3 PatrolPathItem::LineInterp(const Points& points, const Ref<List<float>>& rates, float t) {
  for (int leg = 0; leg + 1 < rates->Count(); ++leg) {
    const float from = rates->At(leg), to = rates->At(leg + 1);
    if (t < to) return Vector3::Lerp(points->At(leg), points->At(leg + 1), Math::InverseLerp(from, to, t));
  }
  return Vector3::zero;
}

PatrolPathItem::Points PatrolPathItem::PathControlPointGenerator(const std::vector<Vector3>& path) {
  // Two points get mirrored ends as well, unlike in PathUtils::PathControlPointGenerator, so
  // Interp finds a complete curve.
  return PathUtils::WithMirroredEnds(path);
}

Vector3 PatrolPathItem::Interp(const Points& pts, float t) { return PathUtils::Interp(pts, Math::Clamp01(t)); }

}  // namespace Logic::Other::Patrol
