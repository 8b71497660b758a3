#pragma once

#include <mutex>

#include "action/skill/skill_script_data.h"
#include "base/dictionary.h"
#include "core/core_singleton.h"

namespace Skill {

/// The skills by their show id, and the reader and writer of their text (docs/skills.md).
class SkillScript final : public CoreSingleton<SkillScript> {
 public:
  using Table = Dictionary<int, Ref<SkillScriptData>>;

  /// By command code, the time included.
  PROPERTY static std::vector<int> ScriptParamCount();

  /// Adds the text's records to the store, on any thread. One with a known show id replaces the old one, which casts
  /// under way keep. A bad header throws `FormatError`; the records before it are stored.
  void LoadData(const std::string& infoText);
  /// With a table, it empties and fills that one instead, and gives it. Without, it gives a copy of the store's.
  Ref<Table> LoadScriptData(const std::string& infoText, const Ref<Table>& ScriptDataDic);
  /// The text that reads back as these records.
  std::string GetScriptText(const Ref<Table>& data) const;

  /// Nothing for an unknown id.
  Ref<SkillScriptData> GetScriptData(int iScriptID) const;
  /// The effects that it plays, but not those of its hits.
  std::vector<std::string> GetSkillEffectPath(int iScriptID) const;
  /// Nothing for an unknown id.
  Ref<List<Ref<SkillCmdDataHappenDamage>>> GetHappenDamageData(int iScriptID) const;

 private:
  friend CoreSingleton;
  SkillScript() = default;

  NATIVE void Publish(const Table::Map& records);

  mutable std::mutex m_lock;
  Table::Map m_ScriptDataDic;
};

}  // namespace Skill

using Skill::SkillScript;
