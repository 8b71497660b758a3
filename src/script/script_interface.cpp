/*
 * Starts the scripts in stages: `Init` makes sure that a state is open and routes messages and log
 * handler lookups to the scripts, the entry and logic scripts then run, and the functions they
 * define are bound last.
 */
#include "script/script_interface.h"

#include "core/log/log_system_manager.h"
#include "core/message/logical_message_notify.h"
#include "script/core_script.h"
#include "script/lua_manager.h"
#include "script/table_call_lua.h"

void ScriptInterface::Init() {
  LuaManager::Instance().Init();
  LogicalMessageNotify::ScriptListener = &CoreScript::LogicalMessageNotifyLua;
  // Asks the manager at each lookup, so it follows a state that was reopened.
  LogSystemManager::FindScriptHandler = [](const std::string& name) {
    return LuaManager::Instance().Bind<LogSystem::ExceptionReceiver>(name);
  };
}

void ScriptInterface::RunGameEntry() { LuaManager::Instance().DoString("require '~GameEntry'"); }

void ScriptInterface::Run() {
  LuaManager::Instance().DoString("require '^LogicalInitialize'");
  CoreScript::Instance();
}

void ScriptInterface::InitLoginAfter() {
  TableCallLua::Instance().Init();
  LogSystemManager::Instance().SetLuaDelegate();
}
