#pragma once

#include "scene/patrol/patrol_path_item.h"

namespace Logic::Other::Patrol {

enum class EPatrolLineType { Line = 0, Surface = 1, Fixed = 2 };
enum class EPatrolLoopType { PingPong = 0, Loop = 1, Once = 2 };

/// One registered segment: straight legs (`Line`), a spline (`Surface`), or a stay at its first point (`Fixed`).
class PatrolData final : public Object {
 public:
  /// The points; of a spline, its control points.
  Ref<List<Vector3>> Paths;
  /// The samples, which end one step short of the route's end. Those of a stay are all zero.
  Ref<List<Vector3>> PathData;
  /// Of straight legs only: each point's share of the whole length.
  Ref<List<float>> Rates;
  float Duration = 0.f;
  float Delay = 0.f;
  EEaseType EaseType = EEaseType::linear;
  EPatrolLineType LineType = EPatrolLineType::Line;
};

/// Plays a chain of segments on an object, until that is recycled.
class PatrolPlayer final : public Object {
 public:
  /// Appends the segments; an unknown id is logged and passed over. `animName` is not used.
  void SetData(const Ref<LogicObjectBase>& RunObj, EPatrolLoopType loopType, const std::optional<std::string>& animName,
               const std::vector<int>& pathids);
  /// An empty chain is logged, and does not start.
  void Start();
  void Update();
  void Release();

 private:
  void Play(int index);
  void PlayNext();

  Lease<LogicObjectBase> m_RunObj;
  EPatrolLoopType m_LoopType = EPatrolLoopType::Loop;
  std::vector<Ref<PatrolData>> m_ltRuns;
  const Ref<PatrolPathItem> m_item = New<PatrolPathItem>();
  int m_iNowIndex = 0;
  bool m_bRevert = false;
  bool m_bIsRun = false;
};

}  // namespace Logic::Other::Patrol
