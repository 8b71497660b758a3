#include "action/core/no_move_action.h"

#include "action/core/simple_actions.h"
#include "action/internal/helpers.h"
#include "action/skill/skill_action.h"
#include "engine/scene/time.h"
#include "logic/animation/animation_name.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {
namespace {

constexpr float kFlinchTime = 0.2f;

}  // namespace

void NoMoveAction::Begin() {
  if (!m_aniName.empty()) {
    m_Owner->PlayAnimation(std::string(m_aniName), 0.1f, Engine::WrapMode::Loop, false);
  } else if (!m_isPlaySkillAnimation) {
    SetAnimationSpeed(m_Owner.Lock(), 0.f);
  }
}

bool NoMoveAction::Run() {
  const float passed = Engine::Time::time() - m_fBeginTime;
  if (std::exchange(m_isWaitFarceEnd, false) || !(passed <= m_duration)) return false;

  if (std::exchange(m_isPlaySkillAnimation, false) && m_aniName.empty()) {
    m_PlaySkillToIdelTime = passed;
    m_Owner->PlayAnimation(EAnimationName::Injured2, kFlinchTime, Engine::WrapMode::Once, false);
  }
  if (m_PlaySkillToIdelTime && passed - *m_PlaySkillToIdelTime >= kFlinchTime) {
    m_PlaySkillToIdelTime.reset();
    SetAnimationSpeed(m_Owner.Lock(), 0.f);
  }
  return true;
}

void NoMoveAction::End() {
  Thaw();
  PlayStand();
}

void NoMoveAction::Recover() {
  CreatureAction::Recover();
  SetData(0.f, 0.f, "", false);
  m_isWaitFarceEnd = m_isPlaySkillAnimation = false;
  m_PlaySkillToIdelTime.reset();
}

EActionCancelType NoMoveAction::Cancel(const Ref<IObjectAction>& newAction) {
  if (!Cast<DieAction>(newAction) && !Cast<NoMoveAction>(newAction) && !Cast<SkillAction>(newAction)) {
    return EActionCancelType::DontCancelAndNoWait;
  }
  Thaw();
  return EActionCancelType::Cancel;
}

void NoMoveAction::SetData(float beginTime, float duration, const std::string& aniName, bool isPlayDamage) {
  m_fBeginTime = beginTime;
  m_duration = duration;
  m_aniName = aniName;
  m_isPlayDamage = isPlayDamage;
}

void NoMoveAction::FroceEnd() { m_isWaitFarceEnd = true; }

void NoMoveAction::Thaw() {
  if (m_aniName.empty()) SetAnimationSpeed(m_Owner.Lock(), 1.f);
}

}  // namespace RoleAction::SubAction
