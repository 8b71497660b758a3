#pragma once

#include <unordered_map>

#include "scene/patrol/patrol_player.h"

namespace Logic::Other::Patrol {

/// Keeps the numbered segments that patrols are made of, and runs the patrols.
class PatrolManager final : public CoreSingleton<PatrolManager> {
 public:
  /// Registers the per-frame step.
  void Init();

  /// Samples the segment now, and stores it for good in place of an earlier one. A y of exactly 0 means on the ground,
  /// so the scene must be loaded. A segment that cannot be played is logged and not stored.
  void RegisterPath(int id, float Duration, float Delay, EEaseType easeType, EPatrolLineType lineType,
                    const std::vector<Vector3>& paths);
  Ref<PatrolData> GetPatrolData(int id) const;

  /// The player stays listed, also when it has finished, until it is released.
  Ref<PatrolPlayer> PlayPatrol(const Ref<LogicObjectBase>& RunObj, EPatrolLoopType loopType,
                               const std::optional<std::string>& animName, const std::vector<int>& pathids);
  void ReleasePatrol(const Ref<PatrolPlayer>& player);
  void Update();

 private:
  friend CoreSingleton;
  PatrolManager() = default;

  std::unordered_map<int, Ref<PatrolData>> m_dicData;
  std::vector<Ref<PatrolPlayer>> m_ltRuns;
};

}  // namespace Logic::Other::Patrol
