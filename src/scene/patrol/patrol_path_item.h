#pragma once

#include "base/list.h"
#include "base/math/vector.h"
#include "logic/utility/ease_utils.h"

class LogicObjectBase;

namespace Logic::Other::Patrol {

/// Carries an object along one segment of a patrol, by looking its position up in a table of samples.
class PatrolPathItem final : public Object {
 public:
  using Points = Ref<List<Vector3>>;

  NATIVE static constexpr float kSamplesPerSecond = 30.f;

  /// `pathdata` are the samples, and `vecs` the points that they were made from. Without samples the first point is
  /// held.
  void SetData(const Ref<LogicObjectBase>& RunObj, const Points& pathdata, const Points& vecs, EEaseType easeType,
               float duration);
  void Start(bool Reverse, float Delay);
  /// False once the segment is over. A segment of one point never is.
  bool Update();
  void Release();

  /// `rates` holds each point's share of the whole length. The zero vector from the last rate on.
  static Vector3 LineInterp(const Points& points, const Ref<List<float>>& rates, float t);
  /// Throws for fewer than two points.
  static Points PathControlPointGenerator(const std::vector<Vector3>& path);
  /// On the spline; `t` is clamped.
  static Vector3 Interp(const Points& pts, float t);

 private:
  Vector3 SampleAt(float t) const;

  Lease<LogicObjectBase> m_RunObj;
  Points m_vsPaths;
  Points m_vsPathData;
  EEaseType m_eEaseType = EEaseType::linear;
  float m_fDuration = 0.f;
  float m_fStartTime = 0.f;
  bool m_bReverse = false;
};

}  // namespace Logic::Other::Patrol
