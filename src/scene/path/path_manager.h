#pragma once

#include "core/memory/object_poll.h"
#include "scene/path/path_player.h"

namespace Logic::Others::Path {

/// Pools path players and runs them. A player stays listed, also when it has finished, until it is removed.
class PathManager final : public CoreSingleton<PathManager> {
 public:
  /// Registers the per-frame step.
  void Init();
  /// A player for the node, which waits for its `Start`. Nothing without a node.
  Ref<PathPlayer> RegisterPath(const Ref<Engine::Node>& RunObject);
  /// It goes back to the pool at the start of the next step.
  void RemovePath(const Ref<PathPlayer>& player);
  void ClearPool();
  void Update();

 private:
  friend CoreSingleton;
  PathManager() = default;

  void CheckRemove();

  SimpleObjectPoll<PathPlayer> m_pool;
  std::vector<Ref<PathPlayer>> m_ltRunList;
  std::vector<Ref<PathPlayer>> m_ltRemoves;
};

}  // namespace Logic::Others::Path
