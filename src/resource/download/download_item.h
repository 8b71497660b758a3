#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "core/memory/memory_buffer.h"
#include "resource/download/download_pool.h"
#include "resource/download/download_state.h"

namespace Engine {
class WebRequest;
}

namespace Download {

class DownloadItem;
class IDownloadHandler;

using OnDownloadSuccess = Delegate<void(const Ref<DownloadItem>& item)>;
/// There is no item when the request was refused outright.
using OnDownloadError = Delegate<void(const Ref<DownloadItem>& item, const std::string& errorInfo)>;
using OnDownloadProgress = Delegate<void(float progress)>;
using OnPriorityChanged = Delegate<void(const Ref<DownloadItem>& item)>;

/// The settings and counters of one download. Its owner may adjust them until the next frame starts it.
class DownloadItemData final : public Object {
 public:
  /// Raised when the priority of a waiting item changes.
  static inline OnPriorityChanged PriorityChanged;
  /// The size of the buffer that a handler factory gets.
  static inline uint32_t MAX_PREALLOC = 512 << 10;
  /// For the scripts.
  static inline int BIG_SIZE_THRESHOLD = 3 << 20;

  DownloadItemData();
  void Reset();

  PROPERTY const std::string& URL() const;
  void set_URL(const std::string& url);
  /// The temporary file, relative to the data directory; for a local item, the URL.
  PROPERTY const std::string& fileName() const;
  void set_fileName(const std::string& name);

  /// No name is used twice in a run: a worker may still be reading the file of a download that has ended.
  static std::string TryGetTempFileName();
  /// The same, and makes the empty file; "" when it cannot.
  static std::string GetTempFileName();
  /// Names are not reused, so this does nothing.
  static void RecoveryTempFileName(const std::string& name);
  /// The last number given to a temporary name; 0 before the first.
  PROPERTY static int m_iMaxTempFile();
  /// Names offered for reuse, which are taken before a new number. Since none is offered, it stays empty.
  PROPERTY static const std::vector<std::string>& m_ltTempFileName();
  /// The item's own temporary file, which is named and made on the first call; "" when it cannot be made.
  std::string GetMD5TempFileName();
  int64_t GetMD5TempFileSize() const;

  // Limits; 0 or less is none. The item fails when a count passes its limit.
  /// Error statuses, unusable answers, bodies above `m_lMaxSize`, write failures, stalls and transfers that outlast the
  /// request time-out are tries.
  int iMaxTryCount;
  /// Every failed attempt is an error, a lost connection too.
  int iMaxErrorNum;
  /// Real seconds without a byte that make a stall.
  float TimerOut;
  /// Bytes of the body. A larger one, announced or not, fails its attempt as soon as that shows, and no more of it is
  /// kept.
  int64_t m_lMaxSize;

  OnDownloadSuccess OnSuccess;
  OnDownloadError OnError;
  OnDownloadProgress OnProgress;
  /// After a success with `m_useMemoryBuffer`, the whole file. It belongs to whoever takes it.
  Ref<Memory::MemoryBuffer> bData;
  bool m_useMemoryBuffer;
  /// An empty body is accepted.
  bool m_bCanNullDownloaded;
  /// It counts as traffic, and is subject to the request time-out.
  bool m_bIsUseNet;
  /// It is a read-only file of the application, and needs no request.
  bool isStreamming;
  /// A size of 0 or less asks for the whole resource. Only a range can be resumed.
  int m_iRangeStart;
  int m_iRangeSize;

  /// Of the resource file, if it is one.
  std::string m_sFileName;
  std::string m_sMD5;
  int m_iVersion;

  int m_iPriority;
  int m_iTryLoadCount;
  int m_iHappenErrorCount;
  /// The next attempt goes on from what the temporary file holds.
  bool m_bIsContinue;
  /// It was started once.
  bool isInit;

 private:
  std::string m_strUrl;
  std::string m_strTempFileName;
};

/// One download into a temporary file, over as many attempts as it takes. `DownloadManager` drives it. The file lasts
/// until the owner destroys the item.
class DownloadItem final : public IDownloadItem {
 public:
  /// One of `EDownloadState`.
  PROPERTY const std::string& State() const;
  /// A change that makes no sense is logged, and made all the same.
  void SetState(std::string_view state);
  PROPERTY Ref<DownloadItemData> Data() const;
  PROPERTY int priority() const;
  void set_priority(int priority);
  /// What the file has received so far, over all attempts.
  NATIVE int64_t receivedBytes() const;

  void Init() override;
  /// Cancels the attempt and deletes the temporary file.
  void Release() override;
  void Destory();

  /// Opens an attempt.
  void Start();
  void Update();
  /// Ends a running attempt, so that the next one resumes.
  void RequestRetry();
  /// Makes it wait for that next attempt.
  void Retry();

  /// These two count a failed attempt, and then retry or fail.
  void HappenError(const std::string& errorInfo, bool addTry);
  void HappenTimeOutError(const std::string& errorInfo);
  void OnSuccess(bool isDownLoad);
  /// Ends it through its error callback, whatever the counts.
  NATIVE void Fail(const std::string& errorInfo);

  static bool DownloadHasError(const Engine::WebRequest& loader, bool canNullDownloaded);

 private:
  int ResumableBytes();
  void SendRequest();
  Ref<IDownloadHandler> MakeHandler() const;
  void EndAttempt();
  bool OutlastedTimeOut() const;
  void CheckForStall();
  void CancelAttempt();
  void DeleteTempFile();

  const Ref<DownloadItemData> m_Data = New<DownloadItemData>();
  std::string m_state{EDownloadState::None};

  // The open attempt.
  Ref<Engine::WebRequest> m_loader;
  Ref<IDownloadHandler> m_handler;
  int m_resumedAt = 0;
  double m_startedAt = 0.0;
  int64_t m_lastReceived = 0;
  double m_lastReceivedTime = 0.0;
};

}  // namespace Download
