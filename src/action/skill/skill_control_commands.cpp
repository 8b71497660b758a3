/*
 * Carries out the commands that steer a skill: cancel and join windows, facing, dashing,
 * approaching, walking and the animation before the skill. Most of them wait until they are due,
 * make one change to a component of the skill and finish; the component then does the work of the
 * following frames. The dash and the early animation also keep state of their own, which their
 * `Recovery` has to deal with before the command is reused.
 */
#include "action/skill/skill_control_commands.h"

#include "action/core/rotate_controller.h"
#include "action/internal/helpers.h"
#include "action/skill/skill_action.h"
#include "action/skill/skill_script_data.h"
#include "engine/scene/time.h"
#include "logic/object/creature_object.h"

namespace SkillCmd {

using namespace SkillComponents;
using Code = ESkillExecuteFuncType;
using Engine::Time;

ESkillExecuteFuncType SkillCmdDisableCancel::GetCmdType() const { return Code::DisableCancel; }
ESkillExecuteFuncType SkillCmdEnableCancel::GetCmdType() const { return Code::EnableCancel; }
ESkillExecuteFuncType SkillCmdEnableJoin::GetCmdType() const { return Code::EnableJoin; }
ESkillExecuteFuncType SkillCmdDisableJoin::GetCmdType() const { return Code::DisableJoin; }
ESkillExecuteFuncType SkillCmdFaceToTarget::GetCmdType() const { return Code::FaceToTarget; }
ESkillExecuteFuncType SkillCmdRush::GetCmdType() const { return Code::Rush; }
ESkillExecuteFuncType SkillCmdCanApproach::GetCmdType() const { return Code::CanApproach; }
ESkillExecuteFuncType SkillCmdDontApproach::GetCmdType() const { return Code::DontApproach; }
ESkillExecuteFuncType SkillCmdCanMove::GetCmdType() const { return Code::CanMove; }
ESkillExecuteFuncType SkillCmdDontMove::GetCmdType() const { return Code::DontMove; }
ESkillExecuteFuncType SkillCmdComplete::GetCmdType() const { return Code::Complete; }
ESkillExecuteFuncType SkillCmdPreAnimation::GetCmdType() const { return Code::PreAnimation; }

bool SkillCmdDisableCancel::Run() {
  // One test covers two cases. In an unverified skill the answer is false, so the command is
  // finished at once without effect; in a verified one it is true until the command is due. The
  // next three commands work the same way.
  if (!m_bIsVerify || IsWaiting()) return m_bIsVerify;
  m_Action->GetCmdComp<SkillCompInterrupt>()->DisableCancel = false;
  return false;
}

bool SkillCmdEnableCancel::Run() {
  if (!m_bIsVerify || IsWaiting()) return m_bIsVerify;
  m_Action->GetCmdComp<SkillCompInterrupt>()->DisableCancel = true;
  return false;
}

bool SkillCmdEnableJoin::Run() {
  if (!m_bIsVerify || IsWaiting()) return m_bIsVerify;
  m_Action->GetCmdComp<SkillCompJoin>()->AddJoinShowID(Data<SkillCmdDataEnableJoin>()->iEnableJoinShowID);
  return false;
}

bool SkillCmdDisableJoin::Run() {
  if (!m_bIsVerify || IsWaiting()) return m_bIsVerify;
  m_Action->GetCmdComp<SkillCompJoin>()->RemoveJoinShowID(Data<SkillCmdDataDisableJoin>()->iDisableJoinShowID);
  return false;
}

bool SkillCmdFaceToTarget::Run() {
  if (IsWaiting()) return true;
  const Ref<CreatureObject> owner = Owner();
  // The direction is taken when the command is due, so it follows what the target and the owner
  // did during the wait.
  RotateController::Instance().SetObjectForward(owner, m_Action->GetTargetPosition() - owner->GetPosition(), false);
  return false;
}

void SkillCmdRush::SetData(const Ref<SkillAction>& action, const Ref<SkillCmdDataBase>& data) {
  // Has to come first, because `EndPoint` reads the skill and the record that it stores.
  SkillCmdBase::SetData(action, data);
  // The end point is fixed at the start of the cast, while the start point is read only when the
  // dash begins. Movement during the wait therefore changes the way but not the goal.
  m_endPos = EndPoint();
  action->ReSetTargetByCompType(ESkillCompType::Rush, m_endPos);
}

bool SkillCmdRush::Run() {
  if (IsWaiting()) return true;
  const Ref<CreatureObject> owner = Owner();
  m_startPos = owner->GetPosition();
  m_Action->GetCmdComp<SkillCompRush>()->SetData(owner, Data<SkillCmdDataRush>()->fDuration, m_startPos, m_endPos);
  // Marks that the dash has really begun. `Recovery` leaves the owner where it is if this was
  // never set.
  m_dasher = owner;
  return false;
}

void SkillCmdRush::Recovery() {
  const Ref<CreatureObject> dasher = RoleAction::Living(std::exchange(m_dasher, nullptr));
  if (dasher && dasher->GetPosition() != m_endPos) {
    // A skill may be given back in the middle of a dash, so the owner is put where the clock says
    // it should be. Given back 0.1 seconds after the due time of a 0.4 second dash, it is placed a
    // quarter of the way along; after the full time, at the end.
    const float progress = SkillCompRush::Progress(Time::time() - DueTime(), Data<SkillCmdDataRush>()->fDuration);
    dasher->SetPosition(RoleAction::OnGround(Vector3::Lerp(m_startPos, m_endPos, progress)));
  }
  // Comes last, since the due time and the duration above are still needed from this cast.
  SkillCmdBase::Recovery();
}

Vector3 SkillCmdRush::EndPoint() const {
  const auto data = Data<SkillCmdDataRush>();
  const Vector3 from = Owner()->GetPosition();
  const Vector3 target = m_Action->GetTargetPosition();
  const Vector3 way = target - from;
  // A rate other than 0 wins over the offset. With the target 10 away, a rate of 0.5 ends the dash
  // after 5. With a rate of 0, an offset of 2 ends it at 12, one of -3 at 7, and one of -20 is
  // limited to -10, which is the owner's own position.
  if (data->fRate != 0.f) return from + way * data->fRate;
  return target + way.normalized() * std::max(data->fOffset, -way.magnitude());  // never behind the owner
}

bool SkillCmdCanApproach::Run() {
  if (IsWaiting()) return true;
  const Ref<SkillAction> skill = m_Action.Lock();
  // The skill's own distance serves as the range. If there is no target at this moment, the
  // approach stays inactive.
  skill->GetCmdComp<SkillCompApproach>()->SetData(
      Owner(), skill->GetNowTarget(), Data<SkillCmdDataCanApproach>()->fApproachSpeed, skill->GetData()->distance);
  return false;
}

bool SkillCmdDontApproach::Run() {
  if (IsWaiting()) return true;
  m_Action->GetCmdComp<SkillCompApproach>()->SetData(nullptr, nullptr, 0.f, 0.f);
  return false;
}

bool SkillCmdCanMove::Run() {
  if (IsWaiting()) {
    // Repeated in every frame of the wait, not just once.
    m_Action->TryStopPassiveMoving();
    return true;
  }
  m_Action->GetCmdComp<SkillCompMove>()->SetData(Owner(), Data<SkillCmdDataCanMove>()->fSpeed);
  return false;
}

bool SkillCmdDontMove::Run() {
  if (IsWaiting()) return true;
  const auto move = m_Action->GetCmdComp<SkillCompMove>();
  // Stopped while the controller still has its owner. The null owner that follows makes
  // `StartMove` refuse until walking is allowed again.
  move->StopMove();
  move->SetData(nullptr, 0.f);
  return false;
}

bool SkillCmdComplete::Run() { return IsWaiting(); }

bool SkillCmdPreAnimation::Run() {
  // Tested before the wait, so a skill that does not need the animation is not held up by it. If
  // the flag is cleared later, the command ends without calling `PreAnimationCmdEnd`.
  if (!m_Action->m_needPreAni) return false;
  if (IsWaiting()) return true;
  const auto data = Data<SkillCmdDataPreAnimation>();
  // `Run` comes back here each frame until the duration is over, and the flag lets the animation
  // start only once.
  if (!std::exchange(m_bPlayedAni, true)) Owner()->PlayAnimation(data->sAnimName, 0.1f, data->WrapMode, true);
  // The duration counts from the due time: due after 0.2 seconds with a duration of 1, the command
  // ends 1.2 seconds after its start.
  if (Time::time() < DueTime() + data->fDuration) return true;
  m_Action->PreAnimationCmdEnd();
  return false;
}

void SkillCmdPreAnimation::Recovery() {
  SkillCmdBase::Recovery();
  // Without this, a reused command would skip the animation in its next cast.
  m_bPlayedAni = false;
}

}  // namespace SkillCmd
