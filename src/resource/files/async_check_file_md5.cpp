/*
 * Hashes the files of the version list and marks in each entry whether it must be downloaded. The
 * checker's frame update hands entries to idle workers; a worker hashes on a pool thread, then
 * posts its result to the main thread, where the entry is marked and the worker becomes idle
 * again. Counters, idle queue and entries are therefore changed on the main thread alone, without
 * locks.
 */
#include "resource/files/async_check_file_md5.h"

#include "core/core_global.h"
#include "core/frame/thread_pool_manager.h"
#include "core/log/log_system.h"
#include "resource/version/download_res_version.h"

namespace Download {

AsyncCheckMD5Data::AsyncCheckMD5Data(const Ref<AsyncCheckFileMD5>& checker) : m_checker(checker) {}

bool AsyncCheckMD5Data::NeedDownload() const { return m_Need; }
bool AsyncCheckMD5Data::Running() const { return m_bIsRuning; }
int AsyncCheckMD5Data::Index() const { return m_iIndex; }

void AsyncCheckMD5Data::Start(const std::string& name, int index, const std::string& md5) {
  if (m_bIsStart) return LogSystem::Assert(false, "this item is starting");
  m_FileName = name;
  m_iIndex = index;
  m_MD5 = md5;
  m_Need = true;
  m_bIsStart = true;
  ThreadPoolManager::Instance().RunAsync(Action::Owning(this, &AsyncCheckMD5Data::AsyncCheckRun));
}

void AsyncCheckMD5Data::Destory() { m_bIsRuning = false; }

void AsyncCheckMD5Data::AsyncCheckRun() {
  const bool need = IsStale(m_FileName, m_MD5);
  // The Ref in the lambda keeps the worker alive until it has reported, even if the checker has
  // dropped it meanwhile.
  ThreadPoolManager::Instance().QueueOnMainThread([self = Ref(this), need] { self->Report(need); });
}

void AsyncCheckMD5Data::Report(bool need) {
  m_Need = need;
  m_bIsStart = false;
  // A worker from an abandoned run stays silent, so its late result cannot raise the CheckEndNum
  // of the run after it.
  if (m_bIsRuning && m_checker) m_checker->CheckCompleted(*this);
}

Ref<AsyncCheckFileMD5> AsyncCheckFileMD5::Instance() {
  static Weak<AsyncCheckFileMD5> instance;
  return &CoreGlobal::HostedInstance(instance);
}

void AsyncCheckFileMD5::Init() {
  for (const auto& worker : m_items) worker->Destory();
  m_items.clear();
  for (int i = 0; i < MaxCheckNum; ++i) m_items.push_back(New<AsyncCheckMD5Data>(this));
  m_stkIdles.assign(m_items.begin(), m_items.end());
}

void AsyncCheckFileMD5::Begin(const AsyncCheckMD5Complete& completeFun, const AsyncCheckMD5Progress& progressFun) {
  // Workers that are still out belong to the run before.
  if (m_items.empty() || m_stkIdles.size() < m_items.size()) Init();
  m_CompleteFun = completeFun;
  m_ProgressFun = progressFun;
  // Leaving -1 is what lets CheckCanRun pass; until then OnUpdate does nothing.
  NowIndex = 0;
  CheckEndNum = 0;
  CheckCount = DownloadResVersion::Instance().ServerListCount();
}

void AsyncCheckFileMD5::Destory() {
  for (const auto& worker : m_items) worker->Destory();
  m_items.clear();
  m_stkIdles.clear();
  m_CompleteFun = nullptr;
  m_ProgressFun = nullptr;
  DestroyNow();
}

void AsyncCheckFileMD5::OnUpdate() {
  if (!CheckCanRun()) return;
  StartChecks();
  m_ProgressFun.TryInvoke(CheckEndNum, CheckCount);
}

bool AsyncCheckFileMD5::CheckCanRun() {
  if (NowIndex < 0) return false;
  if (CheckEndNum < CheckCount) return true;
  // The member is emptied before the call, so the callback fires once per run, and one that calls
  // Begin keeps the new callback it sets. An empty list completes on the first update.
  std::exchange(m_CompleteFun, nullptr).TryInvoke();
  return false;
}

void AsyncCheckFileMD5::StartChecks() {
  // Idle workers are usually the tighter limit: with 100 entries, 20 workers and a frame limit of
  // 30, the first frame starts 20 checks and NowIndex stops at 20.
  for (int started = 0; started < FrameMaxChecker && NowIndex < CheckCount && !m_stkIdles.empty(); ++started) {
    const int index = NowIndex++;
    const auto entry = DownloadResVersion::Instance().GetFileVersion(index);
    if (!entry) {  // a shorter list has replaced the one that the run began with
      // No worker will report this entry, so it is counted here; otherwise CheckEndNum would never
      // reach CheckCount.
      ++CheckEndNum;
      continue;
    }
    m_stkIdles.front()->Start(entry->FileName, index, entry->md5);
    m_stkIdles.pop_front();
  }
}

void AsyncCheckFileMD5::CheckCompleted(AsyncCheckMD5Data& worker) {
  const auto entry = DownloadResVersion::Instance().GetFileVersion(worker.Index());
  // The list may have changed during the hashing. The result is stored only if the index still
  // names the same file and digest, but the check counts as ended either way.
  if (entry && entry->FileName == worker.m_FileName && entry->md5 == worker.m_MD5) {
    entry->bChecked = true;
    entry->needDownLoad = worker.NeedDownload();
  }
  ++CheckEndNum;
  m_stkIdles.emplace_back(&worker);
}

}  // namespace Download
