/*
 * Turns a skill's raw command lines into two parallel lists, codes and records, and back into
 * text. Index i in both lists means the same command, so they are built, sorted and replaced
 * together. EnsureParsed is the lazy entry, and the presence of funcCodes is its mark that parsing
 * is done.
 */
#include "action/skill/skill_script_data.h"

#include "action/internal/skill_text.h"

namespace Skill {
namespace {

struct CommandLine {
  ESkillExecuteFuncType code;
  std::vector<std::string> parameters;  ///< at least as many as the code has
};

/// Nothing for a line without both parentheses.
std::optional<CommandLine> ReadCommand(std::string_view line) {
  // The first parenthesis of each kind counts: in "Rush(0.5,3)" the name is "Rush" and the
  // parameters are "0.5" and "3". Text after the closing one is ignored.
  const size_t open = line.find('(');
  const size_t close = line.find(')');
  if (open == line.npos || close == line.npos) return {};
  if (close < open) throw FormatError("\")\" comes before \"(\"");

  const auto code = ReadEnum<ESkillExecuteFuncType>(line.substr(0, open));
  const int index = static_cast<int>(code);
  // This check must come before kParamCounts is indexed below.
  if (index < 0 || index >= kCommandKinds) throw FormatError("there is no such command");
  CommandLine command{code, Text::Split(line.substr(open + 1, close - open - 1), ',')};
  // Missing parameters become empty strings; extra ones are kept.
  if (std::ssize(command.parameters) < kParamCounts[index]) command.parameters.resize(kParamCounts[index]);
  return command;
}

std::vector<CommandLine> ReadCommands(const SkillScriptData& script) {
  std::vector<CommandLine> commands;
  for (const std::string& line : Text::Split(script.rawData, kLineEnd)) {
    try {
      if (auto command = ReadCommand(line)) commands.push_back(std::move(*command));
    } catch (const FormatError& error) {
      throw FormatError("skill {}, line \"{}\": {}", script.showID, line, error.what());
    }
  }
  return commands;
}

}  // namespace

void SkillScriptData::TextToData(SkillScriptData& value, bool bTimerOrder) {
  const auto codes = New<List<ESkillExecuteFuncType>>();
  const auto records = New<List<Ref<SkillCmdDataBase>>>();
  for (const auto& [code, parameters] : ReadCommands(value)) {
    codes->Add(code);
    records->Add(SkillCmdDataBase::GetCmdDataBase(code, parameters));
    if (code == ESkillExecuteFuncType::PreAnimation) value.preAnimationParamList = New<List<std::string>>(parameters);
  }
  // Both lists are replaced after the last command has been read, so an error on the way leaves
  // the old pair in place.
  value.funcCodes = codes;
  value.paramList = records;
  if (bTimerOrder) QuickSort(value, 0, codes->Count() - 1);
}

void SkillScriptData::QuickSort(SkillScriptData& value, int left, int right) {
  SortByTime(*value.funcCodes, *value.paramList, left, right,
             [](const Ref<SkillCmdDataBase>& record) { return record->fExcuteTime; });
}

std::string SkillScriptData::DataToText(const SkillScriptData& value) {
  std::string text;
  for (int i = 0; i < value.funcCodes->Count(); ++i) {
    // This is a copy, so clearing the zeros does not alter the record. Only an exact "0" is
    // cleared; "0.0" stays.
    std::vector<std::string> parameters = value.paramList->At(i)->textParams;
    for (std::string& parameter : parameters) {
      if (parameter == "0") parameter.clear();
    }
    text += fmt::format("{}({}){}", EnumName(value.funcCodes->At(i)), Text::Join(parameters, ","), kLineEnd);
  }
  return text;
}

bool SkillScriptData::IsRushData() {
  try {
    EnsureParsed();
  } catch (const FormatError&) {
    return false;  // casting it reports the error
  }
  return funcCodes->Contains(ESkillExecuteFuncType::Rush);
}

void SkillScriptData::EnsureParsed() {
  // A script without commands gets empty lists, not absent ones, and is not parsed again. A later
  // change to rawData has no effect until TextToData is called.
  if (!funcCodes) TextToData(*this, true);
}

}  // namespace Skill
