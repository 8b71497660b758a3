#pragma once

// Questions that the scripts answer. Each global function is read only when `GetLuaDelegate` is called.

#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"

class RoleObject;

class FightManager final : public CoreSingleton<FightManager> {
 public:
  using CanAttackLua = Delegate<bool(const Ref<RoleObject>& obj)>;

  /// Reads `__CanAttack`.
  void GetLuaDelegate();
  /// False without it.
  bool CanAttack(const Ref<RoleObject>& obj) const;

 private:
  CanAttackLua canAttackLua;
};

class ResourcePathManager final : public CoreSingleton<ResourcePathManager> {
 public:
  using getResourcePathByID = Delegate<std::optional<std::string>(int id)>;

  /// Reads `__GetResourcePathByID`.
  void GetLuaDelegate();
  /// Empty without an answer.
  std::string GetResourcePathByID(int id) const;

 private:
  getResourcePathByID getresourcepath;
};
