#include "ui/game/debug/profiler_base.h"

#include "base/text/number.h"
#include "core/log/log_system.h"

namespace DebugUI {

std::optional<int> ParseCount(const std::string& text, std::string_view field, int most) {
  const std::optional<int> count = Text::TryParse<int>(text);
  if (count && *count >= 0 && *count <= most) return count;
  LogSystem::LogError("{}: not a count from 0 to {}: \"{}\"", field, most, text);
  return std::nullopt;
}

const std::string& ProfilerBase::PageText() const {
  static const std::string& none = *new std::string;
  return none;
}

}  // namespace DebugUI
