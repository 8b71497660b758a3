#pragma once

#include <deque>

#include "core/core_singleton.h"
#include "resource/download/download_item.h"

namespace Download {

class CalculateFileMD5;

using OnDownloadSucessBackGlobal = Delegate<void(const std::string& fileName, int version, int64_t size)>;

/// The one download queue. Items wait by priority, run a few at a time, and are retried until their limits. Whoever
/// asked for an item destroys it when done with its file. Main thread only.
class DownloadManager final : public CoreSingleton<DownloadManager> {
 public:
  /// What the error callback gets for a request without a URL or a success callback.
  NATIVE static constexpr const char* kRefusal = "Download Error:OnSuccess is null or fileName is null.";

  /// What `MaxDownloadCount` starts as.
  static inline int MAX_DOWNLOAD_QUEUE_COUNT = 8;
  /// For the scripts.
  static inline bool URLExtend = true;
  /// Any thread may use it.
  PROPERTY static Ref<CalculateFileMD5> CalculateMD5();

  /// Downloads at a time. A lower value takes effect as running ones end.
  PROPERTY int MaxDownloadCount() const;
  void set_MaxDownloadCount(int count);
  /// Seconds for one whole request; 0 or less is no limit. A file that takes longer only ever arrives by range.
  PROPERTY int TimeOunt() const;
  void set_TimeOunt(int seconds);
  /// Whether a URL among the application's read-only files is read in place.
  PROPERTY bool StreammingFilter() const;
  void set_StreammingFilter(bool filter);

  PROPERTY int WaitListCount() const;
  PROPERTY int RunListCount() const;
  /// Items that have ended and wait for their owner to destroy them.
  PROPERTY int NDListCount() const;
  PROPERTY int PoolCount() const;

  void Init();
  /// Nothing starts before the next frame. A refused request gives no item.
  Ref<DownloadItem> DownloadForURL(const std::optional<std::string>& url, const OnDownloadSuccess& onSuccess,
                                   const OnDownloadError& onError = nullptr,
                                   const OnDownloadProgress& onProgress = nullptr, bool useMemoryBuffer = true,
                                   int priority = 0);
  /// Moves a waiting item to the front, until the next sort.
  void TopDownload(const Ref<DownloadItem>& item);
  /// Ends the item and deletes its temporary file; for a running one, in the next frame.
  bool DestoryItem(Ref<DownloadItem> item);
  /// Closes the connections of that many running items, which resume later.
  void CloseHttpDownload(int count);
  void PriorityChanged(const Ref<DownloadItem>& item);

  /// Hears of every download that succeeds.
  OnDownloadSucessBackGlobal OnDownItemSucessBack;
  void SetDownLoadSucessGlobalBack(const OnDownloadSucessBackGlobal& callback);
  void OnDownLoadSucessGlobalBack(const std::string& fileName, int version, int64_t size);

  void Update();
  /// Drops what waits and aborts what runs, without callbacks.
  void Destory();
  void ClearMemory();

 private:
  friend CoreSingleton;
  friend class DownloadGlobal;
  DownloadManager() = default;

  void RemoveEnded();
  void RetryFailed();
  void StartWaiting();
  void StartItem(const Ref<DownloadItem>& item);

  std::deque<Ref<DownloadItem>> m_ltWaitings;
  std::vector<Ref<DownloadItem>> m_ltRunnings;
  std::vector<Ref<DownloadItem>> m_ltNotDestory;
  DownloadPool<DownloadItem> m_pool;
  int m_iMaxDownloadCount = MAX_DOWNLOAD_QUEUE_COUNT;
  int m_iTimeOut = 0;
  bool m_bNeedSort = false;
  bool m_bStreammingFilter = false;
};

}  // namespace Download
