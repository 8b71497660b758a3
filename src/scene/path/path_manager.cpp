/*
 * Runs the listed players once per step and recycles the removed ones. Removal is only noted by
 * RemovePath; the next step takes the player off the list, resets it and returns it to the pool
 * before anything moves.
 */
#include "scene/path/path_manager.h"

#include <algorithm>

#include "core/logic_base_global.h"

namespace Logic::Others::Path {

void PathManager::Init() { LogicBaseGlobal::RegisterUpdate({this, &PathManager::Update}, "PatrolManager"); }

Ref<PathPlayer> PathManager::RegisterPath(const Ref<Engine::Node>& RunObject) {
  if (!RunObject) return nullptr;
  const Ref<PathPlayer> player = m_pool.GetNode();
  player->BindObject = RunObject;
  player->CanDestory = true;
  m_ltRunList.push_back(player);
  return player;
}

void PathManager::RemovePath(const Ref<PathPlayer>& player) {
  // The duplicate check keeps one player from being put into the pool twice.
  if (player && player->CanDestory && std::ranges::count(m_ltRemoves, player) == 0) m_ltRemoves.push_back(player);
}

void PathManager::ClearPool() {
  m_pool.Clear();
  m_ltRunList.shrink_to_fit();
  m_ltRemoves.shrink_to_fit();
}

void PathManager::Update() {
  CheckRemove();
  // Goes by index and holds its own reference, because a completion callback may register another
  // path and so reallocate the list.
  for (size_t i = 0; i < m_ltRunList.size(); ++i) Ref(m_ltRunList[i])->Update();
}

void PathManager::CheckRemove() {
  for (const Ref<PathPlayer>& player : std::exchange(m_ltRemoves, {})) {
    std::erase(m_ltRunList, player);
    player->Destory();
    // From here a late RemovePath with an old reference is ignored until the player is handed out
    // again.
    player->CanDestory = false;
    m_pool.RecoverNode(player);
  }
}

}  // namespace Logic::Others::Path
