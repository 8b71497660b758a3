#pragma once

#include <string_view>

#include "story/script_base_data.h"

namespace StoryEditor {

/// Makes steps by kind or by the class-name line that names them in the story file.
class StepFactory final {
 public:
  /// A new step of the kind, with its defaults; nothing for `None` or a number that is no kind.
  static Ref<Script_BaseData> Create(EScriptType kind);
  /// A new step for a line "StoryEditor." and a kind's class name; nothing for any other line.
  static Ref<Script_BaseData> CreateByLine(std::string_view classNameLine);
  /// "StoryEditor." and the kind's class name.
  static std::string ClassNameLine(EScriptType kind);
};

}  // namespace StoryEditor
