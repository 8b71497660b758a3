#pragma once

#include <limits>
#include <string>

#include "base/list.h"

namespace Download {

class DownloadItem;

/// One download. Times are game time, and speeds bytes a second.
class DownloadItemLog final : public Object {
 public:
  std::string ToString() const { return {}; }

  std::string strURL;
  int iRangeStart = 0;
  int iRangeSize = 0;
  int iPriority = 0;
  std::string state = "Running";
  std::string strErrorInfo;

  float fStartTime = 0.f;
  float fCompTime = -1.f;  ///< of the result
  float fEndTime = -1.f;   ///< of the item's destruction
  float fStartWriteFile = 0.f;
  float fEndWriteFile = 0.f;

  int iSamplingCount = 0;
  int64_t iTotalSize = 0;
  float fPreSize = 0.f;
  float fPreTime = 0.f;
  float fNowSpeed = 0.f;
  float fAverageSpeed = 0.f;
  float fMaxSpeed = std::numeric_limits<float>::lowest();
};

/// Over all downloads that were destroyed.
struct DownloadTotalLog {
  float fTotalTime = 0.f;
  int64_t iTotalSize = 0;
  int iRequestCount = 0;
  int iSuccessCount = 0;
  int iErrorCount = 0;
};

/// The queues and pools at one moment.
struct DownloadModelLog {
  int WriteFileWaitCount = 0;  ///< never filled
  int DispatchPoolCount = 0;
  int DispatchNowCount = 0;
  int DownloadWaitCount = 0;
  int DownloadRunningCount = 0;
  int DownloadNotDestoryCount = 0;
  int DownloadPoolCount = 0;
  int DownloadMaxCount = 0;
  int NowClientVersion = 0;
  int NowAppVersion = 0;
  int ServerVersionFileCount = 0;
  int ClientVersionFileCount = 0;
};

/// Statistics in memory. Nothing feeds it by itself: whoever wants them calls `Init` and reports each download's
/// events. Any other call before `Init` throws. Any thread may report, as long as the item reported on does not change
/// meanwhile; the records read back are shared, so read them once they are finished.
class DownloadLog {
 public:
  DownloadLog() = delete;

  /// Forgets what was recorded before.
  static void Init();
  /// Forgets the records and goes back to the state before `Init`, for whoever no longer wants statistics.
  NATIVE static void Close();

  static void StartDownload(DownloadItem& item);
  /// Takes a speed sample.
  static void UpdateDownloadInfo(DownloadItem& item);
  /// An empty text is a success.
  static void CompletedDownload(DownloadItem& item, const std::string& errorInfo);
  static void StartWriteFile(DownloadItem& item);
  static void CompletedWriteFile(DownloadItem& item);
  /// Moves its record to the finished ones, and adds it to the totals.
  static void DestoryDownload(DownloadItem& item);
  static void CalcDownloadModelInfo();

  PROPERTY static DownloadTotalLog m_totalData();
  PROPERTY static DownloadModelLog m_modelData();
  PROPERTY static std::vector<Ref<DownloadItemLog>> m_runningLog();
  PROPERTY static std::vector<Ref<DownloadItemLog>> m_completedData();
};

}  // namespace Download
