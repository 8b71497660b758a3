#pragma once

#include <array>

#include "action/skill/skill_cmd_data.h"
#include "core/core_singleton.h"
#include "core/memory/object_poll.h"

class CreatureObject;
namespace RoleAction::SubAction {
class SkillAction;
}

namespace SkillCmd {

/// One command of one cast. Its skill takes it from the pool at the start, runs it every frame until it is done, and
/// gives it back when the skill itself is given back.
class SkillCmdBase : public Object {
 public:
  using SkillAction = RoleAction::SubAction::SkillAction;

  /// Starts its clock.
  virtual void SetData(const Ref<SkillAction>& action, const Ref<SkillCmdDataBase>& data);
  /// True while it needs another frame. Here: until it is due.
  virtual bool Run();
  /// In every frame of its skill after it is done.
  NATIVE virtual void Linger() {}
  virtual void Recovery();
  virtual ESkillExecuteFuncType GetCmdType() const = 0;

  /// Added to its time by the next `SetData`.
  float m_fDelay = 0.f;

 protected:
  NATIVE float DueTime() const { return m_fStartTime + m_fExcuteTime; }
  NATIVE bool IsWaiting() const;
  NATIVE Ref<CreatureObject> Owner() const;
  /// Nothing when its record is of another class.
  template <class T>
  Ref<T> Data() const {
    return Cast<T>(m_data);
  }

  Weak<SkillAction> m_Action;
  float m_fStartTime = 0.f;
  /// Its skill's flag. Some kinds act only in a verified skill.
  bool m_bIsVerify = false;

 private:
  Ref<SkillCmdDataBase> m_data;
  float m_fExcuteTime = 0.f;
};

/// Keeps up to 100 idle commands of each code.
class SkillCmdPool final : public CoreSingleton<SkillCmdPool> {
 public:
  /// Nothing for the hits and the server's effects, which a skill does not run.
  Ref<SkillCmdBase> GetCommand(ESkillExecuteFuncType type);
  void RecoveryCommand(const Ref<SkillCmdBase>& cmd);

 private:
  std::array<Detail::IdleStack<SkillCmdBase>, Skill::kCommandKinds> m_idle;
};

}  // namespace SkillCmd
