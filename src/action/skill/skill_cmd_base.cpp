/*
 * Hands out skill commands by code, clocks them and takes them back for reuse. A command's path is
 * `GetCommand`, `SetData`, `Run` once a frame while it answers true, then `RecoveryCommand`.
 * `SetData` has to come before `Run`, since the due time and the owner are found through what it
 * stores.
 */
#include "action/skill/skill_cmd_base.h"

#include "action/skill/skill_action.h"
#include "action/skill/skill_control_commands.h"
#include "action/skill/skill_show_commands.h"
#include "engine/scene/time.h"

namespace SkillCmd {
namespace {

Ref<SkillCmdBase> MakeCommand(ESkillExecuteFuncType code) {
  using enum ESkillExecuteFuncType;
  switch (code) {
    case DisableCancel:
      return New<SkillCmdDisableCancel>();
    case EnableCancel:
      return New<SkillCmdEnableCancel>();
    case EnableJoin:
      return New<SkillCmdEnableJoin>();
    case DisableJoin:
      return New<SkillCmdDisableJoin>();
    case FaceToTarget:
      return New<SkillCmdFaceToTarget>();
    case Rush:
      return New<SkillCmdRush>();
    case CanApproach:
      return New<SkillCmdCanApproach>();
    case DontApproach:
      return New<SkillCmdDontApproach>();
    case CanMove:
      return New<SkillCmdCanMove>();
    case DontMove:
      return New<SkillCmdDontMove>();
    case Complete:
      return New<SkillCmdComplete>();
    case PreAnimation:
      return New<SkillCmdPreAnimation>();
    case PlayAnimation:
      return New<SkillCmdAnimation>();
    case AnimationSpeedChange:
      return New<SkillCmdAnimationSpeed>();
    case PlaySound:
      return New<SkillCmdSound>();
    case PlayFilter:
      return New<SkillCmdFilter>();
    case CameraShake:
      return New<SkillCmdCameraShake>();
    case PlayAmmo:
      return New<SkillCmdAmmo>();
    case PlayEffect:
      return New<SkillCmdEffect>();
    case RandomEffect:
      return New<SkillCmdRandomEffect>();
    default:
      return nullptr;
  }
}

}  // namespace

void SkillCmdBase::SetData(const Ref<SkillAction>& action, const Ref<SkillCmdDataBase>& data) {
  // The delay is taken once and set back to 0, so a reused command does not inherit it. With a
  // record time of 0.5, a delay of 0.2 and a start at 10, the command is due at 10.7.
  m_fExcuteTime = data->fExcuteTime + std::exchange(m_fDelay, 0.f);
  m_fStartTime = Engine::Time::time();
  m_bIsVerify = action->GetIsVerify();
  m_Action = action;
  m_data = data;
}

bool SkillCmdBase::Run() { return IsWaiting(); }

void SkillCmdBase::Recovery() {
  m_Action = nullptr;
  m_data = nullptr;
  m_bIsVerify = false;
}

bool SkillCmdBase::IsWaiting() const { return Engine::Time::time() < DueTime(); }

Ref<CreatureObject> SkillCmdBase::Owner() const { return m_Action->GetOwner(); }

Ref<SkillCmdBase> SkillCmdPool::GetCommand(ESkillExecuteFuncType type) {
  CheckIndex(static_cast<int>(type), Skill::kCommandKinds);
  const Ref<SkillCmdBase> idle = m_idle[static_cast<int>(type)].Pop();
  // A code without a case in `MakeCommand` gives null here, so the caller has to test the result.
  return idle ? idle : MakeCommand(type);
}

void SkillCmdPool::RecoveryCommand(const Ref<SkillCmdBase>& cmd) {
  if (!cmd) return;
  // Comes before the size test, so a command that finds the stack full still lets go of its skill
  // and record.
  cmd->Recovery();
  auto& idle = m_idle.at(static_cast<int>(cmd->GetCmdType()));
  // The `Contains` test keeps a command that is given back twice from serving two casts at once.
  if (idle.size() < SimpleObjectPollGlobal::kNormalNodeCount && !idle.Contains(cmd)) idle.Push(cmd);
}

}  // namespace SkillCmd
