/*
 * Keeps unpacked tables by name behind one mutex, from SetCache until RemoveCache or Release gives
 * their buffers back to the allocator. Buffers are taken out of the map under the lock and
 * recovered after it is released, so the allocator is not called with the lock held. After Release
 * the map stays empty.
 */
#include "resource/package/game_data_cache.h"

#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"

namespace GameEntry::Base {

using Memory::MemoryAllocator;
using Memory::MemoryBuffer;

void GameDataCache::SetCache(const std::string& name, const Ref<MemoryBuffer>& buffer, bool) {
  if (const char* refusal = TryStore(name, buffer)) LogSystem::LogError("Set cache failed, {}{}", refusal, name);
}

const char* GameDataCache::TryStore(const std::string& name, const Ref<MemoryBuffer>& buffer) {
  if (!buffer || name.empty()) return "param error name.";
  const std::lock_guard lock(m_dataLock);
  if (m_released) return "cache is released name.";
  // emplace leaves an existing entry alone, so a second store under the same name is refused and
  // the first buffer stays.
  return m_dic.emplace(name, buffer).second ? nullptr : "exsist cache name.";
}

Ref<MemoryBuffer> GameDataCache::GetCache(const std::string& name) const {
  const std::lock_guard lock(m_dataLock);
  const auto found = m_dic.find(name);
  return found == m_dic.end() ? nullptr : found->second;
}

void GameDataCache::RemoveCache(const std::string& name) {
  std::unique_lock lock(m_dataLock);
  const auto removed = m_dic.extract(name);
  lock.unlock();
  if (removed) MemoryAllocator::Instance().RecoverBuffer(removed.mapped());
}

void GameDataCache::DestoryCache(const std::string& name) { RemoveCache(name); }

void GameDataCache::Release() {
  std::unique_lock lock(m_dataLock);
  // Set under the same lock that empties the map, so a store from another thread comes either
  // before, and is recovered below, or after, and is refused.
  m_released = true;
  const auto removed = std::exchange(m_dic, {});
  lock.unlock();
  for (const auto& [name, buffer] : removed) MemoryAllocator::Instance().RecoverBuffer(buffer);
}

}  // namespace GameEntry::Base
