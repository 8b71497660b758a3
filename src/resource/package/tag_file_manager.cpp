#include "resource/package/tag_file_manager.h"

#include "core/io/binary_stream.h"
#include "resource/package/package_format.h"

namespace GameEntry::Base {

void TagFileManager::Parser(const Ref<Memory::MemoryBuffer>& buffer) {
  if (!m_ltTags || !buffer || buffer->size() == 0) return;
  for (auto& [tag, file] : Package::ReadPairs(*Package::ReaderOf(*buffer))) {
    Ref<List<std::string>>& files = m_DataDic[tag];
    if (!files) {
      files = New<List<std::string>>();
      m_ltTags->Add(tag);
    }
    files->Add(std::move(file));
  }
}

Ref<List<std::string>> TagFileManager::GetAllTags() const { return m_ltTags; }

Ref<List<std::string>> TagFileManager::GetFileListForTag(const std::string& tag) const {
  const auto found = m_DataDic.find(tag);
  return found == m_DataDic.end() ? nullptr : found->second;
}

void TagFileManager::Release() {
  if (const auto tags = std::exchange(m_ltTags, nullptr)) tags->Clear();
  m_DataDic = {};
}

}  // namespace GameEntry::Base
