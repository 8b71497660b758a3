/*
 * Queues downloads and moves them between lists once a frame. `DownloadForURL` puts an item among
 * the waiting, and `Update`, which `Init` registers, starts it when a slot is free and drives it
 * from then on. Items change their own state, and the lists catch up on the next `Update`: a
 * finished or failed item waits in `m_ltNotDestory` for `DestoryItem`, one to be retried goes
 * round again, and a disposed one goes to the pool.
 */
#include "resource/download/download_manager.h"

#include <algorithm>
#include <climits>

#include "core/core_global.h"
#include "core/log/log_system.h"
#include "engine/platform/application.h"
#include "resource/files/calculate_file_md5.h"

namespace Download {

Ref<CalculateFileMD5> DownloadManager::CalculateMD5() {
  static auto* const calculator = new CalculateFileMD5;
  return calculator;
}

int DownloadManager::MaxDownloadCount() const { return m_iMaxDownloadCount; }
void DownloadManager::set_MaxDownloadCount(int count) { m_iMaxDownloadCount = count; }
int DownloadManager::TimeOunt() const { return m_iTimeOut; }
void DownloadManager::set_TimeOunt(int seconds) { m_iTimeOut = seconds; }
bool DownloadManager::StreammingFilter() const { return m_bStreammingFilter; }
void DownloadManager::set_StreammingFilter(bool filter) { m_bStreammingFilter = filter; }
int DownloadManager::WaitListCount() const { return static_cast<int>(m_ltWaitings.size()); }
// Includes items that have ended since the last `RemoveEnded`.
int DownloadManager::RunListCount() const { return static_cast<int>(m_ltRunnings.size()); }
int DownloadManager::NDListCount() const { return static_cast<int>(m_ltNotDestory.size()); }
int DownloadManager::PoolCount() const { return m_pool.GetCount(); }

void DownloadManager::Init() {
  DownloadItemData::PriorityChanged = {this, &DownloadManager::PriorityChanged};
  CoreGlobal::RegisterUpdate({this, &DownloadManager::Update}, "DownloadManager");
}

Ref<DownloadItem> DownloadManager::DownloadForURL(const std::optional<std::string>& url,
                                                  const OnDownloadSuccess& onSuccess, const OnDownloadError& onError,
                                                  const OnDownloadProgress& onProgress, bool useMemoryBuffer,
                                                  int priority) {
  // Checked before an item is taken, so a refusal leaves the pool and the queue as they were.
  if (!onSuccess || !url || url->empty()) {
    onError.TryInvoke(nullptr, kRefusal);
    LogSystem::LogError("Download Error:OnSuccess is null or fileName is null");
    return nullptr;
  }
  Ref<DownloadItem> item = m_pool.GetNode();
  DownloadItemData& data = *item->Data();
  data.set_URL(*url);
  data.OnSuccess = onSuccess;
  data.OnError = onError;
  data.OnProgress = onProgress;
  // Decided once, at the request: changing the filter later does not affect items already queued.
  data.isStreamming = m_bStreammingFilter && url->starts_with(Engine::Application::appFilesPath());
  data.m_useMemoryBuffer = useMemoryBuffer;
  item->set_priority(priority);
  m_ltWaitings.push_back(item);
  return item;
}

void DownloadManager::TopDownload(const Ref<DownloadItem>& item) {
  const auto found = std::ranges::find(m_ltWaitings, item);
  // With A, B, C, D waiting, moving C gives C, A, B, D: the others keep their order. An item that
  // is not waiting is ignored.
  if (found != m_ltWaitings.end()) std::rotate(m_ltWaitings.begin(), found, found + 1);
}

// The parameter is a copy, so the item outlives its removal from the lists.
bool DownloadManager::DestoryItem(Ref<DownloadItem> item) {
  if (!item) return false;
  item->Destory();
  // It stays in the running list, where `RemoveEnded` finds it disposed and hands it to the pool.
  // Recovering it here as well would release it twice.
  if (std::ranges::count(m_ltRunnings, item) > 0) return true;
  if (std::erase(m_ltNotDestory, item) == 0 && std::erase(m_ltWaitings, item) == 0) {
    LogSystem::LogError("Destory item expection.{}", item->State());
  }
  m_pool.RecoverNode(item);
  return true;
}

void DownloadManager::CloseHttpDownload(int count) {
  int closed = 0;
  // Walks a copy, so that a change to the running list during `RequestRetry` cannot upset the
  // loop.
  for (const Ref<DownloadItem>& item : std::vector(m_ltRunnings)) {
    if (item->Data()->m_bIsUseNet) {
      item->RequestRetry();
      ++closed;
    }
    if (closed >= count) break;
  }
}

// Only marks the queue, so many changes in one frame cost a single sort.
void DownloadManager::PriorityChanged(const Ref<DownloadItem>&) { m_bNeedSort = true; }

void DownloadManager::SetDownLoadSucessGlobalBack(const OnDownloadSucessBackGlobal& callback) {
  OnDownItemSucessBack = callback;
}

void DownloadManager::OnDownLoadSucessGlobalBack(const std::string& fileName, int version, int64_t size) {
  Engine::Guarded([&] { OnDownItemSucessBack.TryInvoke(fileName, version, size); });
}

void DownloadManager::Update() {
  // Ended and retried items leave first, so the slots they free are filled in the same frame.
  // Items started here also get their first `Update` below.
  RemoveEnded();
  RetryFailed();
  StartWaiting();
  for (size_t i = 0; i < m_ltRunnings.size(); ++i) {
    const Ref<DownloadItem> item = m_ltRunnings[i];
    Engine::Guarded([&] { item->Update(); });
  }
}

void DownloadManager::RemoveEnded() {
  for (size_t i = 0; i < m_ltRunnings.size();) {
    // A copy, because the erase below destroys the list's own reference. The index stays put after
    // an erase, as the next item has moved into its place.
    const Ref<DownloadItem> item = m_ltRunnings[i];
    const std::string& state = item->State();
    const bool hasResult = state == EDownloadState::Completed || state == EDownloadState::Error;
    if (!hasResult && EDownloadState::IsLive(state)) {
      ++i;
      continue;
    }
    std::erase(m_ltRunnings, item);
    // Ended without a result, so its owner has already let go of it and nobody needs to destroy
    // it.
    if (!hasResult) {
      m_pool.RecoverNode(item);
    } else if (std::ranges::count(m_ltNotDestory, item) > 0) {
      LogSystem::Assert(false, "Find repet not destory item.");
    } else {
      m_ltNotDestory.push_back(item);
    }
  }
}

void DownloadManager::RetryFailed() {
  for (size_t i = 0; i < m_ltRunnings.size();) {
    const Ref<DownloadItem> item = m_ltRunnings[i];
    if (item->State() != EDownloadState::Retrying) {
      ++i;
    } else if (item->Data()->iMaxTryCount < 0) {  // one that never gives up keeps its slot
      ++i;
      item->Retry();
      StartItem(item);
    } else {
      std::erase(m_ltRunnings, item);
      // Each retry costs one step of priority, so a failing item with 5 drops to 4 and sorts
      // behind the remaining 5s. The check keeps the subtraction from overflowing.
      if (item->priority() > INT_MIN) item->set_priority(item->priority() - 1);
      item->Retry();
      m_ltWaitings.push_back(item);
    }
  }
}

void DownloadManager::StartWaiting() {
  if (std::exchange(m_bNeedSort, false)) {
    // Highest first; being stable, it keeps equal priorities in their queue order.
    std::ranges::stable_sort(m_ltWaitings, std::greater(), [](const auto& item) { return item->Data()->m_iPriority; });
  }
  // With a limit of 8 and 6 running, 2 start. If the limit was lowered to 3, the result is
  // negative and none do.
  for (int64_t free = m_iMaxDownloadCount - std::ssize(m_ltRunnings); free > 0 && !m_ltWaitings.empty(); --free) {
    const Ref<DownloadItem> item = std::move(m_ltWaitings.front());
    m_ltWaitings.pop_front();
    // Listed before it starts, so that if it fails at once and its error callback calls
    // `DestoryItem`, it is found among the running.
    m_ltRunnings.push_back(item);
    if (item->State() == EDownloadState::Waiting) StartItem(item);  // else its owner has disposed of it
  }
}

void DownloadManager::StartItem(const Ref<DownloadItem>& item) {
  DownloadItemData& data = *item->Data();
  if (data.isStreamming) {
    // Read in place, so no temporary file is made.
    data.set_fileName(data.URL());
  } else if (data.GetMD5TempFileName().empty()) {
    item->SetState(EDownloadState::Running);
    // `Fail` ignores the try limits, so a file that cannot be made is not tried again.
    return item->Fail("Could not create the temporary file " + data.fileName());
  }
  item->Start();
}

void DownloadManager::Destory() {
  m_ltWaitings.clear();
  // The list is emptied before the items are ended. Those in `m_ltNotDestory` are left to their
  // owners.
  for (const Ref<DownloadItem>& item : std::exchange(m_ltRunnings, {})) {
    item->RequestRetry();  // for the request that it closes
    item->Destory();
  }
  m_pool.Clear();
  // The delegate is static and points to this manager, so it must not outlast it.
  DownloadItemData::PriorityChanged = nullptr;
}

void DownloadManager::ClearMemory() {
  // Gives back spare capacity only; no queued item is dropped.
  m_ltWaitings.shrink_to_fit();
  m_ltNotDestory.shrink_to_fit();
  m_pool.Clear();
}

}  // namespace Download
