#pragma once

#include <optional>
#include <string>

#include "base/dictionary.h"
#include "core/core_singleton.h"

/// Keeps the clips that take the place of a role's own while it rides or flies.
class RoleMoveManager final : public CoreSingleton<RoleMoveManager> {
 public:
  /// In that mode the clip `modelName` stands for `name`.
  void SetModeAniName(int mode, const std::string& name, const std::string& modelName);
  std::optional<std::string> GetModeAniName(int mode, const std::string& name) const;
  /// The first name that `aniName` stands for in any mode; itself when there is none.
  std::string GetAniName(const std::string& aniName) const;

 private:
  tsl::ordered_map<int, tsl::ordered_map<std::string, std::string>> modeAniName;
};
