#include "world/input/role_move_manager.h"

void RoleMoveManager::SetModeAniName(int mode, const std::string& name, const std::string& modelName) {
  modeAniName[mode][name] = modelName;
}

std::optional<std::string> RoleMoveManager::GetModeAniName(int mode, const std::string& name) const {
  const auto names = modeAniName.find(mode);
  if (names == modeAniName.end()) return std::nullopt;
  const auto found = names->second.find(name);
  return found == names->second.end() ? std::nullopt : std::optional(found->second);
}

std::string RoleMoveManager::GetAniName(const std::string& aniName) const {
  for (const auto& [mode, names] : modeAniName) {
    for (const auto& [name, replacement] : names) {
      if (replacement == aniName) return name;
    }
  }
  return aniName;
}
