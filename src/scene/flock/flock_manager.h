#pragma once

#include <unordered_map>

#include "core/core_singleton.h"
#include "scene/flock/flock_control.h"

/// How the scripts make and remove ambient flocks.
class FlockManager final : public CoreSingleton<FlockManager> {
 public:
  /// `count` boids with the model `path`, in a box of `size` around `pos`, below the surface of layer `maxLayer` and
  /// above that of `minLayer`. The head waits for its `StartMove`.
  Ref<Flock::FlockControl> CreateFlock(int id, const std::string& path, const Vector3& pos, const Vector3& size,
                                       float speed, const std::string& maxLayer, const std::string& minLayer,
                                       int count);
  /// An id outlasts the removal of its flock, and then gives a head that is idle or serves another.
  Ref<Flock::FlockControl> GetFlockByID(int id) const;
  /// Back to the pool.
  void RemoveFlock(const Ref<Flock::FlockControl>& control);
  void DestoryFlock(const Ref<Flock::FlockControl>& control);

  void ClearFlockPoll(const std::string& path);
  void ClearAllFlockPoll();

 private:
  friend CoreSingleton;
  FlockManager() = default;

  std::unordered_map<int, Weak<Flock::FlockControl>> m_FlockDic;
};
