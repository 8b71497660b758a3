/*
 * Keeps download statistics in one shared record set, which `Init` creates and `Close` drops.
 * `StartDownload` opens a record for an item, the update, write-file and completion calls look it
 * up through the item and fill it in, and `DestoryDownload` moves it to the finished list and adds
 * its figures to the totals. `CalcDownloadModelInfo` stands apart: it takes a snapshot of queue
 * and pool sizes. The public methods hold one lock for their whole run, and the getters return
 * copies made under it.
 */
#include "resource/download/download_log.h"

#include <mutex>

#include "core/log/log_system.h"
#include "engine/scene/time.h"
#include "resource/download/download_dispatch.h"
#include "resource/download/download_manager.h"

namespace Download {
namespace {

using Engine::Time;

struct Records final : Object {
  DownloadTotalLog total;
  DownloadModelLog model;
  // The references keep a tracked item alive until `DestoryDownload`, `Init` or `Close` lets go of
  // it.
  List<Ref<DownloadItem>> runningItems;
  List<Ref<DownloadItemLog>> runningLogs;  ///< at the same positions
  List<Ref<DownloadItemLog>> completed;
};

/// Every operation holds it, so that any thread may report.
std::mutex& RecordsLock() {
  // Never deleted, so it still exists if a thread reports while static objects are being
  // destroyed. The mutex is not recursive, so no public method may call another one while holding
  // it.
  static auto* const lock = new std::mutex;
  return *lock;
}

/// Empty before `Init`.
Ref<Records>& TheRecords() {
  static auto* const records = new Ref<Records>;
  return *records;
}

/// Absent, after a complaint that names the event, for an item that is not tracked.
Ref<DownloadItemLog> RecordOf(DownloadItem& item, std::string_view event) {
  // The caller must already hold the lock. The position in one list is the index into the other,
  // so both lists must always change together.
  const int index = TheRecords()->runningItems.IndexOf(&item);
  if (index >= 0) return TheRecords()->runningLogs[index];
  LogSystem::LogError("Download {} log not exsist item.", event);
  return nullptr;
}

}  // namespace

void DownloadLog::Init() {
  const std::lock_guard lock(RecordsLock());
  TheRecords() = New<Records>();
}

void DownloadLog::Close() {
  const std::lock_guard lock(RecordsLock());
  TheRecords() = nullptr;
}

void DownloadLog::StartDownload(DownloadItem& item) {
  const std::lock_guard lock(RecordsLock());
  Records& records = *TheRecords();
  // A second start keeps the first record, with its times and samples.
  if (records.runningItems.Contains(&item)) return LogSystem::LogError("Download start log exsist item.");
  const auto record = New<DownloadItemLog>();
  record->strURL = item.Data()->URL();
  record->iRangeStart = item.Data()->m_iRangeStart;
  record->iRangeSize = item.Data()->m_iRangeSize;
  record->iPriority = item.priority();
  // The first speed sample is measured from the start, since `fPreTime` begins there.
  record->fStartTime = record->fPreTime = Time::time();
  records.runningItems.Add(&item);
  records.runningLogs.Add(record);
}

void DownloadLog::UpdateDownloadInfo(DownloadItem& item) {
  const std::lock_guard lock(RecordsLock());
  const auto record = RecordOf(item, "update");
  const bool isRunning = item.State() == EDownloadState::Running;
  LogSystem::Assert(isRunning, "Download update log not running state.");
  if (!record || !isRunning) return;

  const float elapsed = Time::time() - std::exchange(record->fPreTime, Time::time());
  const int64_t before = std::exchange(record->iTotalSize, item.receivedBytes());
  // With 1000 bytes before and 200 after a restart, the difference of -800 counts as 0, while
  // `iTotalSize` does drop to 200.
  const int64_t gained = std::max<int64_t>(record->iTotalSize - before, 0);  // an attempt may have started over
  record->fPreSize = static_cast<float>(before);
  // Two samples at the same game time leave nothing to divide by, and the second one counts as
  // speed 0.
  record->fNowSpeed = elapsed > 0.f ? static_cast<float>(gained) / elapsed : 0.f;
  record->fMaxSpeed = std::max(record->fMaxSpeed, record->fNowSpeed);
  ++record->iSamplingCount;
  // A running mean that needs no stored samples: speeds of 100 and 200 give 0 + 100 / 1 = 100,
  // then 100 + 100 / 2 = 150. The count must be raised first, or the first sample would divide by
  // 0.
  record->fAverageSpeed += (record->fNowSpeed - record->fAverageSpeed) / static_cast<float>(record->iSamplingCount);
}

void DownloadLog::CompletedDownload(DownloadItem& item, const std::string& errorInfo) {
  const std::lock_guard lock(RecordsLock());
  // The record stays among the running ones; only `DestoryDownload` moves it.
  if (const auto record = RecordOf(item, "completed")) {
    record->strErrorInfo = errorInfo;
    record->state = item.State();
    record->fCompTime = Time::time();
  }
}

void DownloadLog::StartWriteFile(DownloadItem& item) {
  const std::lock_guard lock(RecordsLock());
  if (const auto record = RecordOf(item, "write file")) record->fStartWriteFile = Time::time();
}

void DownloadLog::CompletedWriteFile(DownloadItem& item) {
  const std::lock_guard lock(RecordsLock());
  if (const auto record = RecordOf(item, "write file")) record->fEndWriteFile = Time::time();
}

void DownloadLog::DestoryDownload(DownloadItem& item) {
  const std::lock_guard lock(RecordsLock());
  const auto record = RecordOf(item, "destory");
  if (!record) return;
  record->state = EDownloadState::Disposed;
  record->fEndTime = Time::time();

  Records& records = *TheRecords();
  // Durations add up even when downloads overlap: two that run side by side for 5 seconds add 10.
  records.total.fTotalTime += record->fEndTime - record->fStartTime;
  records.total.iTotalSize += record->iTotalSize;
  ++records.total.iRequestCount;
  // The error text decides, because the state was just overwritten with `Disposed`.
  ++(record->strErrorInfo.empty() ? records.total.iSuccessCount : records.total.iErrorCount);
  records.runningItems.Remove(&item);
  records.runningLogs.Remove(record);
  records.completed.Add(record);
}

void DownloadLog::CalcDownloadModelInfo() {
  const std::lock_guard lock(RecordsLock());
  const DownloadDispatch& dispatch = DownloadDispatch::Instance();
  const DownloadManager& manager = DownloadManager::Instance();
  const DownloadResVersion& list = DownloadResVersion::Instance();
  // Replaces the whole snapshot, so a field not named here goes back to 0. The lock covers the
  // records but not the manager, whose lists belong to the main thread, so call this there.
  TheRecords()->model = {
      .DispatchPoolCount = dispatch.GetPoolCount(),
      .DispatchNowCount = dispatch.GetNowCount(),
      .DownloadWaitCount = manager.WaitListCount(),
      .DownloadRunningCount = manager.RunListCount(),
      .DownloadNotDestoryCount = manager.NDListCount(),
      .DownloadPoolCount = manager.PoolCount(),
      .DownloadMaxCount = manager.MaxDownloadCount(),
      .NowClientVersion = list.BigVersion(),
      .NowAppVersion = list.AppVersion(),
      .ServerVersionFileCount = list.ServerListCount(),
      .ClientVersionFileCount = list.ClientListCount(),
  };
}

DownloadTotalLog DownloadLog::m_totalData() {
  const std::lock_guard lock(RecordsLock());
  return TheRecords()->total;
}

DownloadModelLog DownloadLog::m_modelData() {
  const std::lock_guard lock(RecordsLock());
  // All zeros until `CalcDownloadModelInfo` has run since the last `Init`.
  return TheRecords()->model;
}

std::vector<Ref<DownloadItemLog>> DownloadLog::m_runningLog() {
  const std::lock_guard lock(RecordsLock());
  return TheRecords()->runningLogs.items();
}

std::vector<Ref<DownloadItemLog>> DownloadLog::m_completedData() {
  const std::lock_guard lock(RecordsLock());
  return TheRecords()->completed.items();
}

}  // namespace Download
