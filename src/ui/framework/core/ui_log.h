#pragma once

#include <string>

#include "base/delegate.h"

namespace UI::UILog {

/// The UI's log lines. They are dropped until the game sets `LogFunc`.
class UILog {
 public:
  static void Log(const std::string& str) { LogFunc.TryInvoke(str); }

  static inline Delegate<void(const std::string& message)> LogFunc;
};

}  // namespace UI::UILog
