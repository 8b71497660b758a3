#pragma once

#include <map>
#include <random>

#include "base/digest.h"
#include "base/text/text.h"
#include "core/config/global_config.h"
#include "core/io/memory_stream.h"
#include "resource/download/download_dispatch.h"
#include "resource/download/download_global.h"
#include "resource/download/download_log.h"
#include "resource/download/download_manager.h"
#include "resource/files/async_file_dispatch.h"
#include "resource/files/async_file_path_dispatch.h"
#include "resource/version/version_file.h"
#include "support/core_services.h"

/// The settings that downloads cannot start without.
inline constexpr std::string_view kDownloadSettings =
    "DOWNLOAD_NORMAL_TIMER_OUT=60\nDOWNLOAD_MAX_PREALLOC=524288\nDOWNLOAD_BIG_SIZE_THRESHOLD=3145728\n";

/// `CoreServices` with the file dispatchers, downloads and uploads running.
class DownloadServices : public CoreServices {
 public:
  template <class... A>
  explicit DownloadServices(A... engineArguments) : CoreServices(engineArguments...) {
    GlobalConfig::Parse(kDownloadSettings);
    StartClean();
    AsyncFileDispatch::Instance().Init();
    AsyncFilePathDispatch::Instance().Init();
    Download::DownloadGlobal::Init();
  }
  ~DownloadServices() {
    Download::DownloadGlobal::Shutdown();
    Download::DownloadLog::Close();
  }

 private:
  /// What a test sets of the whole process's downloads, which the client sets once a run: the counts of the bytes
  /// that came (nothing here displays and resets them), the hook on each success, the handlers' maker, the time a
  /// request may take, the number that run at once, whether local files are read in place, the versions, the roots
  /// and whether statistics are kept.
  static void StartClean() {
    Download::DownloadLog::Close();
    Download::DownloadGlobal::DownloadRequestSize = Download::DownloadGlobal::DownloadActualSize = 0;
    Download::DownloadGlobal::s_GetDownloadHandler = nullptr;
    Download::DownloadManager& downloads = Download::DownloadManager::Instance();
    downloads.OnDownItemSucessBack = nullptr;
    downloads.set_TimeOunt(0);
    downloads.set_MaxDownloadCount(Download::DownloadManager::MAX_DOWNLOAD_QUEUE_COUNT);
    downloads.set_StreammingFilter(false);
    Download::DownloadResVersion& list = Download::DownloadResVersion::Instance();
    list.set_AppVersion(-1);
    list.set_BigVersion(-1);
    Download::DownloadDispatch& dispatch = Download::DownloadDispatch::Instance();
    dispatch.SetResRoot("");
    dispatch.SetBigFileURL("");
    dispatch.SetPublishFileURL("");
  }
};

/// Bytes in which any shift or gap shows.
inline std::string Noise(size_t size, unsigned seed) {
  std::minstd_rand random(seed + 1);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

inline Ref<BinaryReader> ReaderOver(Bytes bytes) {
  return New<BinaryReader>(*New<MemoryStream>(New<ByteArray>(std::move(bytes))));
}

/// One version of a set of resource files, as a server holds it.
struct TestRelease {
  using Files = std::map<std::string, std::string>;

  explicit TestRelease(const Files& files = {}, int version = 1) {
    for (const auto& [name, bytes] : files) {
      records.push_back({name, version, static_cast<int>(archive.size()), static_cast<int>(bytes.size()), 0,
                         Digest().Add(bytes).Finish()});
      archive += bytes;
    }
  }

  Bytes List() const { return Download::WriteVersionFile(records); }
  /// Makes it the client's version list.
  bool Announce() const { return Download::DownloadResVersion::Instance().ParseServerVersion(ReaderOver(List())); }

  std::vector<Download::VersionRecord> records;
  std::string archive;
};
