#pragma once

// The commands that are seen and heard. Unless it says otherwise, each acts once, when it is due.

#include "action/skill/skill_cmd_base.h"
#include "base/math/vector.h"
#include "logic/message/subscriptions.h"

namespace Effect {
class EffectObject;
}

namespace SkillCmd {

class SkillCmdAnimation final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdAnimationSpeed final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdSound final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

/// Flashes the owner.
class SkillCmdFilter final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

/// Only in a verified skill.
class SkillCmdCameraShake final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

class SkillCmdAmmo final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
};

/// Its effect plays on after the skill. It is cut loose from its mount point when its follow time is over, or when a
/// script posts "skillRushEnd" on the owner, provided that the skill is still running then.
class SkillCmdEffect final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
  void SetData(const Ref<SkillAction>& action, const Ref<SkillCmdDataBase>& data) override;
  void Recovery() override;
  NATIVE void Linger() override;
  /// Releases its effect.
  void ClearEffect();

 private:
  void Play();
  void Detach();
  void OnSkillRushEnd(const Any& value, const Any& attachParam);

  Lease<Effect::EffectObject> effectObject;
  Subscriptions m_OnSkillRushEnd;
  float m_followEndTime = 0.f;
};

/// Scatters effects over an area and a span of time. A wind-up does not delay them.
class SkillCmdRandomEffect final : public SkillCmdBase {
 public:
  ESkillExecuteFuncType GetCmdType() const override;
  bool Run() override;
  void SetData(const Ref<SkillAction>& action, const Ref<SkillCmdDataBase>& data) override;
  void Recovery() override;

 private:
  void PlayOne();
  Vector3 DrawPosition() const;

  std::vector<float> l_play_time;
};

}  // namespace SkillCmd
