/*
 * Turns the text parameters of a command line into a typed record. `GetCmdDataBase` picks the
 * record class by code and lists its fields in the order of the text; `Make` walks that list, and
 * the overloads of `Read` convert by field type. The order of the member pointers is therefore the
 * text format: moving one shifts what the parameters mean. Parameter 0 is the time in every
 * record.
 */
#include "action/skill/skill_cmd_data.h"

#include "action/internal/skill_text.h"

namespace SkillCmd {
namespace {

using Skill::Parameters;

void Read(const Parameters& from, size_t index, float& value) { value = from.Real(index); }
void Read(const Parameters& from, size_t index, int& value) { value = from.Integer(index); }
void Read(const Parameters& from, size_t index, bool& value) { value = from.Flag(index); }
void Read(const Parameters& from, size_t index, std::string& value) { value = from.Word(index); }
// Only 1 plays once. Any other number loops, and so does a missing parameter, which reads as 0.
void Read(const Parameters& from, size_t index, Engine::WrapMode& value) {
  value = from.Integer(index) == 1 ? Engine::WrapMode::Once : Engine::WrapMode::Loop;
}

/// A `T` whose `fields` are read from the parameters that follow the time, in order.
template <class T, class... Value>
Ref<T> Make(const std::vector<std::string>& texts, Value T::*... fields) {
  const Parameters parameters(texts);
  // `T` is deduced from the member pointers, so a listed field has to be declared in the record
  // class itself. A pointer to an inherited field would name the base class instead.
  Ref<T> record = New<T>();
  record->textParams = texts;
  record->fExcuteTime = parameters.Real(0);
  // The comma fold below runs from left to right and counts up before it reads, so the first field
  // gets parameter 1. For a sound, the texts 0.5, hit and 2 give time 0.5, name hit and duration
  // 2.
  [[maybe_unused]] size_t index = 0;
  (Read(parameters, ++index, (*record).*fields), ...);
  return record;
}

}  // namespace

Ref<SkillCmdDataBase> SkillCmdDataBase::GetCmdDataBase(ESkillExecuteFuncType codeType,
                                                       const std::vector<std::string>& param) {
  using enum ESkillExecuteFuncType;
  switch (codeType) {
    case PlaySound: {
      using T = SkillCmdDataSound;
      const Ref<T> sound = Make(param, &T::sSoundName, &T::Duration);
      // A negative duration leaves here as 0.
      sound->Duration = std::max(sound->Duration, 0.f);
      return sound;
    }
    case PlayAnimation: {
      using T = SkillCmdDataAnimation;
      return Make(param, &T::sAnimName, &T::WrapMode, &T::fadeTime);
    }
    case AnimationSpeedChange: {
      using T = SkillCmdDataAnimationSpeed;
      return Make(param, &T::fDuringTime, &T::fSpeed, &T::fAspeed, &T::curveID);
    }
    case PlayEffect: {
      using T = SkillCmdDataEffect;
      return Make(param, &T::sEffectName, &T::iMountID, &T::fDuration, &T::fPositionType, &T::fFollowTime);
    }
    case PlayFilter: {
      using T = SkillCmdDataFilter;
      return Make(param, &T::iFilterColor, &T::fFilterDuration, &T::fFilterPower, &T::fFilterIntensity);
    }
    case CameraShake: {
      using T = SkillCmdDataCameraShake;
      return Make(param, &T::OffsetX, &T::OffsetY, &T::OffsetZ);
    }
    case PlayAmmo: {
      using T = SkillCmdDataAmmo;
      return Make(param, &T::fSpeed, &T::fASpeed, &T::sEffectName, &T::sStartMountID, &T::sHitEffectName,
                  &T::sHitMountID, &T::bFixedDirection, &T::bFollowTarget, &T::fAngle, &T::fDistance);
    }
    case Rush: {
      using T = SkillCmdDataRush;
      return Make(param, &T::fRate, &T::fOffset, &T::fDuration);
    }
    case PreAnimation: {
      using T = SkillCmdDataPreAnimation;
      return Make(param, &T::sAnimName, &T::WrapMode, &T::fDuration);
    }
    case RandomEffect: {
      using T = SkillCmdDataRandomEffect;
      return Make(param, &T::fEndTime, &T::sEffectPath, &T::fDuration, &T::iPlayNum, &T::iRangeType, &T::fParam1,
                  &T::fParam2, &T::fParam3, &T::fOffest);
    }
    case CanApproach:
      return Make(param, &SkillCmdDataCanApproach::fApproachSpeed);
    case CanMove:
      return Make(param, &SkillCmdDataCanMove::fSpeed);
    case EnableJoin:
      return Make(param, &SkillCmdDataEnableJoin::iEnableJoinShowID);
    case DisableJoin:
      return Make(param, &SkillCmdDataDisableJoin::iDisableJoinShowID);
    case HappenDamage:
      return SkillCmdDataHappenDamage::GetData(param);
    default:
      // With no field to deduce from, the class has to be named. The record holds just the time
      // and the raw texts, so a code without a case still gets a record and not null.
      return Make<SkillCmdDataBase>(param);
  }
}

}  // namespace SkillCmd

Ref<SkillCmdDataHappenDamage> SkillCmdDataHappenDamage::GetData(const std::vector<std::string>& param) {
  using T = SkillCmdDataHappenDamage;
  // Sixteen fields follow the time; `iHarmShape`, for example, is parameter 11. `Make` is in an
  // unnamed namespace inside `SkillCmd`, which still lets this source file reach it by that
  // qualified name.
  return SkillCmd::Make(param, &T::animationName, &T::effectName, &T::mountPointID, &T::fDuration, &T::forwardType,
                        &T::iFilterColor, &T::fFilterDuration, &T::fFilterPower, &T::fFilterIntensity, &T::fRate,
                        &T::iHarmShape, &T::fOffset, &T::fHarmRadius, &T::fHarmAngle, &T::fHarmRectLength,
                        &T::fHarmRectWidth);
}
