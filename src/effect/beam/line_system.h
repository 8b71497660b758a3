#pragma once

#include "core/core_singleton.h"
#include "core/memory/object_poll.h"
#include "effect/beam/line_follow_object.h"
#include "logic/model/running_list.h"

namespace LineEffect {

/// Spare beams, one pool for each kind.
class NATIVE LinePool {
 public:
  enum class ELineType : int32_t { Follow = 0, Fixed = 1 };

  /// A free beam of that kind, or a new one; none for a value that names no kind.
  Ref<LineObject> GetNode(ELineType type);
  Ref<LineFollowObject> GetFollowNode() { return m_FollowPool.GetNode(); }
  /// Calls its `Recover` first. One of neither kind is dropped.
  void RecoverNode(const Ref<LineObject>& node);
  void ClearPool();

 private:
  SimpleObjectPoll<LineFollowObject> m_FollowPool;
  SimpleObjectPoll<LineFixedObject> m_FixedPool;
};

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
  LinePool m_Pool;
};

}  // namespace LineEffect

using LineEffect::LineSystem;
