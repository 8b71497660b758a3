#pragma once

#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"
#include "core/memory/object_poll.h"

namespace GameEntry::Boot {

// Each gets the `param` of the entry that caused the call.
using ResDownloadBatchSuccess = Delegate<void(const Any& param)>;
using ResDownloadBatchProgress = Delegate<void(const Any& param, float progress)>;
using ResDownloadBatchError = Delegate<void(const Any& param, const std::string& errorInfo)>;
using ResDownloadSingleSuccess = Delegate<void(const Any& param, const std::string& name)>;

class DownloadItmeData final : public Object {
 public:
  /// A name of the version list. Empty once its batch was cleared.
  std::string url;
  /// It has arrived or failed.
  bool downloaded = false;
  float fPrecent = 0.f;
  Any param;
};

/// Downloads a list of resource files as one job. When all have arrived or failed it reports the first error or,
/// without one or without an error callback, success. An empty batch reports nothing.
class ResDownload final : public CoreSingleton<ResDownload> {
 public:
  PROPERTY int Count() const { return m_ltDownloadList->Count(); }
  PROPERTY int Downloaded() const { return m_iIndex; }
  /// The sum of the entries' progress.
  PROPERTY float TotalPerent() const { return m_fTotalPerent; }

  /// An empty name is passed over.
  ResDownload& AddDownloadURL(const std::string& url, const Any& param = {});
  ResDownload& OnSuccess(const ResDownloadBatchSuccess& callback);
  ResDownload& OnError(const ResDownloadBatchError& callback);
  ResDownload& OnProgress(const ResDownloadBatchProgress& callback);
  ResDownload& OnSingleSucc(const ResDownloadSingleSuccess& callback);

  /// Files that are current are reported inside it.
  ResDownload& Start(int iPriority);
  /// Withdraws from the downloads under way. Those that others wait for go on.
  ResDownload& Stop();
  /// Begins a new batch, with only the callback for single files kept. Downloads under way go on, and no longer count.
  ResDownload& Clear();
  /// After either of these, using the batch throws.
  ResDownload& Destory();
  ResDownload& Release();

 private:
  friend CoreSingleton;
  ResDownload() = default;

  void OnDownloadDispatchProgress(float fPrecent, const Any& attachObject);
  void DownloadCompleted(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer, const Any& attachObject);
  void DownloadError(const std::string& name, const Any& attachObject, const std::string& errorInfo);
  void Completed(const Any& param);

  Ref<List<Ref<DownloadItmeData>>> m_ltDownloadList = New<List<Ref<DownloadItmeData>>>();
  SimpleObjectPoll<DownloadItmeData> m_pool;
  int m_iIndex = 0;
  float m_fTotalPerent = 0.f;
  std::string m_strErrorInfo;
  ResDownloadBatchSuccess m_sucFunc;
  ResDownloadBatchProgress m_proFunc;
  ResDownloadBatchError m_errFunc;
  ResDownloadSingleSuccess m_singleSuccFunc;
};

}  // namespace GameEntry::Boot
