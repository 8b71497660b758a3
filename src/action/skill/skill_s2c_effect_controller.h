#pragma once

#include "action/skill/skill_script_data.h"
#include "base/math/vector.h"
#include "core/core_singleton.h"
#include "logic/model/running_list.h"

class LogicObjectBase;

namespace Skill {

struct NATIVE SkillS2CEffectData {
  float m_startTime = 0.f;  ///< after its group's start
  float m_duringTime = 0.f;
  std::string m_effectPath;
  Vector3 m_postion;
  Vector3 m_forward;
  bool m_isPlayed = false;
};

/// The effects of one message from the server. A group is never reused, so scripts may keep one after it has ended.
class SkillS2CEffect final : public Object {
 public:
  /// Starts now.
  NATIVE explicit SkillS2CEffect(std::vector<SkillS2CEffectData> effects);
  /// Plays those whose time has passed. True when none was left to play.
  bool update();

 private:
  std::vector<SkillS2CEffectData> m_dataList;
  float m_startTime;
};

/// Plays a skill's `PlayS2CEffect` commands at places that the server has chosen.
class SkillS2CEffectController final : public CoreSingleton<SkillS2CEffectController> {
 public:
  /// The parameters of several commands.
  using ParameterLists = List<std::vector<std::string>>;

  /// Without it, new groups are refused.
  static inline bool ShowEffect = true;

  /// Registers `Update`.
  void Init();
  void Update();

  /// Pairs the positions with the commands in the order of their times, which count from now. Gives nothing when there
  /// is no pair.
  Ref<SkillS2CEffect> AddSkillS2CEffect(const Ref<LogicObjectBase>& release, int showID,
                                        const Ref<List<Vector3>>& posList);
  /// Drops the effects that it has not played yet.
  void RemoveSkillS2CEffect(const Ref<SkillS2CEffect>& effect);

  /// Of its `PlayS2CEffect` commands, by time. Empty unless the script is parsed.
  Ref<ParameterLists> GetSortParamFromSkillScriptData(const Ref<SkillScriptData>& scData);
  /// As `SkillScriptData::QuickSort`.
  void QuickSort(const Ref<List<ESkillExecuteFuncType>>& codes, const Ref<ParameterLists>& params, int left, int right);

 private:
  friend CoreSingleton;
  SkillS2CEffectController() = default;

  RunningList<SkillS2CEffect> m_datas;
};

}  // namespace Skill

using Skill::SkillS2CEffectController;
