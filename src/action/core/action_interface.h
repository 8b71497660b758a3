#pragma once

#include <unordered_map>

#include "action/core/jump_action.h"
#include "action/core/movement_action.h"
#include "logic/action/action_pool.h"

namespace Engine {
class Node;
}

namespace RoleAction {

/// Builds actions and offers them to creatures. What becomes of an offer is for the creature's current action to say.
/// Without a creature, the moves, `Idle`, `Revive`, `ReleaseSkill` and the queries do nothing; the others throw.
class ActionInterface final : public CoreSingleton<ActionInterface> {
 public:
  using Creature = Ref<CreatureObject>;

  /// From now on a fresh creature has an `EmptyAction`, and one that has finished an action an `IdleAction`.
  NATIVE static void InstallDefaultActions();

  /// From the pool.
  template <class T>
  Ref<T> GetActionForType() {
    return ActionPool::Instance().GetObject<T>();
  }
  Ref<IObjectAction> GetActionForType(const Type& type);

  /// During a skill that is walking its caster, this only stops the walk.
  void Idle(const Creature& gameObject);
  void EmptyAction(const Creature& gameObject);

  /// False when the move was refused. A skill that lets its caster walk takes the move over, if `trySkillMove` allows;
  /// `endFunc` then hears false at once.
  bool MoveTo(const Creature& gameObject, const Vector3& vTargetPos, uint64_t targetID, bool bFindPath,
              bool bTellServer, const MovementActionEndCallBack& endFunc = nullptr, const Any& endFunParam = {},
              const Any& attach = {}, bool trySkillMove = true, float offDis = 0.f);
  /// Along the first `iPathLength` points. A skill may always take this move over.
  void MoveFromPath(const Creature& gameObject, const std::vector<Vector3>& paths, int iPathLength, bool bIsRun,
                    uint64_t targetID, bool bTellServer, const MovementActionEndCallBack& endFunc = nullptr,
                    const Any& endFunParam = {}, const Any& attach = {});
  /// Collects points for the creature, and with `isMove` walks them. Its release drops them.
  void AddPosToMove(const Creature& gameObject, float x, float y, float z, bool bTellServer, bool isMove);
  /// Nothing happens when that time is already over.
  void NoMove(const Creature& gameObject, float beginTime, float duration, const std::string& animationName,
              bool isPlayDamage);

  void JumpTo(const Creature& gameObject, const Vector3& toPos, float time, float g,
              const JumpActionEndCallBack& endcall, const Any& endFunParam, const JumpAction::ClipNames& actionNames,
              double nPreEndTime, const JumpActionPreEndCallBack& preendcall,
              const JumpActionCurActionCallBack& jumaction);
  /// Nothing happens without segments.
  void JumpToSegments(const Creature& gameObject, const Ref<List<JumpAction::SegmentInfo>>& segments,
                      const JumpAction::ClipNames& actionNames, const JumpActionEndCallBack& endcall,
                      const JumpActionPreEndCallBack& preendcall, const JumpActionCurActionCallBack& jumaction);
  void SlipTo(const Creature& gameObject, const Vector3& vStartPos, const Vector3& vToPos, const Vector3& vOnGroundPos,
              float fJumpTime, float fSlipTime, float groundTime, int speedType, float uniformSpeed, float acceleration,
              float maxSpeed, int iSlipSpeedCurveID, const Ref<Engine::Node>& hook, const std::string& sparkRes,
              const std::string& windRes, const std::string& landRes, bool isVerify, int slipId);

  /// The direction is not used.
  void Die(const Creature& gameObject, const Vector3& direction);
  /// Only for the dead.
  void Revive(const Creature& gameObject);
  /// `moveType` 1 knocks back, 2 throws, 3 pulls and 4 makes it jump. Any other, and a place or time that is not
  /// finite, is ignored. So are `fHeight` and `isForceBackToTargetPos`.
  void OnDamage(const Creature& gameObject, const Vector3& vPos, bool isLocal, float tick, float tickOffset,
                float layTick, float yAngleOffset, float fHeight, uint8_t moveType, bool isForceBackToTargetPos);

  /// Plays the script of that show id, if there is one. A verified skill is this client's own: the server is told of
  /// it, and with `bIsFindPath` the releaser first walks into range.
  void ReleaseSkill(const Creature& releaser, int iSkillID, int iShowID, const Creature& target, Vector3 vTargetPos,
                    bool bIsVerify, bool bIsFindPath, bool bIsPlayEffect);
  void SetSkillSoundVolume(float volume);
  void CameraShake(float offsetX, float offsetY, float offsetZ, float ContinueTime);

  bool IsDie(const Creature& gameObject) const;
  bool IsOnDamageMove(const Creature& gameObject) const;
  /// Whether a hit, a jump or a slide is carrying it, and where to.
  bool IsOnEventMove(const Creature& gameObject, OUT Vector3& moveEndPos) const;

 private:
  friend CoreSingleton;
  ActionInterface();

  void OnObjectRelease(const Any& value, const Any& attachParam);

  std::unordered_map<Weak<CreatureObject>, std::vector<Vector3>> m_ObjMovePath;
};

}  // namespace RoleAction

using RoleAction::ActionInterface;
