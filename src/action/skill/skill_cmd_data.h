#pragma once

// The parameters of one command line, read once and shared by every cast. Times are in seconds; docs/skills.md says
// what each value means.

#include <string>
#include <vector>

#include "action/skill/skill_types.h"
#include "base/ref.h"
#include "engine/animation/animation_clip.h"

namespace SkillCmd {

/// Also the whole record of the commands that have no class of their own.
class SkillCmdDataBase : public Object {
 public:
  /// A record of the code's class. A parameter that is missing or malformed reads as empty, 0 or false.
  static Ref<SkillCmdDataBase> GetCmdDataBase(ESkillExecuteFuncType codeType, const std::vector<std::string>& param);

  std::vector<std::string> textParams;
  /// After the skill's start.
  float fExcuteTime = 0.f;
};

class SkillCmdDataSound final : public SkillCmdDataBase {
 public:
  /// Of all skill sounds. At 0 they are not played.
  PROPERTY static float SoundVolume() { return m_fSoundVolume; }
  static void set_SoundVolume(float volume) { m_fSoundVolume = volume; }

  std::string sSoundName;
  float Duration = 0.f;

 private:
  static inline float m_fSoundVolume = 0.5f;
};

struct SkillCmdDataAnimation final : SkillCmdDataBase {
  std::string sAnimName;
  Engine::WrapMode WrapMode = Engine::WrapMode::Loop;
  float fadeTime = 0.f;
};

struct SkillCmdDataAnimationSpeed final : SkillCmdDataBase {
  float fDuringTime = 0.f;
  float fSpeed = 0.f;
  float fAspeed = 0.f;
  int curveID = 0;
};

struct SkillCmdDataEffect final : SkillCmdDataBase {
  std::string sEffectName;
  std::string iMountID;
  float fDuration = 0.f;
  int fPositionType = 0;
  float fFollowTime = 0.f;
};

struct SkillCmdDataFilter final : SkillCmdDataBase {
  int iFilterColor = 0;  ///< the bits of 0xAARRGGBB
  float fFilterDuration = 0.f;
  float fFilterPower = 0.f;
  float fFilterIntensity = 0.f;
};

struct SkillCmdDataCameraShake final : SkillCmdDataBase {
  float OffsetX = 0.f;
  float OffsetY = 0.f;
  float OffsetZ = 0.f;
};

struct SkillCmdDataAmmo final : SkillCmdDataBase {
  float fSpeed = 0.f;
  float fASpeed = 0.f;
  std::string sEffectName;
  std::string sStartMountID;
  std::string sHitEffectName;
  std::string sHitMountID;
  bool bFixedDirection = false;
  bool bFollowTarget = false;
  float fAngle = 0.f;
  float fDistance = 0.f;
};

struct SkillCmdDataRush final : SkillCmdDataBase {
  float fRate = 0.f;
  float fOffset = 0.f;
  float fDuration = 0.f;
};

struct SkillCmdDataCanApproach final : SkillCmdDataBase {
  float fApproachSpeed = 0.f;
};

struct SkillCmdDataCanMove final : SkillCmdDataBase {
  float fSpeed = 0.f;
};

struct SkillCmdDataPreAnimation final : SkillCmdDataBase {
  std::string sAnimName;
  Engine::WrapMode WrapMode = Engine::WrapMode::Loop;
  float fDuration = 0.f;
};

struct SkillCmdDataEnableJoin final : SkillCmdDataBase {
  int iEnableJoinShowID = -1;
};

struct SkillCmdDataDisableJoin final : SkillCmdDataBase {
  int iDisableJoinShowID = -1;
};

struct SkillCmdDataRandomEffect final : SkillCmdDataBase {
  float fEndTime = 0.f;
  std::string sEffectPath;
  float fDuration = 0.f;
  int iPlayNum = 0;
  int iRangeType = 0;   ///< 0 is a sector, any other a rectangle
  float fParam1 = 0.f;  ///< the outer radius, or the length
  float fParam2 = 0.f;  ///< the angle, or the width
  float fParam3 = 0.f;  ///< the inner radius
  float fOffest = 0.f;
};

}  // namespace SkillCmd

namespace Skill {

/// One hit. The client uses the effect's four values; the rest is for scripts.
struct SkillCmdDataHappenDamage final : SkillCmd::SkillCmdDataBase {
  static Ref<SkillCmdDataHappenDamage> GetData(const std::vector<std::string>& param);

  std::string animationName;
  std::string effectName;
  std::string mountPointID;
  float fDuration = 0.f;
  int forwardType = 0;
  int iFilterColor = 0;
  float fFilterDuration = 0.f;
  float fFilterPower = 0.f;
  float fFilterIntensity = 0.f;
  float fRate = 0.f;
  int iHarmShape = 0;
  float fOffset = 0.f;
  float fHarmRadius = 0.f;
  float fHarmAngle = 0.f;
  float fHarmRectLength = 0.f;
  float fHarmRectWidth = 0.f;
};

}  // namespace Skill

using Skill::SkillCmdDataHappenDamage;
using SkillCmd::SkillCmdDataBase;
