/*
 * Reads whole files for callers, passing each request through up to three stations. A request
 * whose file is missing or stale sits in m_downloading until the download ends, then joins
 * m_WaitReading; Update moves one at a time from there to m_reading while a pool thread fills the
 * buffer. The stations are changed on the main thread, and the worker is given the stream but not
 * the request. Cancelling searches the stations in the same order.
 */
#include "resource/files/async_file_dispatch.h"

#include <algorithm>

#include "core/config/global_config.h"
#include "core/core_global.h"
#include "core/frame/thread_pool_manager.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "engine/platform/log.h"
#include "resource/download/download_dispatch.h"
#include "resource/internal/read_buffer.h"

using Download::DownloadDispatch;
using Memory::MemoryBuffer;

/// One request. It never leaves the main thread, since it may hold Lua values.
class AsyncFileDispatch::stWaitReadFile final : public Object {
 public:
  stWaitReadFile(std::string name, AsyncReadCallback callback, Any attachParam)
      : strFileName(std::move(name)), callBack(std::move(callback)), parameter(std::move(attachParam)) {}

  bool Is(const std::string& name, const Any& attachParam) const {
    // The parameter tells apart several requests for one file.
    return strFileName == name && parameter == attachParam;
  }
  void Answer(const Ref<MemoryBuffer>& buffer) const {
    Engine::Guarded([&] { callBack.TryInvoke(strFileName, buffer, parameter); });
  }

  const std::string strFileName;
  const AsyncReadCallback callBack;
  const Any parameter;
  Ref<FileStream> stream;
  bool cancelled = false;
};

void AsyncFileDispatch::Init() {
  DOWNLOAD_TIMER_OUT = GlobalConfig::GetInt("DOWNLOAD_NORMAL_TIMER_OUT");
  // Without this registration nothing would ever leave m_WaitReading.
  CoreGlobal::RegisterUpdate({this, &AsyncFileDispatch::Update}, "AsyncFileDispatch");
}

bool AsyncFileDispatch::ReadFile(const std::string& fileName, const AsyncReadCallback& callback, const Any& parameter) {
  if (fileName.empty()) {
    LogSystem::LogError("请求读取文件出错");
    return false;
  }
  LogSystem::Log(fileName);
  const auto request = New<stWaitReadFile>(fileName, callback, parameter);
  if (!NeedDonwload(fileName)) {
    // Only queued here: the file is opened in a later Update, so on this path the callback does
    // not come inside ReadFile.
    m_WaitReading.push_back(request);
    return true;
  }
  // Listed before the download starts, because both handlers ignore a request that they do not
  // find in this list.
  m_downloading.push_back(request);
  const Any attach = Ref<Object>(request);
  DownloadDispatch::Instance()
      .GetResource(fileName)
      ->OnSuccess({this, &AsyncFileDispatch::DownloadComplete}, attach)
      ->OnError({this, &AsyncFileDispatch::DownloadError}, attach)
      ->Start(false, static_cast<float>(DOWNLOAD_TIMER_OUT));
  return true;
}

bool AsyncFileDispatch::CancelReadFile(const std::string& strFileName, const Any& parameter) {
  if (CancelDownload(strFileName, parameter)) return true;

  const auto waiting =
      std::ranges::find_if(m_WaitReading, [&](const auto& request) { return request->strFileName == strFileName; });
  if (waiting != m_WaitReading.end()) {
    // The first waiting request of that name decides. If "a" waits with parameter 1 and then with
    // 2, cancelling 2 returns false and leaves both; a running read of "a" is not tried either.
    if (!(*waiting)->Is(strFileName, parameter)) return false;
    m_WaitReading.erase(waiting);
    return true;
  }

  if (!m_reading || !m_reading->Is(strFileName, parameter)) return false;
  // The read on the worker is not interrupted. m_reading stays set, so no other read starts until
  // this one is back and its buffer has been dropped.
  m_reading->cancelled = true;
  return true;
}

bool AsyncFileDispatch::CancelDownload(const std::string& fileName, const Any& parameter) {
  const auto found = std::ranges::find_if(m_downloading, [&](const auto& one) { return one->Is(fileName, parameter); });
  if (found == m_downloading.end()) return false;
  // Taken before the erase, which invalidates the iterator. It wraps the same request that the
  // handlers were registered with, which is how Withdraw can find them.
  const Any attach = Ref<Object>(*found);
  m_downloading.erase(found);
  if (const auto item = DownloadDispatch::Instance().GetItem(fileName)) item->Withdraw(attach);
  return true;
}

bool AsyncFileDispatch::NeedDonwload(const std::string& fileName) const {
  // A file that the version list regards as current is still downloaded when it is gone from the
  // disk.
  return Download::DownloadResVersion::Instance().NeedDownload(fileName) || !FileSystem::Instance().Exists(fileName);
}

void AsyncFileDispatch::HappenError(const std::string& text) const { LogSystem::LogError("{}AsynReadFile", text); }

void AsyncFileDispatch::Update() {
  // m_reading acts as the lock that keeps reads one at a time; OnReadCompletion releases it.
  if (m_reading || m_WaitReading.empty()) return;
  const Ref<stWaitReadFile> request = std::move(m_WaitReading.front());
  m_WaitReading.pop_front();

  FileSystem& files = FileSystem::Instance();
  const std::string& name = request->strFileName;
  // Checked again, since frames may have passed since the request was queued. The request is
  // already out of the queue, so a failure does not hold up the next one.
  if (!files.Exists(name)) {
    request->Answer(nullptr);
    return LogSystem::LogError(name);
  }
  LogSystem::Log(name);
  Engine::Guarded([&] { files.OpenFileStreamRead(name, false, request->stream); });
  if (!request->stream) return request->Answer(nullptr);
  BeginRead(request);
}

void AsyncFileDispatch::BeginRead(const Ref<stWaitReadFile>& request) {
  m_reading = request;
  ThreadPoolManager::Instance().RunAsync([this, stream = request->stream] {
    Ref<MemoryBuffer> buffer;
    // If ReadIntoBuffer throws, the buffer stays absent. The completion has to be queued even
    // then, because nothing else clears m_reading.
    Engine::Guarded([&] { buffer = ReadIntoBuffer(*stream); });
    ThreadPoolManager::Instance().QueueOnMainThread([this, buffer] { OnReadCompletion(buffer); });
  });
}

void AsyncFileDispatch::OnReadCompletion(const Ref<MemoryBuffer>& buffer) {
  // The slot is freed before the answer, and the stream is closed for a cancelled request too.
  const Ref<stWaitReadFile> request = std::exchange(m_reading, nullptr);
  FileSystem::Instance().CloseOpeningFile(request->strFileName, request->stream);
  if (!request->cancelled) request->Answer(buffer);
}

void AsyncFileDispatch::DownloadComplete(const std::string& fileName, const Ref<MemoryBuffer>&, const Any& attach) {
  const auto request = attach.AsObject<stWaitReadFile>();
  // The erase doubles as a test: a cancelled request is no longer listed, so a late result is
  // dropped.
  if (std::erase(m_downloading, request) == 0) return;
  LogSystem::Log(fileName);
  // The downloaded buffer is ignored; the request goes to the end of the queue and the file is
  // read from disk like any other.
  m_WaitReading.push_back(request);
}

void AsyncFileDispatch::DownloadError(const std::string& fileName, const Any& attach, const std::string&) {
  const auto request = attach.AsObject<stWaitReadFile>();
  if (std::erase(m_downloading, request) == 0) return;
  request->Answer(nullptr);
  LogSystem::LogError(fileName);
}
