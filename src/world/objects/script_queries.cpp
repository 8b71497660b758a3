/*
 * Binds two global script functions on request and passes questions on to them, with a fixed
 * answer while a function is unbound.
 */
#include "world/objects/script_queries.h"

#include "script/lua_manager.h"
#include "world/objects/role_object.h"

void FightManager::GetLuaDelegate() { canAttackLua = LuaManager::Instance().Bind<CanAttackLua>("__CanAttack"); }

bool FightManager::CanAttack(const Ref<RoleObject>& obj) const { return canAttackLua && canAttackLua(obj); }

void ResourcePathManager::GetLuaDelegate() {
  getresourcepath = LuaManager::Instance().Bind<getResourcePathByID>("__GetResourcePathByID");
}

std::string ResourcePathManager::GetResourcePathByID(int id) const {
  // A missing function and an answer of nothing look the same to the caller.
  return getresourcepath ? getresourcepath(id).value_or("") : "";
}
