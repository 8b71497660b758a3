/*
 * Keeps a stack of idle heads and one of idle boids for each model path. Getting one wakes the
 * last to be returned or builds a new node; returning one resets it and switches it off, or
 * destroys it when the stack is full.
 */
#include "scene/flock/flock_pool.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace Flock {
namespace {

constexpr size_t kMaxIdleHeads = 30;
constexpr size_t kMaxIdleItems = 100;

template <class T>
using Stack = std::vector<Ref<T>>;

template <class T>
Ref<T> PopOrMake(Stack<T>& idle, const char* nodeName) {
  // Idle nodes can go with their scene, which leaves null entries behind.
  std::erase(idle, nullptr);
  if (idle.empty()) return New<Engine::Node>(nodeName)->AddComponent<T>();
  const Ref<T> member = std::move(idle.back());
  idle.pop_back();
  member->node().SetActive(true);
  return member;
}

template <class T>
void PushOrRelease(Stack<T>& idle, const Ref<T>& member, size_t limit) {
  std::erase(idle, nullptr);
  // A second return of the same member would otherwise hand it to two users.
  if (std::ranges::count(idle, member) > 0) return;
  if (idle.size() >= limit) return member->Release();
  idle.push_back(member);
  // For a head this sends its boids to their own pool, a different map, so `idle` stays valid.
  member->Free();
  member->node().SetActive(false);
}

template <class T>
void DestroyAll(const Stack<T>& idle) {
  for (const Ref<T>& member : idle) {
    if (member) member->Release();
  }
}

}  // namespace

Ref<FlockControl> FlockPool::GetFlackControl(const std::string& path) {
  const Ref<FlockControl> control = PopOrMake(m_FCPool[path], "Flock");
  control->Item_path = path;
  return control;
}

Ref<FlockItem> FlockPool::GetFlackItem(const std::string& path) {
  const Ref<FlockItem> item = PopOrMake(m_FIPool[path], "FlockItem");
  item->m_ItemPath = path;
  return item;
}

void FlockPool::RecoveryFlackControl(const Ref<FlockControl>& control) {
  if (control && !control->isReleased()) PushOrRelease(m_FCPool[control->Item_path], control, kMaxIdleHeads);
}

void FlockPool::RecoveryFlackItem(const Ref<FlockItem>& item) {
  // Uses the path the boid was fetched with, even if its head has changed Item_path since.
  if (item) PushOrRelease(m_FIPool[item->m_ItemPath], item, kMaxIdleItems);
}

void FlockPool::ClearFlockControlPool(const std::string& path) {
  // Takes the stack out of the map before destroying its members; an unknown path does nothing.
  if (const auto entry = m_FCPool.extract(path)) DestroyAll(entry.mapped());
}

void FlockPool::ClearFlockItemPool(const std::string& path) {
  if (const auto entry = m_FIPool.extract(path)) DestroyAll(entry.mapped());
}

void FlockPool::ClearAllPoll() {
  for (const auto& [path, idle] : std::exchange(m_FCPool, {})) DestroyAll(idle);
  for (const auto& [path, idle] : std::exchange(m_FIPool, {})) DestroyAll(idle);
}

}  // namespace Flock
