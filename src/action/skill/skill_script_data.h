#pragma once

#include "action/skill/skill_cmd_data.h"
#include "base/list.h"

namespace Skill {

/// One skill: its header, and its command lines, which are parsed when they are first needed.
class SkillScriptData final : public Object {
 public:
  /// Parses `rawData` anew. A bad line throws `FormatError`, and leaves the record as it was.
  static void TextToData(SkillScriptData& value, bool bTimerOrder);
  /// Sorts the commands from `left` to `right` inclusive by their time.
  static void QuickSort(SkillScriptData& value, int left, int right);
  /// The parsed commands as lines, with every "0" left empty. Throws unless it is parsed.
  static std::string DataToText(const SkillScriptData& value);

  /// Whether it has a `Rush` command. False when it cannot be parsed.
  bool IsRushData();

  /// Parses and sorts it, unless it is parsed.
  NATIVE void EnsureParsed();
  NATIVE bool IsAimedAtCreature() const { return targetType != ESkillTargetType::None; }

  int showID = 0;
  std::string annot;
  std::string rawData;
  /// Its range; a negative one has no limit.
  float distance = 0.f;
  ESkillTargetType targetType = ESkillTargetType::None;
  SkillServerTargetType serverType = SkillServerTargetType::None;
  /// Unless it is 0, a point that is too far is pulled into range.
  int isDirectRelease = 0;
  /// For scripts.
  int isJumpRelease = 0;

  /// Two parallel lists, absent until it is parsed.
  Ref<List<ESkillExecuteFuncType>> funcCodes;
  Ref<List<Ref<SkillCmdDataBase>>> paramList;
  /// Of the last `PreAnimation` line, if there is one.
  Ref<List<std::string>> preAnimationParamList;
};

}  // namespace Skill

using Skill::SkillScriptData;
