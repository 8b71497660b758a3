#include "world/action_event_manager.h"

#include "logic/model/game_object_pool.h"

void ActionEventManager::InitPre() { GameObjectPool::Instance().Init(); }
