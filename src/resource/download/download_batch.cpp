#include "resource/download/download_batch.h"

#include <ranges>

#include "core/config/global_config.h"
#include "core/frame/custom_timer.h"
#include "core/log/log_system.h"
#include "engine/platform/log.h"
#include "resource/download/download_dispatch.h"
#include "resource/download/download_manager.h"

namespace DownloadModel {
namespace {

using Download::DownloadDispatch;
using Download::DownloadItem;
using Download::DownloadManager;
using Download::DownloadResVersion;
using Memory::MemoryBuffer;

constexpr int kResourcePriority = 10000;

}  // namespace

DownloadBatch::DownloadBatch() { DOWNLOAD_TIMER_OUT = GlobalConfig::GetInt("DOWNLOAD_NORMAL_TIMER_OUT"); }

int64_t DownloadBatch::Total() const { return total; }
int DownloadBatch::Count() const { return m_ltDownloadList->Count(); }
int DownloadBatch::Downloaded() const { return m_iIndex; }

Ref<DownloadBatch> DownloadBatch::AddDownloadURL(const std::optional<std::string>& url, bool needBuffer, bool isURL,
                                                 bool alwaysRetry) {
  if (url && !url->empty()) LogSystem::LogWarning(*url);
  return AddDownloadURL(url, Any(), needBuffer, isURL, alwaysRetry);
}

Ref<DownloadBatch> DownloadBatch::AddDownloadURL(const std::optional<std::string>& url, const Any& param,
                                                 bool needBuffer, bool isURL, bool alwaysRetry) {
  if (url && !url->empty()) Add(*url, param, needBuffer, isURL, alwaysRetry);
  return this;
}

Ref<DownloadBatch> DownloadBatch::AddDownloadURL(const Ref<List<std::string>>& urlList, bool needBuffer, bool isURL,
                                                 bool alwaysRetry) {
  for (int i = 0; urlList && i < urlList->Count(); ++i) Add(urlList->At(i), {}, needBuffer, isURL, alwaysRetry);
  return this;
}

void DownloadBatch::Add(const std::string& url, const Any& param, bool needBuffer, bool isURL, bool alwaysRetry) {
  const Ref<DownloadBatchData> entry = m_pool.GetNode();
  entry->url = url;
  entry->param = param;
  entry->needBuffer = needBuffer;
  entry->isURL = isURL;
  entry->alwaysRetry = alwaysRetry;
  m_ltDownloadList->Add(entry);
}

Ref<DownloadBatch> DownloadBatch::OnSuccess(const DownloadBatchSuccess& callback) {
  m_sucFunc = callback;
  return this;
}

Ref<DownloadBatch> DownloadBatch::OnError(const DownloadBatchError& callback) {
  m_errFunc = callback;
  return this;
}

Ref<DownloadBatch> DownloadBatch::OnProgress(const DownloadBatchProgress& callback) {
  m_proFunc = callback;
  return this;
}

Ref<DownloadBatch> DownloadBatch::Start(const DownloadBatchParser& parserFunc, float timerOut) {
  Run(Fetch::Everything, parserFunc, timerOut);
  return this;
}

Ref<DownloadBatch> DownloadBatch::StartByHttp(const DownloadBatchParser& parserFunc, float timerOut) {
  Run(Fetch::NetworkOnly, parserFunc, timerOut);
  return this;
}

void DownloadBatch::Run(Fetch fetch, const DownloadBatchParser& parserFunc, float timerOut) {
  const std::vector<Ref<DownloadBatchData>> entries = m_ltDownloadList->items();
  if (timerOut < 0.f) timerOut = static_cast<float>(DOWNLOAD_TIMER_OUT);
  const int run = ++m_run;
  m_parserFunc = parserFunc;
  m_strErrorInfo.clear();
  total = nowDownload = m_iIndex = 0;
  if (entries.empty()) return Completed();

  // The total has to be complete before the first resource file reports, which it may do inside its start.
  for (const auto& entry : entries | std::views::reverse) {
    entry->m_run = run;
    entry->downloaded = false;
    entry->iNSize = 0;
    entry->isURL ? RequestURL(*entry, timerOut) : Subscribe(entry, fetch);
  }
  for (const auto& entry : entries) {
    if (entry->isURL || entry->downloaded || entry->m_run != run) continue;
    // When the parser has cleared the batch, the rest must not stay listed with nobody to start them.
    m_run == run ? StartResource(entry, fetch, timerOut) : Unsubscribe(entry);
  }
}

void DownloadBatch::RequestURL(DownloadBatchData& entry, float timerOut) {
  entry.item = DownloadManager::Instance().DownloadForURL(entry.url, {this, &DownloadBatch::DownloadCompletedForURL},
                                                          {this, &DownloadBatch::DownloadErrorForURL}, nullptr,
                                                          entry.needBuffer, 0);
  if (!entry.item) return Fail(entry, DownloadManager::kRefusal);
  if (entry.alwaysRetry) entry.item->Data()->iMaxTryCount = -1;
  entry.item->Data()->TimerOut = timerOut;
  entry.item->Data()->m_lMaxSize = entry.maxSize;
}

void DownloadBatch::Subscribe(const Ref<DownloadBatchData>& entry, Fetch fetch) {
  const DownloadResVersion& list = DownloadResVersion::Instance();
  entry->iSize = list.NeedHttpDownload(entry->url) ? list.GetFileSize(entry->url) : 0;
  total += entry->iSize;
  if (fetch == Fetch::NetworkOnly && entry->iSize == 0) return;
  DownloadDispatch::Instance()
      .GetResource(entry->url)
      ->OnSuccess({this, &DownloadBatch::DownloadCompleted}, entry)
      ->OnProgress({this, &DownloadBatch::DownloadProgress}, entry)
      ->OnError({this, &DownloadBatch::DownloadError}, entry);
}

void DownloadBatch::Unsubscribe(const Ref<DownloadBatchData>& entry) {
  if (const auto item = DownloadDispatch::Instance().GetItem(entry->url)) item->Withdraw(entry);
}

void DownloadBatch::StartResource(const Ref<DownloadBatchData>& entry, Fetch fetch, float timerOut) {
  if (fetch == Fetch::NetworkOnly && entry->iSize == 0) return DownloadCompleted(entry->url, nullptr, entry);
  const auto item = DownloadDispatch::Instance().GetResource(entry->url);
  item->OnAlwaysRetry()->Start(entry->needBuffer, timerOut)->set_priority(kResourcePriority);
}

Ref<DownloadBatch> DownloadBatch::Clear() {
  const auto entries = std::exchange(m_ltDownloadList->items(), {});
  ++m_run;
  nowDownload = m_iIndex = 0;
  m_strErrorInfo.clear();
  m_sucFunc = nullptr;
  m_errFunc = nullptr;
  m_proFunc = nullptr;
  m_parserFunc = nullptr;

  for (const auto& entry : entries) {
    if (entry->useCount() > 1) continue;  // a download still refers to it, so it must not turn up in the next run
    entry->url.clear();
    entry->param = {};
    entry->item = nullptr;
    entry->isURL = entry->downloaded = false;
    entry->iSize = entry->iNSize = 0;
    entry->maxSize = 0;
    m_pool.RecoverNode(entry);
  }
  return this;
}

Ref<DownloadBatch> DownloadBatch::Destory() {
  ++m_run;
  m_ltDownloadList = nullptr;
  m_pool.Clear();
  return this;
}

void DownloadBatch::Release() {
  Clear();
  Destory();
}

Ref<DownloadBatchData> DownloadBatch::GetBatchData(const std::string& url) const {
  for (const auto& entry : *m_ltDownloadList) {
    if (entry->url == url) return entry;
  }
  return nullptr;
}

bool DownloadBatch::IsOfEarlierRun(const Ref<DownloadBatchData>& entry) const { return entry && entry->m_run != m_run; }

void DownloadBatch::DownloadCompleted(const std::string& strFileName, const Ref<MemoryBuffer>& buffer,
                                      const Any& attachObject) {
  const auto entry = attachObject.AsObject<DownloadBatchData>();
  if (IsOfEarlierRun(entry)) return;
  if (entry && !entry->downloaded) return Deliver(*entry, buffer);
  LogEntries();
  LogSystem::LogError("DownloadCompleted Error{}", strFileName);
}

void DownloadBatch::DownloadError(const std::string& strFileName, const Any& attachObject,
                                  const std::string& strErrorInfo) {
  const auto entry = attachObject.AsObject<DownloadBatchData>();
  if (IsOfEarlierRun(entry)) return;
  if (entry && !entry->downloaded) return Fail(*entry, strErrorInfo + " : " + strFileName);
  LogSystem::LogError("DownloadError Error{}", strFileName);
}

void DownloadBatch::DownloadProgress(float progress, const Any& attachObject) {
  const auto entry = attachObject.AsObject<DownloadBatchData>();
  if (!entry || IsOfEarlierRun(entry) || !(progress > 0.f) || total == 0) return;
  const int bytes = static_cast<int>(entry->iSize * std::min<double>(progress, 1.0));
  nowDownload += int64_t{bytes} - std::exchange(entry->iNSize, bytes);
  m_proFunc.TryInvoke(nowDownload, total);
}

void DownloadBatch::DownloadCompletedForURL(const Ref<DownloadItem>& item) {
  if (const auto entry = TakeEntryOf(item)) Deliver(*entry, item->Data()->bData);
}

void DownloadBatch::DownloadErrorForURL(const Ref<DownloadItem>& item, const std::string& strErrorInfo) {
  if (const auto entry = TakeEntryOf(item)) Fail(*entry, strErrorInfo);
}

/// Disposes of the item, and gives its entry unless that belongs to an earlier run.
Ref<DownloadBatchData> DownloadBatch::TakeEntryOf(const Ref<DownloadItem>& item) {
  if (!item) return nullptr;
  item->Destory();
  if (!m_ltDownloadList) return nullptr;
  for (const auto& entry : *m_ltDownloadList) {
    if (entry->item == item) return entry;
  }
  return nullptr;
}

void DownloadBatch::LogEntries() const {
  for (int i = 0; i < Count(); ++i) {
    const std::string url = m_ltDownloadList->At(i)->url;
    LogSystem::Log(url);
    if (const auto item = DownloadDispatch::Instance().GetItem(url)) item->ToString();
  }
}

void DownloadBatch::Deliver(DownloadBatchData& entry, const Ref<MemoryBuffer>& buffer) {
  const int run = m_run;
  const std::string url = entry.url;  // copies, since the parser may clear the batch
  const Any param = entry.param;
  entry.downloaded = true;
  const int finished = ++m_iIndex;
  Engine::Guarded([&] { m_parserFunc.TryInvoke(url, buffer, param); });
  if (m_run == run && finished == Count()) Completed();
}

void DownloadBatch::Fail(DownloadBatchData& entry, const std::string& errorInfo) {
  entry.downloaded = true;
  if (m_strErrorInfo.empty()) m_strErrorInfo = errorInfo;
  if (++m_iIndex == Count()) Completed();
}

void DownloadBatch::Completed() {
  CustomTimerController::Instance().DoOnce({this, &DownloadBatch::CallbackCompleted}, m_run, 0.f);
}

void DownloadBatch::CallbackCompleted(const Ref<CustomTimer>&, const Any& run) {
  if (run != m_run) return;
  const std::string errorInfo = m_strErrorInfo;
  Engine::Guarded([&] {
    if (errorInfo.empty() || !m_errFunc.TryInvoke(errorInfo)) m_sucFunc.TryInvoke();
  });
}

}  // namespace DownloadModel
