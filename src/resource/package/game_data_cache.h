#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"

namespace GameEntry::Base {

/// The unpacked data tables by name, until the scripts drop them. It owns their buffers. Safe on any thread.
class GameDataCache final : public CoreSingleton<GameDataCache> {
 public:
  /// A name keeps its first buffer. The flag is not used.
  void SetCache(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer, bool ignoeSize = false);
  /// Only lent.
  Ref<Memory::MemoryBuffer> GetCache(const std::string& name) const;
  void RemoveCache(const std::string& name);
  void DestoryCache(const std::string& name);
  /// Empties it for good: later stores are refused.
  void Release();

 private:
  friend CoreSingleton;
  GameDataCache() = default;

  /// Why it was not stored; null when it was.
  const char* TryStore(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer);

  mutable std::mutex m_dataLock;
  std::unordered_map<std::string, Ref<Memory::MemoryBuffer>> m_dic;
  bool m_released = false;
};

}  // namespace GameEntry::Base
