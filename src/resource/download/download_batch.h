#pragma once

#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"
#include "core/memory/object_poll.h"

class CustomTimer;

namespace Download {
class DownloadItem;
}

namespace DownloadModel {

using DownloadBatchSuccess = Action;
using DownloadBatchError = Delegate<void(const std::string& errorInfo)>;
/// In bytes, over the resource files that have to come from the network.
using DownloadBatchProgress = Delegate<void(int64_t progress, int64_t total)>;
/// One entry has arrived. The buffer, if there is one, is the receiver's.
using DownloadBatchParser =
    Delegate<void(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer, const Any& param)>;

class DownloadBatchData final : public Object {
 public:
  /// A full URL, or the name of a file in the version list.
  std::string url;
  bool isURL = false;
  Any param;
  bool needBuffer = false;
  bool alwaysRetry = false;
  /// The largest body of a URL, in bytes; 0 or less is no limit. A larger one fails the try.
  int64_t maxSize = 0;

  /// It has arrived or failed, and was counted.
  bool downloaded = false;
  /// Of a URL, while it is fetched.
  Ref<Download::DownloadItem> item;
  /// Its share of the total, and how much of that has come.
  int iSize = 0;
  int iNSize = 0;

 private:
  friend class DownloadBatch;
  int m_run = 0;  ///< the last run that started it
};

/// A job of several downloads: `Clear`, add entries, set callbacks, start. A failed entry does not stop the others.
/// One of the two end callbacks runs, never inside the start; without an error callback it is the success callback,
/// whatever failed. What arrives for a run that was cleared is ignored.
///
/// `Instance` is the scripts' shared batch: any script may clear it at any time. Code that must not lose its run to
/// that, as the scene loader, makes a batch of its own.
class DownloadBatch final : public CoreSingleton<DownloadBatch> {
 public:
  NATIVE DownloadBatch();

  /// Stands in for a negative time-out.
  static inline int DOWNLOAD_TIMER_OUT = 120;

  /// Expected bytes.
  PROPERTY int64_t Total() const;
  /// Entries, and how many of them have finished.
  PROPERTY int Count() const;
  PROPERTY int Downloaded() const;

  // These give the batch, so that calls chain. The first two pass over an empty `url`.
  Ref<DownloadBatch> AddDownloadURL(const std::optional<std::string>& url, bool needBuffer, bool isURL,
                                    bool alwaysRetry);
  Ref<DownloadBatch> AddDownloadURL(const std::optional<std::string>& url, const Any& param, bool needBuffer,
                                    bool isURL, bool alwaysRetry);
  Ref<DownloadBatch> AddDownloadURL(const Ref<List<std::string>>& urlList, bool needBuffer, bool isURL,
                                    bool alwaysRetry);
  Ref<DownloadBatch> OnSuccess(const DownloadBatchSuccess& callback);
  Ref<DownloadBatch> OnError(const DownloadBatchError& callback);
  Ref<DownloadBatch> OnProgress(const DownloadBatchProgress& callback);
  /// An attempt that gets no byte for `timerOut` seconds is given up.
  Ref<DownloadBatch> Start(const DownloadBatchParser& parserFunc, float timerOut = -1.f);
  /// The same, but resource files that need nothing from the network count as done without a look at the disk.
  Ref<DownloadBatch> StartByHttp(const DownloadBatchParser& parserFunc, float timerOut = -1.f);
  Ref<DownloadBatch> Clear();

  /// After either of these, using the batch throws.
  Ref<DownloadBatch> Destory();
  void Release();

  /// The first entry with that `url`.
  Ref<DownloadBatchData> GetBatchData(const std::string& url) const;

 private:
  enum class Fetch { Everything, NetworkOnly };

  void Add(const std::string& url, const Any& param, bool needBuffer, bool isURL, bool alwaysRetry);
  void Run(Fetch fetch, const DownloadBatchParser& parserFunc, float timerOut);
  void RequestURL(DownloadBatchData& entry, float timerOut);
  void Subscribe(const Ref<DownloadBatchData>& entry, Fetch fetch);
  void Unsubscribe(const Ref<DownloadBatchData>& entry);
  void StartResource(const Ref<DownloadBatchData>& entry, Fetch fetch, float timerOut);

  void DownloadCompleted(const std::string& strFileName, const Ref<Memory::MemoryBuffer>& buffer,
                         const Any& attachObject);
  void DownloadError(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo);
  void DownloadProgress(float progress, const Any& attachObject);
  void DownloadCompletedForURL(const Ref<Download::DownloadItem>& item);
  void DownloadErrorForURL(const Ref<Download::DownloadItem>& item, const std::string& strErrorInfo);
  bool IsOfEarlierRun(const Ref<DownloadBatchData>& entry) const;
  Ref<DownloadBatchData> TakeEntryOf(const Ref<Download::DownloadItem>& item);
  void LogEntries() const;

  void Deliver(DownloadBatchData& entry, const Ref<Memory::MemoryBuffer>& buffer);
  void Fail(DownloadBatchData& entry, const std::string& errorInfo);
  void Completed();
  void CallbackCompleted(const Ref<CustomTimer>& timer, const Any& run);

  Ref<List<Ref<DownloadBatchData>>> m_ltDownloadList = New<List<Ref<DownloadBatchData>>>();
  SimpleObjectPoll<DownloadBatchData> m_pool;
  int m_run = 1;  ///< raised by whatever makes results in flight obsolete
  int m_iIndex = 0;
  int64_t total = 0;
  int64_t nowDownload = 0;
  std::string m_strErrorInfo;  ///< the first of the run
  DownloadBatchSuccess m_sucFunc;
  DownloadBatchError m_errFunc;
  DownloadBatchProgress m_proFunc;
  DownloadBatchParser m_parserFunc;
};

}  // namespace DownloadModel
