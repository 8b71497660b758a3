#pragma once

#include "action/core/jump_action.h"
#include "core/core_singleton.h"

namespace RoleAction::Controller {

/// Jumps as scripts ask for them. `actionName` is clip names, separated by ";". The result is the jump's length in
/// seconds, or 0 when there was nothing to start.
class JumpController final : public CoreSingleton<JumpController> {
 public:
  /// Added to the creature's move speed for a jump upwards, and for any other.
  static inline float JUMP_MOVE_SPEED_ADD = 18.f;
  static inline float JUMP_DOWN_SPEED_ADD = 24.f;

  /// To the ground under `toPos`, in at most a second. `nPreEndTime` is in milliseconds.
  float TryJumpToPos(const Ref<CreatureObject>& co, const Vector3& toPos, const JumpActionEndCallBack& endcall,
                     const std::string& actionName, int nPreEndTime, const JumpActionPreEndCallBack& preendcall,
                     const JumpActionCurActionCallBack& jumaction);
  /// Without any time, the creature is put there at once.
  void TryJumpFromServer(const Ref<CreatureObject>& co, const Vector3& vPos, float time, float g);
  /// From point to point, 0.3 s each.
  float TryJumpToPosBySegments(const Ref<CreatureObject>& co, const Ref<List<Vector3>>& paths,
                               const JumpActionEndCallBack& endcall, const std::string& actionName,
                               const JumpActionPreEndCallBack& preendcall, const JumpActionCurActionCallBack& jumaction,
                               float groundOffset);
};

}  // namespace RoleAction::Controller

using RoleAction::Controller::JumpController;
