/*
 * Brings the game layer up, slims it down later and closes its scripts, each step on a call from
 * outside.
 */
#include "app/game_player.h"

#include "core/memory/gc_controller.h"
#include "effect/body/dissolve_manager.h"
#include "effect/ground/ground_mesh_data.h"
#include "effect/material/material_tween.h"
#include "logic/spawn/logic_mono_manager.h"
#include "net/net_interface.h"
#include "scene/load/scene_load_manager.h"
#include "script/lua_manager.h"
#include "script/script_interface.h"
#include "story/story_controller.h"
#include "world/action_event_manager.h"
#include "world/input/local_player_input.h"
#include "world/input/scene_evt_input.h"
#include "world/look/shadow_manager.h"
#include "world/path/search_path_manager.h"

void GamePlayer::Init() { InitLogicManager(); }

void GamePlayer::InitLogicManager() {
  SceneLoadManager::Instance().Init();
  LogicMonoManager::Instance().Init();
  GroundMeshData::InstallHooks();
  ActionEventManager::Instance().Init();
  SearchPathManager::Instance().Init();
  NetInterface::Instance().Init();
  LocalPlayerInput::Instance().Init();
  SceneEvtInput::Instance().Init();
  ShadowManager::Instance().init();
  DissolveManager::Instance().Init();
  MaterialTween::Instance().Init();
  StoryEditor::StoryController::Instance().Init();
  // Last, because the logic script may call on the managers above as soon as it runs.
  ScriptInterface::Instance().Run();
}

void GamePlayer::InitLoginAfter() {
  ScriptInterface::Instance().InitLoginAfter();
  // The script hook runs first, while the buffers are still there; the collection comes last, so
  // that it also covers what the two calls before it let go.
  LuaManager::Instance().ClearBuffer();
  GCController::GC();
}

void GamePlayer::Release() { LuaManager::Instance().Release(); }
