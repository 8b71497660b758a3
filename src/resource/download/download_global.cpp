#include "resource/download/download_global.h"

#include "base/scope_exit.h"
#include "core/config/global_config.h"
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
  static auto* const s_StringBuilder = new StringBuilder;
  return s_StringBuilder->Clear();
}

void DownloadGlobal::Init() {
  FileSystem::Instance().DeleteDirectory(kTempDirectory);
  DownloadManager::Instance().Init();
  AsyncWriteFile::Instance().Init();
  UploadManager::Instance().Init();
  SetDefaultPool();
  DownloadItemData::MAX_PREALLOC = Detail::NarrowInteger<uint32_t>(GlobalConfig::GetInt("DOWNLOAD_MAX_PREALLOC"));
  DownloadItemData::BIG_SIZE_THRESHOLD = GlobalConfig::GetInt("DOWNLOAD_BIG_SIZE_THRESHOLD");
}

void DownloadGlobal::Shutdown() {
  DownloadResVersion::Instance().UpdateResource(false);
  DownloadManager::Instance().Destory();
  UploadManager::Instance().StopAll();
  s_GetDownloadHandler = nullptr;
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
  const ScopeExit close([&] { FileSystem::Instance().CloseOpeningFile(fileName, stream); });
  return ReadIntoBuffer(*stream);
}

}  // namespace Download
