#pragma once

namespace Skill {

/// Every kind but `None`, which is a point on the ground, aims at a creature.
enum class ESkillTargetType { None, Self, Enemy, Friend, LockOrNone, Count };

/// The server's view. Only `TargetAround` matters here: random effects then fall around the target.
enum class SkillServerTargetType {
  None,
  SelfAround,
  TargetAround,
  MouseAround,
  Master,
  LinearAttack,
  Lightning,
  Bomb,
  Ring,
  SpellcasterAround,
  Count,
};

/// The commands of a skill. Skill texts use these names, or their numbers; see docs/skills.md.
enum class ESkillExecuteFuncType {
  DisableCancel = 0,
  EnableCancel = 1,
  FaceToTarget = 2,
  PlaySound = 3,
  PlayAnimation = 4,
  AnimationSpeedChange = 5,
  PlayEffect = 6,
  PlayS2CEffect = 7,
  PlayFilter = 8,
  CameraShake = 9,
  PlayAmmo = 10,
  Rush = 11,
  CanApproach = 12,
  DontApproach = 13,
  CanMove = 14,
  DontMove = 15,
  HappenDamage = 16,
  DamageBeatBack = 17,
  DamageFly = 18,
  DamageConverge = 19,
  Complete = 20,
  PreAnimation = 21,
  EnableJoin = 22,
  DisableJoin = 23,
  RandomEffect = 24,
  Count = 25,
};

inline constexpr int kCommandKinds = static_cast<int>(ESkillExecuteFuncType::Count);

}  // namespace Skill

using Skill::ESkillExecuteFuncType;
using Skill::ESkillTargetType;
using Skill::SkillServerTargetType;
