#pragma once

// The commands that steer a skill and its caster. Unless it says otherwise, each acts once, when it is due.

#include "action/skill/skill_cmd_base.h"
#include "base/math/vector.h"

namespace SkillCmd {

/// Shuts the cancel window. This and the next three act only in a verified skill.
class SkillCmdDisableCancel final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdEnableCancel final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdEnableJoin final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdDisableJoin final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdFaceToTarget final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

/// Works out its end point when the skill starts, and dashes there when it is due.
class SkillCmdRush final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
  void SetData(const Ref<SkillAction>& action, const Ref<SkillCmdDataBase>& data) override;
  /// A dash that was cut short leaves its owner as far as it had come.
  void Recovery() override;

 private:
  Vector3 EndPoint() const;

  Lease<CreatureObject> m_dasher;  ///< once it has set off
  Vector3 m_startPos;
  Vector3 m_endPos;
};

class SkillCmdCanApproach final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdDontApproach final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

/// Until it is due, it stops any walk that an earlier one allowed.
class SkillCmdCanMove final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdDontMove final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

/// Only keeps the skill running until it is due.
class SkillCmdComplete final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

/// The wind-up, for a skill that needs one. The server is told when it is over.
class SkillCmdPreAnimation final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
  void Recovery() override;

 private:
  bool m_bPlayedAni = false;
};

}  // namespace SkillCmd
