#include "world/action_event_manager.h"

#include "logic/model/game_object_pool.h"
#include "logic/part/exchange_part_controller.h"
#include "logic/sound/sound_controller.h"

void ActionEventManager::InitPre() {
  GameObjectPool::Instance().Init();
  SoundController::Instance().Init();
  ExchangePartController::Instance().Init();
}
