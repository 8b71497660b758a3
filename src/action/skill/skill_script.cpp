/*
 * Reads skill records from text into a store keyed by show id, writes them back, and answers
 * queries about one skill. A record is a header line of tab-separated columns followed by command
 * lines; loading parses the header alone, and the queries that need commands call EnsureParsed
 * first. m_lock guards the store's map, and is held for merging, copying and lookup but not while
 * text is being read.
 */
#include "action/skill/skill_script.h"

#include "action/internal/helpers.h"
#include "action/internal/skill_text.h"
#include "base/scope_exit.h"

namespace Skill {
namespace {

constexpr std::string_view kRecordEnd = "###\r\n";

/// The header's columns. The others are for the game's tools.
enum Column : size_t { kShowId = 0, kNote = 1, kDistance = 2, kTargetType = 3, kServerType = 7, kDirectRelease = 9 };

/// Nothing for a header of one field.
Ref<SkillScriptData> ReadHeader(std::string_view header) {
  const std::vector<std::string> fields = Text::Split(header, '\t');
  // An empty piece, such as one after the last record's end mark, has fewer than two fields and is
  // skipped here without an error.
  if (fields.size() <= kNote) return nullptr;
  const auto script = New<SkillScriptData>();
  try {
    script->showID = Text::Parse<int32_t>(fields[kShowId]);
    script->annot = fields[kNote];
    // Columns past the note are optional; a shorter header keeps the defaults of the fields it
    // lacks.
    if (fields.size() > kDistance) script->distance = Text::Parse<float>(fields[kDistance]);
    if (fields.size() > kTargetType) script->targetType = ReadEnum<ESkillTargetType>(fields[kTargetType]);
    if (fields.size() > kServerType) script->serverType = ReadEnum<SkillServerTargetType>(fields[kServerType]);
    if (fields.size() > kDirectRelease) script->isDirectRelease = Text::Parse<int32_t>(fields[kDirectRelease]);
  } catch (const FormatError& error) {
    throw FormatError("skill header \"{}\": {}", header, error.what());
  }
  return script;
}

void ReadRecords(std::string_view text, SkillScript::Table::Map& records) {
  for (const std::string_view record : Text::Split(Text::StripByteOrderMark(text), kRecordEnd)) {
    const size_t headerEnd = record.find(kLineEnd);
    const Ref<SkillScriptData> script = ReadHeader(record.substr(0, headerEnd));
    if (!script) continue;
    // Without a line end the whole piece was the header, and rawData stays empty.
    if (headerEnd != record.npos) script->rawData = record.substr(headerEnd + kLineEnd.size());
    records.insert_or_assign(script->showID, script);
  }
}

std::string WriteRecord(const SkillScriptData& script) {
  std::string header = fmt::format("{}\t{}\t{}\t{}", script.showID, script.annot,
                                   RoleAction::ShortFloatText(script.distance), EnumName(script.targetType));
  // The four tabs lead from column 3 to column 7, and the two after it to column 9, matching the
  // indices that ReadHeader uses. When both values are at their defaults the columns are left out,
  // and reading restores the same defaults.
  if (script.serverType != SkillServerTargetType::None || script.isDirectRelease != 0) {
    header += fmt::format("\t\t\t\t{}\t\t{}", EnumName(script.serverType), script.isDirectRelease);
  }
  // Trailing line ends are stripped and one is written back, so repeated reading and writing does
  // not make the text grow.
  std::string_view commands = script.rawData;
  while (commands.ends_with(kLineEnd)) commands.remove_suffix(kLineEnd.size());
  return fmt::format("{}{}{}{}{}", header, kLineEnd, commands, kLineEnd, kRecordEnd);
}

/// Which of the command's parameters names its effect.
std::optional<size_t> EffectParameter(ESkillExecuteFuncType code) {
  // Indices count from 0. Hit commands fall to the default, which keeps their effects out of
  // GetSkillEffectPath.
  switch (code) {
    case ESkillExecuteFuncType::PlayEffect:
    case ESkillExecuteFuncType::PlayS2CEffect:
      return 1;
    case ESkillExecuteFuncType::RandomEffect:
      return 2;
    case ESkillExecuteFuncType::PlayAmmo:
      return 3;
    default:
      return {};
  }
}

}  // namespace

std::vector<int> SkillScript::ScriptParamCount() { return {kParamCounts.begin(), kParamCounts.end()}; }

void SkillScript::LoadData(const std::string& infoText) { LoadScriptData(infoText, nullptr); }

Ref<SkillScript::Table> SkillScript::LoadScriptData(const std::string& infoText, const Ref<Table>& ScriptDataDic) {
  if (ScriptDataDic) {
    // This path neither locks nor touches the store. If a header is bad, the caller's table is
    // left with the records before it.
    ScriptDataDic->Clear();
    ReadRecords(infoText, ScriptDataDic->items());
    return ScriptDataDic;
  }
  const auto table = New<Table>();
  {
    // The guard also runs when ReadRecords throws, which is how the records before a bad header
    // reach the store. The inner scope must end before the lock below is taken, since Publish
    // locks the same non-recursive mutex.
    const ScopeExit publish([&] { Publish(table->items()); });
    ReadRecords(infoText, table->items());
  }
  const std::scoped_lock lock(m_lock);
  // The result is the whole store, with the records of earlier loads, and not just those of this
  // text. The map is copied, but its scripts are shared with the store.
  table->items() = m_ScriptDataDic;
  return table;
}

std::string SkillScript::GetScriptText(const Ref<Table>& data) const {
  std::string text;
  for (const auto& [showId, script] : data->items()) text += WriteRecord(*script);
  return text;
}

Ref<SkillScriptData> SkillScript::GetScriptData(int iScriptID) const {
  const std::scoped_lock lock(m_lock);
  const auto found = m_ScriptDataDic.find(iScriptID);
  return found == m_ScriptDataDic.end() ? nullptr : found->second;
}

std::vector<std::string> SkillScript::GetSkillEffectPath(int iScriptID) const {
  const Ref<SkillScriptData> script = GetScriptData(iScriptID);
  if (!script) return {};
  script->EnsureParsed();
  std::vector<std::string> paths;
  for (int i = 0; i < script->funcCodes->Count(); ++i) {
    if (const auto index = EffectParameter(script->funcCodes->At(i))) {
      // Paths follow the order of the commands, and one that is used twice appears twice.
      paths.emplace_back(Parameters(script->paramList->At(i)->textParams).Word(*index));
    }
  }
  return paths;
}

Ref<List<Ref<SkillCmdDataHappenDamage>>> SkillScript::GetHappenDamageData(int iScriptID) const {
  const Ref<SkillScriptData> script = GetScriptData(iScriptID);
  if (!script) return nullptr;
  script->EnsureParsed();
  const auto hits = New<List<Ref<SkillCmdDataHappenDamage>>>();
  for (const Ref<SkillCmdDataBase>& record : *script->paramList) {
    if (const auto hit = Cast<SkillCmdDataHappenDamage>(record)) hits->Add(hit);
  }
  return hits;
}

void SkillScript::Publish(const Table::Map& records) {
  const std::scoped_lock lock(m_lock);
  for (const auto& [showId, script] : records) m_ScriptDataDic.insert_or_assign(showId, script);
}

}  // namespace Skill
