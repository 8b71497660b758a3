#pragma once

#include <string>
#include <unordered_map>

#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"

namespace GameEntry::Base {

/// Groups of file names, such as all that the first hour of the game needs.
class TagFileManager final : public CoreSingleton<TagFileManager> {
 public:
  /// Adds the pairs of a tag file; the buffer stays the caller's. A malformed file throws, and adds nothing.
  void Parser(const Ref<Memory::MemoryBuffer>& buffer);
  /// These two give the lists themselves, in file order.
  Ref<List<std::string>> GetAllTags() const;
  Ref<List<std::string>> GetFileListForTag(const std::string& tag) const;
  /// Empties it for good.
  void Release();

 private:
  friend CoreSingleton;
  TagFileManager() = default;

  Ref<List<std::string>> m_ltTags = New<List<std::string>>();
  std::unordered_map<std::string, Ref<List<std::string>>> m_DataDic;
};

}  // namespace GameEntry::Base
