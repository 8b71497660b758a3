#include "app/game_player.h"

#include "core/memory/gc_controller.h"
#include "logic/spawn/logic_mono_manager.h"
#include "net/net_interface.h"
#include "script/lua_manager.h"
#include "script/script_interface.h"

void GamePlayer::Init() { InitLogicManager(); }

void GamePlayer::InitLogicManager() {
  LogicMonoManager::Instance().Init();
  NetInterface::Instance().Init();
  ScriptInterface::Instance().Run();
}

void GamePlayer::InitLoginAfter() {
  ScriptInterface::Instance().InitLoginAfter();
  LuaManager::Instance().ClearBuffer();
  GCController::GC();
}

void GamePlayer::Release() { LuaManager::Instance().Release(); }
