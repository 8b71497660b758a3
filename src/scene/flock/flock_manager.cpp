/*
 * Sets up flocks with heads from the pool and finds them again by id. The table holds weak
 * references, so it keeps no head alive.
 */
#include "scene/flock/flock_manager.h"

#include "engine/scene/node.h"
#include "scene/flock/flock_pool.h"

using Flock::FlockControl;
using Flock::FlockPool;

Ref<FlockControl> FlockManager::CreateFlock(int id, const std::string& path, const Vector3& pos, const Vector3& size,
                                            float speed, const std::string& maxLayer, const std::string& minLayer,
                                            int count) {
  const Ref<FlockControl> head = FlockPool::Instance().GetFlackControl(path);
  head->node().set_position(pos);
  head->MaxYLayer = maxLayer;
  head->MinYLayer = minLayer;
  head->Speed = speed;
  head->BoundSize = size;
  head->item_count = count;
  // Reads the position, the layers and the count, so they must all be set by now.
  head->InitData();
  head->LoadItem();
  // Reusing an id only redirects it; the earlier flock lives on.
  m_FlockDic[id] = head;
  return head;
}

Ref<FlockControl> FlockManager::GetFlockByID(int id) const {
  const auto found = m_FlockDic.find(id);
  // Null for an unknown id as well as for a destroyed head.
  return found == m_FlockDic.end() ? nullptr : found->second.Lock();
}

void FlockManager::RemoveFlock(const Ref<FlockControl>& control) {
  if (!control) return;
  // Saves the boids for the pool even when it is full of heads and destroys this one, since
  // Release would destroy them too.
  control->SetItemCount(0);
  FlockPool::Instance().RecoveryFlackControl(control);
}

void FlockManager::DestoryFlock(const Ref<FlockControl>& control) {
  if (control) control->Release();
}

void FlockManager::ClearFlockPoll(const std::string& path) {
  FlockPool::Instance().ClearFlockControlPool(path);
  FlockPool::Instance().ClearFlockItemPool(path);
}

void FlockManager::ClearAllFlockPoll() { FlockPool::Instance().ClearAllPoll(); }
