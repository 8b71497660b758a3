#include "app/game_player.h"

#include "core/memory/gc_controller.h"

void GamePlayer::Init() { InitLogicManager(); }

void GamePlayer::InitLogicManager() {}

void GamePlayer::InitLoginAfter() { GCController::GC(); }

void GamePlayer::Release() {}
