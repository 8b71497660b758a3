#pragma once

#include <map>

#include "core/core_singleton.h"
#include "scene/flock/flock_control.h"

namespace Flock {

/// Idle heads and boids, by the path of their model. Their nodes are switched off, and go with the scene.
class FlockPool final : public CoreSingleton<FlockPool> {
 public:
  Ref<FlockControl> GetFlackControl(const std::string& path);
  Ref<FlockItem> GetFlackItem(const std::string& path);
  /// Beyond 30 heads or 100 boids of one path, they are destroyed.
  void RecoveryFlackControl(const Ref<FlockControl>& control);
  void RecoveryFlackItem(const Ref<FlockItem>& item);

  void ClearFlockControlPool(const std::string& path);
  void ClearFlockItemPool(const std::string& path);
  void ClearAllPoll();

 private:
  friend CoreSingleton;
  FlockPool() = default;

  std::map<std::string, std::vector<Ref<FlockControl>>> m_FCPool;
  std::map<std::string, std::vector<Ref<FlockItem>>> m_FIPool;
};

}  // namespace Flock
