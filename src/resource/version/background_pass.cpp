// The background pass of `DownloadResVersion`: a routine on the main thread that sends only its digests to a worker.

#include <algorithm>

#include "base/scope_exit.h"
#include "core/frame/thread_pool_manager.h"
#include "core/log/log_system.h"
#include "core/platform/sdk_manager.h"
#include "engine/scene/routine.h"
#include "resource/download/download_dispatch.h"
#include "resource/download/download_manager.h"
#include "resource/files/calculate_file_md5.h"
#include "resource/version/download_res_version.h"

namespace Download {
namespace {

using stFileVersion = DownloadResVersion::stFileVersion;

constexpr int kBackgroundPriority = -10000;
constexpr float kBackgroundStallSeconds = 300.f;
/// A trip to the worker takes a frame, so a pass that is not to rest takes several files along.
constexpr size_t kFilesPerHurriedCheck = 64;

/// Checks local copies on a worker, and marks their entries back on the main thread.
class DigestCheck final : public Engine::Operation {
 public:
  explicit DigestCheck(const std::vector<Ref<stFileVersion>>& entries) {
    for (const auto& entry : entries) m_files.push_back({entry, entry->FileName, entry->md5});
    ThreadPoolManager::Instance().RunAsync(Action::Owning(this, &DigestCheck::Compute));
  }

  bool isDone() const override { return m_done; }

 private:
  struct File {
    Ref<stFileVersion> entry;
    std::string name;  ///< copies: scripts may write to the entry meanwhile
    std::string digest;
    bool stale = true;
  };

  void Compute() {
    for (File& file : m_files) file.stale = DownloadManager::CalculateMD5()->IsStale(file.name, file.digest);
    ThreadPoolManager::Instance().QueueOnMainThread(Action::Owning(this, &DigestCheck::Apply));
  }

  void Apply() {
    for (const File& file : m_files) {
      // A check or a download that ended in the meantime knows better.
      if (!std::exchange(file.entry->bChecked, true)) file.entry->needDownLoad = file.stale;
    }
    m_done = true;
  }

  std::vector<File> m_files;
  bool m_done = false;
};

Engine::RealSeconds Milliseconds(int count) { return {static_cast<float>(count) / 1000.f}; }

}  // namespace

bool DownloadResVersion::UpdateResource(bool update) {
  if (update == updateing) return true;
  LogSystem::LogWarning("DownlaodResVersion UpdateResource, {},{},{}", update ? "True" : "False",
                        updateing ? "True" : "False", ServerListCount());
  updateing = update;
  if (!update) return true;
  if (updateIndex == ServerListCount()) return false;
  if (!m_passIsRunning) SdkManager::Instance().StartRoutine(DoCheckNeedDownLoad());
  return true;
}

Engine::Routine DownloadResVersion::DoCheckNeedDownLoad() {
  const ScopedValue running(m_passIsRunning, true);
  while (updateing) {
    co_await Milliseconds(CheckThreadSleep);
    if (std::ssize(updateingFiles) < MaxUpdateRequest) co_await LoadNext();
  }
}

Engine::Routine DownloadResVersion::LoadNext() {
  // The index is read anew after every wait, since the pass may have been stopped or the list replaced.
  while (updateing) {
    const Ref<stFileVersion> entry = GetFileVersion(updateIndex);
    if (!entry) {
      updateing = false;
      LogSystem::LogWarning("DownlaodResVersion Complete, {}", updateIndex);
    } else if (!entry->bChecked) {
      const Ref<Engine::Operation> check = New<DigestCheck>(NextUnchecked());
      co_await check;
      if (CheckThreadSleep > 0) co_await Milliseconds(CheckThreadSleep);
    } else {
      ++updateIndex;
      if (entry->needDownLoad && updateingFiles.emplace(entry->FileName, entry).second) co_return StartDownload(entry);
    }
  }
}

std::vector<Ref<stFileVersion>> DownloadResVersion::NextUnchecked() const {
  const size_t most = CheckThreadSleep > 0 ? 1 : kFilesPerHurriedCheck;
  std::vector<Ref<stFileVersion>> entries;
  for (int i = updateIndex; i < ServerListCount() && entries.size() < most; ++i) {
    if (const auto entry = GetFileVersion(i); !entry->bChecked) entries.push_back(entry);
  }
  return entries;
}

void DownloadResVersion::StartDownload(const Ref<stFileVersion>& entry) {
  const Ref<DownloadDispatchItem> item = DownloadDispatch::Instance().GetResource(entry->FileName);
  item->OnSuccess({this, &DownloadResVersion::OnSuccess})->OnError({this, &DownloadResVersion::OnError});
  item->set_priority(kBackgroundPriority);
  item->Start(false, kBackgroundStallSeconds);
}

void DownloadResVersion::OnSuccess(const std::string& name, const Ref<Memory::MemoryBuffer>&, const Any&) {
  const auto inFlight = updateingFiles.extract(name);
  if (!inFlight) return;
  stFileVersion& entry = *inFlight.mapped();
  entry.needDownLoad = false;
  // The download itself has reported already; scripts count on hearing of a background file twice.
  DownloadManager::Instance().OnDownLoadSucessGlobalBack(entry.FileName, entry.iVersion, entry.bytesLen);
}

void DownloadResVersion::OnError(const std::string& name, const Any&, const std::string& error) {
  updateing = false;
  if (const int failed = FindIndex(name); failed >= 0) updateIndex = std::min(updateIndex, failed);

  if (const auto inFlight = updateingFiles.extract(name)) {
    LogSystem::LogError("DownlaodResVersion OnError, {},{},{}", updateIndex, inFlight.mapped()->ToString(), error);
  } else {
    LogSystem::LogError("DownlaodResVersion OnError, {},{}", updateIndex, name);
  }
}

}  // namespace Download
