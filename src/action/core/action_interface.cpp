/*
 * Turns requests for moves, hits, deaths and skills into pooled actions. `Offer` takes an action,
 * binds it to the creature, fills in its data and hands it to `AddAction`, whose answer tells
 * whether it was accepted. `Doing` reads the current action by type; through it a running skill
 * can take over a walk, and the queries get their answers. The state kept here is the map of
 * collected path points, which empties when a creature walks them or is released.
 */
#include "action/core/action_interface.h"

#include "action/core/damage_actions.h"
#include "action/core/move_attack_action.h"
#include "action/core/no_move_action.h"
#include "action/core/simple_actions.h"
#include "action/core/slip_action.h"
#include "action/internal/helpers.h"
#include "action/skill/skill_action.h"
#include "action/skill/skill_script.h"
#include "action/skill/skill_util.h"
#include "core/logic_base_global.h"
#include "engine/scene/time.h"
#include "logic/camera/camera_shake_controller.h"
#include "logic/object/creature_object.h"

namespace RoleAction {
namespace {

// These numbers arrive as the raw `moveType` of `OnDamage`, so they can't be changed without its
// callers.
enum class DamageMove : uint8_t { BeatBack = 1, Fly = 2, Converge = 3, Jump = 4 };

// Gives the base type, so that its address fits the hooks set in `InstallDefaultActions`. Unlike
// `Offer`, it leaves `Init` uncalled.
template <class T>
Ref<IObjectAction> Take() {
  return ActionPool::Instance().GetObject<T>();
}

/// Takes a `T` for the creature, lets `fill` give it its data, and offers it.
template <class T, class Fill>
bool Offer(const Ref<CreatureObject>& creature, const Fill& fill) {
  // The dereference makes a missing creature throw, and it comes first, before an action has been
  // taken from the pool.
  const Ref<CreatureObject> owner = &*creature;
  const Ref<T> action = ActionPool::Instance().GetObject<T>();
  // The owner is bound before `fill` runs, and the offer comes last, when the data is complete.
  action->Init(owner);
  fill(*action);
  return owner->AddAction(action);
}

template <class T>
bool Offer(const Ref<CreatureObject>& creature) {
  return Offer<T>(creature, [](T&) {});
}

/// Its current action, if that is a `T`.
template <class T>
Ref<T> Doing(const Ref<CreatureObject>& creature) {
  // Null stands both for no creature and for another kind of action, so callers test one value. A
  // base class as `T` finds its descendants too: `DamageAction` matches a `DamageBeatBackAction`.
  return creature ? Cast<T>(creature->GetNowAction()) : nullptr;
}

}  // namespace

ActionInterface::ActionInterface() {
  // Without this notice, points collected for a creature that was released before walking them
  // would stay in the map.
  LogicBaseGlobal::LogicGlobalNotify().AddNotify(NotifyMessage::LogicObjectRelease,
                                                 {this, &ActionInterface::OnObjectRelease});
}

void ActionInterface::InstallDefaultActions() {
  CreatureObject::TakeEmptyAction = Take<SubAction::EmptyAction>;
  CreatureObject::TakeIdleAction = Take<IdleAction>;
}

Ref<IObjectAction> ActionInterface::GetActionForType(const Type& type) {
  return ActionPool::Instance().GetObject(type);
}

void ActionInterface::Idle(const Creature& gameObject) {
  if (!gameObject) return;
  const auto skill = Doing<SkillAction>(gameObject);
  // Idling is offered when no skill runs or when the skill declines to stop a walk. In the second
  // case the skill is still the current action, and its answer to the offer counts.
  if (!skill || !skill->TryStopPassiveMoving()) Offer<IdleAction>(gameObject);
}

void ActionInterface::EmptyAction(const Creature& gameObject) { Offer<SubAction::EmptyAction>(gameObject); }

bool ActionInterface::MoveTo(const Creature& gameObject, const Vector3& vTargetPos, uint64_t targetID, bool bFindPath,
                             bool bTellServer, const MovementActionEndCallBack& endFunc, const Any& endFunParam,
                             const Any& attach, bool trySkillMove, float offDis) {
  if (!gameObject) return false;
  const auto skill = Doing<SkillAction>(gameObject);
  // The skill is asked first. If it takes the move, no `MovementAction` is made, so `targetID`,
  // `offDis` and `attach` go unused, and `endFunc` is called here because no movement action will
  // do it. The result is still true, as the move was accepted.
  if (trySkillMove && skill && skill->TryPassiveMoving(vTargetPos, bFindPath, bTellServer)) {
    endFunc.TryInvoke(false, gameObject, endFunParam);
    return true;
  }
  // On a refusal `endFunc` is not called from here; the false result is the sign.
  return Offer<MovementAction>(gameObject, [&](MovementAction& move) {
    move.SetData(vTargetPos, targetID, bFindPath, offDis, bTellServer);
    move.SetEndCallBack(endFunc, endFunParam);
    move.set_AttachOgject(attach);
  });
}

void ActionInterface::MoveFromPath(const Creature& gameObject, const std::vector<Vector3>& paths, int iPathLength,
                                   bool bIsRun, uint64_t targetID, bool bTellServer,
                                   const MovementActionEndCallBack& endFunc, const Any& endFunParam,
                                   const Any& attach) {
  if (!gameObject) return;
  const auto skill = Doing<SkillAction>(gameObject);
  // The skill gets only the points and the server flag, not `bIsRun` or `targetID`.
  if (skill && skill->TryPassiveMoving(paths, iPathLength, bTellServer)) {
    endFunc.TryInvoke(false, gameObject, endFunParam);
    return;
  }
  Offer<MovementAction>(gameObject, [&](MovementAction& move) {
    move.SetPath(paths, iPathLength);
    move.set_TargetID(targetID);
    move.SetIsRun(bIsRun);
    move.set_IsTellServer(bTellServer);
    move.SetEndCallBack(endFunc, endFunParam);
    move.set_AttachOgject(attach);
  });
}

void ActionInterface::AddPosToMove(const Creature& gameObject, float x, float y, float z, bool bTellServer,
                                   bool isMove) {
  const Weak<CreatureObject> key = &*gameObject;
  m_ObjMovePath[key].emplace_back(x, y, z);
  if (!isMove) return;
  // The line above has made sure that the entry exists. Taking it out before the walk starts means
  // that later points begin a new path. Three calls with `isMove` false, false and true walk three
  // points, and only the last call's `bTellServer` counts.
  const std::vector<Vector3> points = std::move(m_ObjMovePath.extract(key).mapped());
  MoveFromPath(gameObject, points, static_cast<int>(points.size()), false, 0, bTellServer);
}

void ActionInterface::NoMove(const Creature& gameObject, float beginTime, float duration,
                             const std::string& animationName, bool isPlayDamage) {
  // Compares the whole duration with the time already gone. With a begin of 10 and a duration of
  // 2, a call at 11 still holds the creature, while one at 12.5 returns, since 2 <= 2.5.
  if (duration <= Engine::Time::time() - beginTime) return;
  Offer<NoMoveAction>(gameObject, [&](NoMoveAction& hold) {
    hold.SetData(beginTime, duration, animationName, isPlayDamage);
    // Asked before the offer, while the skill is still the current action; afterwards the hold may
    // have taken its place.
    hold.m_isPlaySkillAnimation = static_cast<bool>(Doing<SkillAction>(gameObject));
  });
}

void ActionInterface::JumpTo(const Creature& gameObject, const Vector3& toPos, float time, float g,
                             const JumpActionEndCallBack& endcall, const Any& endFunParam,
                             const JumpAction::ClipNames& actionNames, double nPreEndTime,
                             const JumpActionPreEndCallBack& preendcall, const JumpActionCurActionCallBack& jumaction) {
  Offer<JumpAction>(gameObject, [&](JumpAction& jump) {
    jump.SetData(toPos, time, g, actionNames, nPreEndTime);
    jump.SetEndCallBack(endcall, endFunParam, preendcall, jumaction);
  });
}

void ActionInterface::JumpToSegments(const Creature& gameObject, const Ref<List<JumpAction::SegmentInfo>>& segments,
                                     const JumpAction::ClipNames& actionNames, const JumpActionEndCallBack& endcall,
                                     const JumpActionPreEndCallBack& preendcall,
                                     const JumpActionCurActionCallBack& jumaction) {
  if (!segments || segments->empty()) return;
  Offer<JumpAction>(gameObject, [&](JumpAction& jump) {
    jump.SetSegmentData(segments, actionNames);
    jump.SetEndCallBack(endcall, {}, preendcall, jumaction);
  });
}

void ActionInterface::SlipTo(const Creature& gameObject, const Vector3& vStartPos, const Vector3& vToPos,
                             const Vector3& vOnGroundPos, float fJumpTime, float fSlipTime, float groundTime,
                             int speedType, float uniformSpeed, float acceleration, float maxSpeed,
                             int iSlipSpeedCurveID, const Ref<Engine::Node>& hook, const std::string& sparkRes,
                             const std::string& windRes, const std::string& landRes, bool isVerify, int slipId) {
  Offer<SlipAction>(gameObject, [&](SlipAction& slide) {
    slide.SetData(vStartPos, vToPos, vOnGroundPos, fJumpTime, fSlipTime, groundTime, speedType, uniformSpeed,
                  acceleration, maxSpeed, iSlipSpeedCurveID);
    slide.SetRes(hook, sparkRes, windRes, landRes);
    // `SetData` doesn't take these two, so they are set as fields before the action is offered.
    slide.IsVerify = isVerify;
    slide.SlipID = slipId;
  });
}

void ActionInterface::Die(const Creature& gameObject, const Vector3&) { Offer<DieAction>(gameObject); }

void ActionInterface::Revive(const Creature& gameObject) {
  // `IsDie` is also false without a creature, which keeps `Offer` from throwing here.
  if (IsDie(gameObject)) Offer<ReviveAction>(gameObject);
}

void ActionInterface::OnDamage(const Creature& gameObject, const Vector3& vPos, bool isLocal, float tick,
                               float tickOffset, float layTick, float yAngleOffset, float fHeight, uint8_t moveType,
                               bool) {
  if (!IsFinite(vPos) || !std::isfinite(tick)) return;
  const auto alongGround = [&](DamageAction& move) { move.SetData(isLocal, vPos, tick); };
  // A number such as 7 is still a valid value of the enum, as its underlying type is fixed; it
  // matches no case and nothing is offered.
  switch (static_cast<DamageMove>(moveType)) {
    case DamageMove::BeatBack:
      Offer<DamageBeatBackAction>(gameObject, alongGround);
      break;
    case DamageMove::Fly:
      // One test covers all three: a NaN or an infinity in any term leaves the sum not finite.
      // Only this case uses the two extra times, so the other moves don't check them.
      if (!std::isfinite(tick + tickOffset + layTick)) break;
      Offer<DamageFlyAction>(gameObject, [&](DamageFlyAction& fly) {
        fly.SetData(isLocal, vPos, tick, tickOffset, layTick, yAngleOffset, fHeight, false);
      });
      break;
    case DamageMove::Converge:
      Offer<DamageConvergeAction>(gameObject, alongGround);
      break;
    case DamageMove::Jump:
      // Becomes an ordinary `JumpAction` with `tick` as its duration and no callbacks, which is
      // why `IsOnEventMove` looks for jumps separately.
      JumpTo(gameObject, vPos, tick, kGravity, nullptr, {}, nullptr, 0.0, nullptr, nullptr);
      break;
  }
}

void ActionInterface::ReleaseSkill(const Creature& releaser, int iSkillID, int iShowID, const Creature& target,
                                   Vector3 vTargetPos, bool bIsVerify, bool bIsFindPath, bool bIsPlayEffect) {
  const Ref<SkillScriptData> script = SkillScript::Instance().GetScriptData(iShowID);
  if (!releaser || !script) return;
  const Ref<IObjectAction> waiting = releaser->GetWaitAction();
  // A verified skill gives way to a waiting action of another kind, but not to a waiting skill.
  // Unverified skills skip this test.
  if (bIsVerify && waiting && !Cast<SkillAction>(waiting)) return;

  // The distance is judged only when both flags are set. A verified skill without `bIsFindPath` is
  // therefore offered at once, even from out of range.
  if (bIsVerify && bIsFindPath && !SkillUtil::JudgeAttackDistance(releaser, script, target, vTargetPos)) {
    Offer<MoveAttackAction>(releaser, [&](MoveAttackAction& walk) {
      walk.SetData(iSkillID, script, target, vTargetPos, true, true, bIsPlayEffect);
    });
  } else {
    Offer<SkillAction>(releaser, [&](SkillAction& skill) {
      skill.SetData(iSkillID, script, target, vTargetPos, bIsVerify, bIsPlayEffect);
    });
  }
}

void ActionInterface::SetSkillSoundVolume(float volume) { SkillCmd::SkillCmdDataSound::set_SoundVolume(volume); }

void ActionInterface::CameraShake(float offsetX, float offsetY, float offsetZ, float ContinueTime) {
  CameraShakeController::Instance().SetData(offsetX, offsetY, offsetZ, ContinueTime);
}

// Goes by the current action, not by health, so it turns false as soon as another action replaces
// the `DieAction`.
bool ActionInterface::IsDie(const Creature& gameObject) const { return Doing<DieAction>(gameObject) != nullptr; }

bool ActionInterface::IsOnDamageMove(const Creature& gameObject) const {
  return Doing<DamageAction>(gameObject) != nullptr;
}

bool ActionInterface::IsOnEventMove(const Creature& gameObject, Vector3& moveEndPos) const {
  if (const auto damage = Doing<DamageAction>(gameObject)) {
    moveEndPos = damage->ToPos();
  } else if (const auto jump = Doing<JumpAction>(gameObject)) {
    moveEndPos = jump->ToPos();
  } else if (const auto slide = Doing<SlipAction>(gameObject)) {
    moveEndPos = slide->OnGroundPos();
  } else {
    // The output is written on every path. Zero can also be a real destination, so callers must go
    // by the result.
    moveEndPos = Vector3::zero;
    return false;
  }
  return true;
}

void ActionInterface::OnObjectRelease(const Any& value, const Any&) {
  // Erasing a creature that has no collected points does nothing.
  if (!m_ObjMovePath.empty()) m_ObjMovePath.erase(value.AsObject<CreatureObject>());
}

}  // namespace RoleAction
