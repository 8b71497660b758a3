/*
 * Hands out render root nodes by type and takes them back for reuse. `RecoverNode` resets layer
 * and scale before storing a node, and `GetGameObject` gives out the one stored last.
 */
#include "logic/model/game_object_pool.h"

#include "core/log/log_system.h"
#include "engine/scene/node.h"
#include "logic/utility/layers.h"

using Engine::Node;

namespace Logic::Mono {

void GameObjectPool::Init() {}

Ref<Node> GameObjectPool::GetGameObject(std::string_view type) {
  if (const auto found = m_skGames.find(type); found != m_skGames.end()) {
    for (auto& spares = found->second; !spares.empty();) {
      Ref<Node> spare = std::move(spares.back());
      spares.pop_back();
      // A spare that has become null is dropped and the next one tried.
      if (spare) return spare;
    }
  }
  Ref<Node> node = New<Node>(std::string(type));
  node->MarkPersistent();
  return node;
}

void GameObjectPool::RecoverNode(const Ref<Node>& go, bool canPool, std::string_view type) {
  if (!go) {
    if (canPool && !kIsDebugBuild) LogSystem::LogError("RecoverNode gameObject is null");
    return;
  }
  if (!canPool) return go->Destroy();

  GlobalData::SetLayerRecursively(go, ELayerName::GetLayerByName(ELayerName::Default));
  go->set_localScale(Vector3::one);
  go->MarkPersistent();
  if (go->childCount() > 0) {
    LogSystem::LogError("Recover node is dirty.{} {} {}", type, go->GetChild(0).name(), go->name());
  }
  auto& spares = m_skGames[std::string(type)];
  // With the limit at 30, a node that comes back when 30 are stored is destroyed.
  if (std::ssize(spares) >= m_iMaxGames) return go->Destroy();
  spares.push_back(go);
}

void GameObjectPool::Clear() {
  // The map is emptied first, so a node recovered during the destruction goes into a fresh map and
  // does not disturb this loop.
  for (const auto& [type, spares] : std::exchange(m_skGames, {})) {
    for (const Ref<Node>& spare : spares) {
      if (spare) spare->DestroyNow();
    }
  }
}

}  // namespace Logic::Mono
