#pragma once

#include <string>

#include "core/core_singleton.h"

/// The clipboard as scripts see it. This client keeps nothing on it; the platform's SDK has its own call for copying.
class ClipboardManager final : public CoreSingleton<ClipboardManager> {
 public:
  void SetText(const std::string& /*text*/) {}
  std::string GetText() const { return ""; }
};
