#include "world/action_event_manager.h"

#include "logic/model/game_object_pool.h"
#include "logic/part/exchange_part_controller.h"
#include "logic/sound/sound_controller.h"
#include "scene/path/path_manager.h"
#include "scene/patrol/patrol_manager.h"

void ActionEventManager::InitPre() {
  GameObjectPool::Instance().Init();
  SoundController::Instance().Init();
  Logic::Other::Patrol::PatrolManager::Instance().Init();
  Logic::Others::Path::PathManager::Instance().Init();
  ExchangePartController::Instance().Init();
}
