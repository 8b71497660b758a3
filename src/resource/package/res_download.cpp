#include "resource/package/res_download.h"

#include "engine/platform/log.h"
#include "resource/download/download_dispatch.h"
#include "resource/files/async_file_path_dispatch.h"

namespace GameEntry::Boot {

using Download::DownloadDispatch;
using Download::DownloadDispatchItem;

namespace {

/// The entry, if the present batch still waits for it.
Ref<DownloadItmeData> Awaited(const Any& attachObject) {
  const auto entry = attachObject.As<Ref<DownloadItmeData>>();
  return entry->url.empty() || entry->downloaded ? nullptr : entry;
}

}  // namespace

ResDownload& ResDownload::AddDownloadURL(const std::string& url, const Any& param) {
  if (url.empty()) return *this;
  const Ref<DownloadItmeData> entry = m_pool.GetNode();
  entry->url = url;
  entry->param = param;
  m_ltDownloadList->Add(entry);
  return *this;
}

ResDownload& ResDownload::OnSuccess(const ResDownloadBatchSuccess& callback) {
  m_sucFunc = callback;
  return *this;
}

ResDownload& ResDownload::OnError(const ResDownloadBatchError& callback) {
  m_errFunc = callback;
  return *this;
}

ResDownload& ResDownload::OnProgress(const ResDownloadBatchProgress& callback) {
  m_proFunc = callback;
  return *this;
}

ResDownload& ResDownload::OnSingleSucc(const ResDownloadSingleSuccess& callback) {
  m_singleSuccFunc = callback;
  return *this;
}

ResDownload& ResDownload::Start(int iPriority) {
  m_fTotalPerent = 0.f;
  m_iIndex = 0;
  std::vector<Ref<DownloadDispatchItem>> items;
  for (const Ref<DownloadItmeData>& entry : std::vector(m_ltDownloadList->items())) {
    entry->downloaded = false;
    entry->fPrecent = 0.f;
    const auto item = items.emplace_back(DownloadDispatch::Instance().GetResource(entry->url));
    item->OnSuccess({this, &ResDownload::DownloadCompleted}, entry);
    item->OnProgress({this, &ResDownload::OnDownloadDispatchProgress}, entry);
    item->OnError({this, &ResDownload::DownloadError}, entry);
    item->set_priority(iPriority);
  }
  for (const Ref<DownloadDispatchItem>& item : items) {
    if (!item->FileName().empty()) item->Start(false, static_cast<float>(AsyncFilePathDispatch::DOWNLOAD_TIMER_OUT));
  }
  return *this;
}

ResDownload& ResDownload::Stop() {
  for (const Ref<DownloadItmeData>& entry : std::vector(m_ltDownloadList->items())) {
    if (const auto item = DownloadDispatch::Instance().GetItem(entry->url)) item->Withdraw(entry);
  }
  return *this;
}

ResDownload& ResDownload::Clear() {
  m_strErrorInfo.clear();
  m_iIndex = 0;
  OnSuccess(nullptr).OnProgress(nullptr).OnError(nullptr);
  for (const Ref<DownloadItmeData>& entry : std::exchange(m_ltDownloadList->items(), {})) {
    entry->url.clear();
    entry->downloaded = false;
    entry->fPrecent = 0.f;
    entry->param = {};
    // One that a download still holds must not come back as an entry of the next batch.
    if (entry->useCount() == 1) m_pool.RecoverNode(entry);
  }
  return *this;
}

ResDownload& ResDownload::Destory() {
  if (m_ltDownloadList) Clear();
  m_ltDownloadList = nullptr;
  m_pool.Clear();
  return *this;
}

ResDownload& ResDownload::Release() { return Destory(); }

void ResDownload::OnDownloadDispatchProgress(float fPrecent, const Any& attachObject) {
  const Ref<DownloadItmeData> entry = Awaited(attachObject);
  if (!entry) return;
  m_fTotalPerent += fPrecent - std::exchange(entry->fPrecent, fPrecent);
  m_proFunc.TryInvoke(Any(entry->param), m_fTotalPerent / static_cast<float>(Count()));
}

void ResDownload::DownloadCompleted(const std::string& name, const Ref<Memory::MemoryBuffer>&,
                                    const Any& attachObject) {
  const Ref<DownloadItmeData> entry = Awaited(attachObject);
  if (!entry) return;
  entry->downloaded = true;
  const int finished = ++m_iIndex;
  const Any param = entry->param;
  Engine::Guarded([&] { m_singleSuccFunc.TryInvoke(param, name); });
  const bool wasCleared = entry->url.empty();
  if (!wasCleared && finished == Count()) Completed(param);
}

void ResDownload::DownloadError(const std::string&, const Any& attachObject, const std::string& errorInfo) {
  const Ref<DownloadItmeData> entry = Awaited(attachObject);
  if (!entry) return;
  entry->downloaded = true;
  if (m_strErrorInfo.empty()) m_strErrorInfo = errorInfo;
  if (++m_iIndex == Count()) Completed(Any(entry->param));
}

void ResDownload::Completed(const Any& param) {
  if (m_errFunc && !m_strErrorInfo.empty()) {
    m_errFunc(param, std::string(m_strErrorInfo));
  } else {
    m_sucFunc.TryInvoke(param);
  }
}

}  // namespace GameEntry::Boot
