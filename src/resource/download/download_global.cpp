/*
 * Brings downloads and uploads up and down as one unit and hands memory back on request. Init
 * empties the temporary directory before it starts the managers, then sets the pool caps and the
 * size limits from the configuration. Shutdown drops the listeners before the transfers. The pool
 * functions spread one cap, or one request to clear, over the pools of the dispatch, the download
 * manager and the upload manager. The log switch and the handler factory are static, so one
 * setting holds for the whole process.
 */
#include "resource/download/download_global.h"

#include <algorithm>
#include <filesystem>

#include "base/scope_exit.h"
#include "core/config/global_config.h"
#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/utility/string_builder.h"
#include "resource/download/download_dispatch.h"
#include "resource/download/download_manager.h"
#include "resource/files/async_write_file.h"
#include "resource/internal/read_buffer.h"
#include "resource/upload/upload_manager.h"

namespace Download {

bool DownloadGlobal::OpenLog() { return bOpenLog; }
void DownloadGlobal::set_OpenLog(bool open) { bOpenLog = open; }

Ref<StringBuilder> DownloadGlobal::s_StringBuffer() {
  // Allocated once and not destroyed at exit. Callers share this one builder, so take the text out
  // before anything reads the property again.
  static auto* const s_StringBuilder = new StringBuilder;
  return s_StringBuilder->Clear();
}

void DownloadGlobal::Init() {
  ClearTempDirectory();
  DownloadManager::Instance().Init();
  AsyncWriteFile::Instance().Init();
  UploadManager::Instance().Init();
  SetDefaultPool();
  // A `FormatError` from here on leaves the managers initialised and the pools capped.
  DownloadItemData::MAX_PREALLOC = Detail::NarrowInteger<uint32_t>(GlobalConfig::GetInt("DOWNLOAD_MAX_PREALLOC"));
  DownloadItemData::BIG_SIZE_THRESHOLD = GlobalConfig::GetInt("DOWNLOAD_BIG_SIZE_THRESHOLD");
}

void DownloadGlobal::Shutdown() {
  DownloadResVersion::Instance().UpdateResource(false);
  DownloadDispatch::Instance().EndRun();
  DownloadManager::Instance().Destory();
  UploadManager::Instance().StopAll();
  // The factory may belong to a script. Without it, later attempts get a plain
  // `DownloadHandlerFile`.
  s_GetDownloadHandler = nullptr;
}

// A start within a run, which scripts and the start-up scene can make, must not take the files of the transfers that
// the manager still holds: their items own them, and a copy may be about to check one.
void DownloadGlobal::ClearTempDirectory() {
  namespace fs = std::filesystem;
  FileSystem& files = FileSystem::Instance();
  const DownloadManager& manager = DownloadManager::Instance();
  std::vector<fs::path> held;
  const auto hold = [&](const Ref<DownloadItem>& item) {
    const DownloadItemData& data = *item->Data();
    // The file of a streaming item is a shipped one, and an empty name means that no temporary
    // file was chosen yet, so neither has anything to keep here.
    if (data.isStreamming || data.fileName().empty()) return;
    held.push_back(fs::path(files.GetFullPath(data.fileName())).lexically_normal());
  };
  std::ranges::for_each(manager.m_ltWaitings, hold);
  std::ranges::for_each(manager.m_ltRunnings, hold);
  std::ranges::for_each(manager.m_ltNotDestory, hold);
  if (held.empty()) return files.DeleteDirectory(kTempDirectory);

  std::vector<fs::path> unowned;
  std::error_code error;
  std::error_code ignored;
  // With error codes the walk does not throw on a failing file system: a directory that cannot be
  // read gives the end iterator.
  for (fs::recursive_directory_iterator entry(files.GetFullPath(kTempDirectory), error), end; entry != end;
       entry.increment(error)) {
    const fs::path path = entry->path().lexically_normal();
    if (entry->is_regular_file(ignored) && std::ranges::count(held, path) == 0) unowned.push_back(path);
  }
  // Deletion waits for the end of the walk, because it is unspecified whether a directory iterator
  // notices entries removed under it.
  for (const fs::path& path : unowned) Disk::DeleteFile(path.string());
}

void DownloadGlobal::SetDefaultPool() { SetPoolCaps(DownloadPool<DownloadItem>::kDefaultMaxNodeCount); }
void DownloadGlobal::LimitPool() { SetPoolCaps(0); }

void DownloadGlobal::SetPoolCaps(int count) {
  DownloadManager::Instance().m_pool.iMaxNodeCount = count;
  DownloadDispatch::Instance().m_pool.iMaxNodeCount = count;
  UploadManager::Instance().m_PoolFile.iMaxNodeCount = count;
  UploadManager::Instance().m_PoolForm.iMaxNodeCount = count;
}

void DownloadGlobal::ClearAllPool() {
  AsyncWriteFile::Instance().ClearMemory();
  DownloadDispatch::Instance().ClearMemory();
  DownloadManager::Instance().ClearMemory();
  UploadManager::Instance().m_PoolFile.Clear();
  UploadManager::Instance().m_PoolForm.Clear();
}

Ref<Memory::MemoryBuffer> DownloadGlobal::ReadFileBuffer(const std::string& fileName, bool isAllPath) {
  Ref<FileStream> stream;
  if (!FileSystem::Instance().OpenFileStreamRead(fileName, isAllPath, stream)) return nullptr;
  // Closes the stream on every way out, also when reading throws.
  const ScopeExit close([&] { FileSystem::Instance().CloseOpeningFile(fileName, stream); });
  return ReadIntoBuffer(*stream);
}

}  // namespace Download
