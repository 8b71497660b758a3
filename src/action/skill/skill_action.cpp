/*
 * Plays a skill by turning its script's records into pooled commands and calling each unfinished
 * one at every `Run`, followed by the components. `Begin` hands back leftovers, parses the script,
 * works out the pre-animation delay and takes the commands; `GiveBackParts` returns everything to
 * the pools. A command may replace the skill or release its owner while it runs, so the code here
 * keeps its own references and checks its position in the list again after such calls.
 */
#include "action/skill/skill_action.h"

#include "action/core/movement_action.h"
#include "action/core/no_move_action.h"
#include "action/core/simple_actions.h"
#include "action/internal/helpers.h"
#include "action/internal/skill_text.h"
#include "action/skill/skill_cd_manager.h"
#include "action/skill/skill_script_data.h"
#include "action/skill/skill_show_commands.h"
#include "core/logic_base_global.h"
#include "engine/platform/log.h"
#include "logic/message/logic_notify_data.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {

using namespace SkillComponents;
using SkillCmd::SkillCmdBase;
using SkillCmd::SkillCmdPool;

// Each slot starts with the shared placeholder, which marks a component that is not in use yet.
// `GetCmdComp` swaps in a real one on demand.
SkillAction::SkillAction() { m_Comps.fill(&SkillCompStatic::Instance()); }

void SkillAction::Begin() {
  GiveBackParts();  // a creature that is reused begins its action again
  float delay = 0.f;
  const bool started = Engine::Guarded([&] {
    GetData()->EnsureParsed();
    delay = PreAnimationDelay();
    TakeCommands(delay);
  });
  // A failure halfway through leaves some commands already taken, and they go back to the pool
  // here.
  if (!started) return GiveBackParts();
  // With a pre-animation, the message waits for `PreAnimationCmdEnd`. It is guarded apart from the
  // start, so that a failure here does not cost the skill its commands.
  if (!(delay > 0.f)) Engine::Guarded([&] { TellServerAndStartCD(); });
}

bool SkillAction::Run() {
  NoteTargetPosition();
  const bool wasCurrent = IsCurrent();
  bool active = false;
  // The size is read afresh on each pass, because a command can empty the list through
  // `GiveBackParts`.
  for (int i = 0; i < std::ssize(m_cmds); ++i) {
    if (!m_cmds[i].running) {
      if (const Ref<SkillCmdBase> done = m_cmds[i].command) done->Linger();
      continue;
    }
    active = true;
    // What a command sets off may replace the skill, or release its owner.
    if (!RunCommand(i) && wasCurrent && !IsCurrent()) return false;
  }
  // The components come first in this expression: the other way round, a running command would
  // keep them from being updated.
  return UpdateComponents() || active;
}

void SkillAction::Recover() {
  GiveBackParts();
  m_isTellServerAndStartCD = false;
  CastAction::Recover();
}

void SkillAction::Release() { Recover(); }

// The order of the tests matters. A rush skill is a `CastAction` too, so it has to be let through
// before `AnswerToCombo` can hold it back for the cancel window.
EActionCancelType SkillAction::Cancel(const Ref<IObjectAction>& newAction) {
  if (IsExactly<DieAction>(newAction) || IsExactly<NoMoveAction>(newAction)) {
    ClearEffects();
    return EActionCancelType::Cancel;
  }
  const auto skill = Cast<SkillAction>(newAction);
  if (!m_bIsVerify || (skill && skill->IsRushSkill())) {
    TryStopPassiveMoving();
    return EActionCancelType::Cancel;
  }
  if (const auto cast = Cast<CastAction>(newAction)) return AnswerToCombo(*cast);
  return IsCancelWindowOpen() && Cast<MovementAction>(newAction) ? EActionCancelType::Cancel
                                                                 : EActionCancelType::DontCancel;
}

void SkillAction::SetData(int iSkillID, const Ref<SkillScriptData>& ScriptData, const Ref<CreatureObject>& target,
                          const Vector3& vTargetPos, bool bIsVerify, bool bIsPlayEffect) {
  Aim(iSkillID, ScriptData, target, vTargetPos, bIsPlayEffect);
  m_bIsVerify = bIsVerify;
  // Noted at once, so that there is a last position even if the target is gone before the first
  // `Run`.
  NoteTargetPosition();
}

bool SkillAction::GetIsVerify() const { return m_bIsVerify; }

bool SkillAction::GetIsPlayEffect() const { return m_bIsPlayEffect && m_Owner->Visible(); }

bool SkillAction::IsRushSkill() const { return m_ScriptData && GetData()->IsRushData(); }

Vector3 SkillAction::GetTargetPosition() const {
  if (!m_ScriptData->IsAimedAtCreature() || m_vTargetPos != Vector3::zero || IsRushSkill()) return m_vTargetPos;
  if (const Ref<CreatureObject> target = GetNowTarget()) return target->GetPosition();
  return HasLostItsAim() ? m_lastTargetPos : m_vTargetPos;
}

Vector3 SkillAction::ReSetTargetByCompType(ESkillCompType type, Vector3& endPos) {
  // Without the delegate, or for another type, `endPos` and the skill's point stay as they are.
  if (type == ESkillCompType::Rush && getNearestRushPos) {
    m_vTargetPos = endPos = getNearestRushPos(endPos, m_Owner->GetPosition());
  }
  return m_vTargetPos;
}

Ref<SkillCompBase> SkillAction::GetCmdComp(ESkillCompType type) {
  CheckIndex(static_cast<int>(type), kComponentKinds);
  Ref<SkillCompBase>& slot = m_Comps[static_cast<int>(type)];
  if (slot == &SkillCompStatic::Instance()) slot = SkillCompPool::Instance().GetComponent(type);
  return slot;
}

void SkillAction::TellServerAndStartCD() {
  // The flag is set before anything is sent, so a handler that leads back here sends nothing
  // twice. An unverified skill returns before touching it.
  if (!m_bIsVerify || std::exchange(m_isTellServerAndStartCD, true)) return;
  const Ref<CreatureObject> owner = m_Owner.Lock();
  // Handling the message may release the owner or recycle this skill. What is needed afterwards is
  // therefore copied first, and the cooldown starts only if the caster is still in the world.
  const Lease<CreatureObject> caster = owner;
  const int skillId = m_iSkillID;
  const Ref<CreatureObject> target = m_ScriptData->IsAimedAtCreature() ? GetNowTarget() : nullptr;
  LogicNotifyData::Post(LogicBaseGlobal::LogicGlobalNotify(), NotifyMessage::TellServerSkill,
                        LogicNotifyData::G(skillId, owner, target, GetTargetPosition()));
  if (Living(caster)) SkillCDManager::Instance().StartCD(*owner, skillId);
}

void SkillAction::PreAnimationCmdEnd() { TellServerAndStartCD(); }

bool SkillAction::TryPassiveMoving(const std::vector<Vector3>& paths, int iPathLength, bool bTellServer) {
  return GetCmdComp<SkillCompMove>()->StartMove(paths, iPathLength, bTellServer);
}

bool SkillAction::TryPassiveMoving(const Vector3& vTargetPos, bool bFindPath, bool bTellServer) {
  return GetCmdComp<SkillCompMove>()->StartMove(vTargetPos, bFindPath, bTellServer);
}

bool SkillAction::TryStopPassiveMoving() {
  // Looks at the slot directly, since `GetCmdComp` would take a component from the pool just to
  // learn that nothing moves.
  const auto move = Cast<SkillCompMove>(m_Comps[static_cast<int>(ESkillCompType::Move)]);
  if (!move || !move->IsMove()) return false;
  move->StopMove();
  return true;
}

float SkillAction::PreAnimationDelay() const {
  if (!m_needPreAni || !m_ScriptData->preAnimationParamList) return 0.f;
  const Skill::Parameters line(m_ScriptData->preAnimationParamList->items());
  // Parameters that are missing count as 0: with 0.2 first and 0.5 fourth the delay is 0.7, and
  // with the first alone it is 0.2. A joined combo has `m_needPreAni` cleared and never gets this
  // far.
  return line.Real(0) + line.Real(3);
}

void SkillAction::TakeCommands(float delay) {
  const Ref<SkillScriptData> script = m_ScriptData;
  for (int i = 0; i < script->funcCodes->Count(); ++i) {
    const ESkillExecuteFuncType code = script->funcCodes->At(i);
    const Ref<SkillCmdDataBase> record = script->paramList->At(i);
    const Ref<SkillCmdBase> command = SkillCmdPool::Instance().GetCommand(code);
    if (!command) continue;
    // Listed before its `SetData`, so that a command whose data makes it throw is still given back
    // by `Begin`.
    m_cmds.push_back({command});
    // The pre-animation itself starts undelayed, while the others are held back by its length.
    command->m_fDelay = code == ESkillExecuteFuncType::PreAnimation ? 0.f : delay;
    command->SetData(this, record);
  }
}

/// False once the command is done.
bool SkillAction::RunCommand(int index) {
  // This reference keeps the command alive if it empties the list during its own run.
  const Ref<SkillCmdBase> command = m_cmds.at(index).command;
  bool goesOn = false;
  Engine::Guarded([&] { goesOn = command->Run(); });
  // `goesOn` stays false when the command throws, which marks it as done. The index is checked
  // again because the list may have shrunk meanwhile.
  if (index < std::ssize(m_cmds)) m_cmds[index].running = goesOn;
  return goesOn;
}

bool SkillAction::UpdateComponents() {
  bool active = false;
  for (const Ref<SkillCompBase>& slot : m_Comps) {
    // Works on a copy of the slot, since an update may end the skill and put the placeholder back.
    if (const Ref<SkillCompBase> component = slot; component && component->Update()) active = true;
  }
  return active;
}

void SkillAction::GiveBackParts() {
  for (Ref<SkillCompBase>& slot : m_Comps) {
    // Each slot is reset before its component is returned, so code that gets back here during the
    // return does not hand it over twice. The commands below follow the same rule.
    SkillCompPool::Instance().RecoveryComponent(std::exchange(slot, &SkillCompStatic::Instance()));
  }
  for (size_t i = 0; i < m_cmds.size(); ++i) {
    m_cmds[i].running = false;
    SkillCmdPool::Instance().RecoveryCommand(std::exchange(m_cmds[i].command, nullptr));
  }
  m_cmds.clear();
}

void SkillAction::ClearEffects() {
  // Finished commands stay in the list until `GiveBackParts`, so effects that outlast their
  // command are reached as well.
  for (size_t i = 0; i < m_cmds.size(); ++i) {
    if (const auto effect = Cast<SkillCmd::SkillCmdEffect>(m_cmds[i].command)) effect->ClearEffect();
  }
}

void SkillAction::NoteTargetPosition() {
  // Without a target the old value stays, and `GetTargetPosition` can fall back on it.
  if (const Ref<CreatureObject> target = GetNowTarget()) m_lastTargetPos = target->GetPosition();
}

EActionCancelType SkillAction::AnswerToCombo(CastAction& next) {
  if (!IsCancelWindowOpen()) return EActionCancelType::DontCancelAndNoWait;
  // An open window lets any cast through. Joining only decides whether the next one skips its
  // pre-animation and remembers which skill it followed.
  if (next.GetData() && GetCmdComp<SkillCompJoin>()->canJoin(next.GetData()->showID)) {
    next.m_needPreAni = false;
    next.m_joinPreShowID = m_ScriptData->showID;
  }
  return EActionCancelType::Cancel;
}

/// It is shut until a command opens it.
bool SkillAction::IsCancelWindowOpen() { return GetCmdComp<SkillCompInterrupt>()->DisableCancel; }

}  // namespace RoleAction::SubAction
