/*
 * Moves finished downloads to their place in the data directory. WriteFile queues a job, Update
 * gives the oldest one to an idle worker, and a pool thread checks the digest and copies. WriteEnd
 * then runs on the main thread, where OnCompleted notes the installed file in the version list and
 * calls the requester. A worker's m_isStart marks the time in which its job data must not change.
 */
#include "resource/files/async_write_file.h"

#include "base/text/text.h"
#include "core/core_global.h"
#include "core/frame/thread_pool_manager.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "engine/platform/log.h"

namespace Download {
namespace {

constexpr size_t kWorkerCount = 8;

}  // namespace

void AsyncWriteFile::Init() {
  while (m_ltRunList.size() < kWorkerCount) m_ltRunList.push_back(New<DownloadWriteData>());
  CoreGlobal::RegisterUpdate({this, &AsyncWriteFile::Update}, "AsyncWriteFile");
}

void AsyncWriteFile::WriteFile(DownloadResVersion::stFileVersion& fileVersion, const std::string& srcFileName,
                               const WriteCallback& callBack, bool isFullPath) {
  if (srcFileName.empty()) {
    // This path checks no digest and notes nothing in the version list.
    callBack.TryInvoke(fileVersion.FileName);
  } else {
    // The job holds a Ref to the entry, which keeps it alive while the job waits.
    m_ltWaitList.push_back({&fileVersion, srcFileName, callBack, isFullPath});
  }
}

Ref<DownloadWriteData> AsyncWriteFile::GetCanRunWorker() const {
  for (const auto& worker : m_ltRunList) {
    if (!worker->isStart()) return worker;
  }
  return nullptr;
}

void AsyncWriteFile::ClearMemory() { m_ltWaitList.shrink_to_fit(); }

// One job a frame, so that many downloads that end together do not take the whole thread pool.
void AsyncWriteFile::Update() {
  if (m_ltWaitList.empty()) return;
  const Ref<DownloadWriteData> worker = GetCanRunWorker();
  // The job stays at the front until a worker is free, so jobs start in the order they came.
  if (!worker) return;
  const stWaitWriteFlie job = std::move(m_ltWaitList.front());
  m_ltWaitList.pop_front();
  worker->Init(job, {this, &AsyncWriteFile::OnCompleted});
  worker->StartWrite();
}

void AsyncWriteFile::OnCompleted(DownloadWriteData& worker) {
  // Copied out, so that the call does not depend on worker data that a new job would overwrite.
  const WriteCallback callBack = worker.data.callBack;
  std::string name;
  if (const auto error = worker.errInfo()) {
    LogSystem::LogError("AsyncWriteFile Error:{}", *error);
  } else {
    name = worker.m_name;
    // Noted only after the copy succeeded, and with the digest taken when the job began, since the
    // entry may have changed since.
    DownloadResVersion::Instance().NoteInstalled(name, worker.m_digest);
  }
  callBack.TryInvoke(name);
}

bool DownloadWriteData::isStart() const { return m_isStart; }
std::optional<std::string> DownloadWriteData::errInfo() const { return m_errInfo; }

// The pool thread reads the job fields without a lock, so they may be replaced only while no write
// is running.
void DownloadWriteData::RequireIdle() const {
  if (m_isStart) throw InvalidOperation("the worker is still writing \"{}\"", m_name);
}

void DownloadWriteData::Init(const AsyncWriteFile::stWaitWriteFlie& job, const Callback& callBack) {
  RequireIdle();
  m_name = job.fileVersion->FileName;
  m_digest = job.fileVersion->md5;
  data = job;
  m_CallBack = callBack;
  m_errInfo.reset();
}

void DownloadWriteData::StartWrite() {
  RequireIdle();
  m_isStart = true;
  ThreadPoolManager::Instance().RunAsync(Action::Owning(this, &DownloadWriteData::AsyncWrite));
}

void DownloadWriteData::AsyncWrite() {
  std::optional<std::string> error;
  // A failure becomes text instead of leaving the thread, because WriteEnd must run in either
  // case: without it m_isStart would stay set and the worker would be lost.
  try {
    VerifyAndCopy();
  } catch (const std::exception& failure) {
    error = fmt::format("{}\r\n{}", failure.what(), StackOf(failure));
  }
  ThreadPoolManager::Instance().QueueOnMainThread([self = Ref(this), error] { self->WriteEnd(error); });
}

void DownloadWriteData::VerifyAndCopy() const {
  const std::string source = GetFullPath(data.SrcFileName, data.isFullPath);
  if (!m_digest.empty()) {
    const std::string found = GetMD5ByHashAlgorithm(source, true);
    // An empty digest means that the source could not be opened, which is reported apart from a
    // wrong digest.
    if (found.empty()) throw IoError("the download of \"{}\" could not be read from {}", m_name, source);
    // The computed digest is in lower case while the listed one may not be: "AB" and "ab" count as
    // equal here.
    if (!Text::EqualsIgnoreCase(found, m_digest)) {
      throw IoError("\"{}\" arrived with the digest \"{}\" in place of {}", m_name, found, m_digest);
    }
  }
  if (!FileSystem::Instance().CopyFile(source, GetFullPath(m_name, false), true)) {
    throw IoError("the copy to \"{}\" was refused", m_name);
  }
}

void DownloadWriteData::WriteEnd(const std::optional<std::string>& error) {
  m_errInfo = error;
  // Cleared before the callback, which may therefore give this worker its next job. The exchange
  // below empties m_CallBack first, so a callback set by that job survives.
  m_isStart = false;
  Engine::Guarded([&] { std::exchange(m_CallBack, nullptr).TryInvoke(*this); });
  if (m_isStart) return;  // the callback has given it another job
  // Releases the entry and the requester's callback, which an idle worker would otherwise keep
  // alive.
  data = {};
  m_errInfo.reset();
}

}  // namespace Download
