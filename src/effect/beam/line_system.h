#pragma once

#include "core/core_singleton.h"
#include "effect/beam/line_follow_object.h"
#include "logic/model/running_list.h"

namespace LineEffect {

/// Launches beams, runs them and pools them.
class LineSystem final : public CoreSingleton<LineSystem> {
 public:
  void Init();
  void Update();

  /// Each end is an object's mount point or, without the object, the point given; (0, 0, 0) is no point. Gives nothing
  /// when an end is missing or the speed is not above 0.
  Ref<LineObject> LaunchLine(const Ref<LogicObjectBase>& releaser, const Vector3& startPoint,
                             const Ref<LogicObjectBase>& target, const Vector3& endPoint, float fSpeed,
                             const std::string& sLaunchEffectName, const std::string& sEffectName,
                             const std::string& sHitEffectName, const std::string& sStartMountName,
                             const std::string& sHitMountName, float fDuringTime, float DisTime, float endOffset);
  /// Pools a live beam at the next update.
  void RemoveAmmo(const Ref<LineObject>& line);
  void ClearPool();

 private:
  RunningList<LineObject> m_lines;
  SimpleObjectPoll<LineFollowObject> m_FollowPool;
};

}  // namespace LineEffect

using LineEffect::LineSystem;
