#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/core_singleton.h"

namespace Engine {
class Node;
}

namespace Logic::Mono {

/// Spare render roots, by the kind of object that had them. They survive scene changes.
class GameObjectPool final : public CoreSingleton<GameObjectPool> {
 public:
  /// The most that are kept of one kind.
  PROPERTY int iMaxGames() const { return m_iMaxGames; }
  void set_iMaxGames(int count) { m_iMaxGames = count; }

  /// Does nothing; scripts may patch it.
  void Init();
  /// A spare node as it was left, or a new one.
  Ref<Engine::Node> GetGameObject(std::string_view type);
  /// Keeps the node, or destroys it.
  void RecoverNode(const Ref<Engine::Node>& go, bool canPool, std::string_view type);
  void Clear();

 private:
  std::map<std::string, std::vector<Ref<Engine::Node>>, std::less<>> m_skGames;
  int m_iMaxGames = 30;
};

}  // namespace Logic::Mono

using Logic::Mono::GameObjectPool;
