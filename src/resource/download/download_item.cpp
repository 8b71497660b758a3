/*
 * Carries one download from waiting to completed or failed, over as many attempts as its limits
 * allow. `Start` opens an attempt with a request and a handler, and `Update` then polls both: it
 * reports progress, watches for stalls and ends the attempt. A failure goes through `HappenError`
 * or `HappenTimeOutError`, which either give up through `Fail` or leave the item in the retrying
 * state, from where `Retry` puts it back to waiting. The temporary file outlives an attempt, so
 * that a range can go on where it stopped. `Release` ends the attempt, deletes that file and
 * resets the data for the next use.
 */
#include "resource/download/download_item.h"

#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "engine/scene/time.h"
#include "engine/web/web_request.h"
#include "resource/download/download_global.h"
#include "resource/download/download_handlers.h"
#include "resource/download/download_manager.h"

namespace Download {
namespace {

/// `name`, or "" when it cannot be made.
std::string EnsureFile(const std::string& name) {
  const std::string path = FileSystem::Instance().GetFullPath(name);
  if (path.empty()) return {};
  // A file that exists is left as it is, since it may hold the bytes that a retry resumes from.
  if (Disk::FileExists(path)) return name;
  try {
    Disk::WriteFile(path, {});
    return name;
  } catch (const IoError& error) {
    LogSystem::LogError(error.what());
    return {};
  }
}

// A limit of 0 or less means no limit. Reaching the limit is still allowed: with 5 tries, the
// fifth failure leads to a retry and the sixth gives up.
bool IsOver(int count, int limit) { return limit > 0 && count > limit; }

}  // namespace

DownloadItemData::DownloadItemData() { Reset(); }

// Serves the constructor as well as `Release`, so a reused item starts with the same defaults as a
// new one. Dropping the callbacks and `bData` also lets go of what they hold.
void DownloadItemData::Reset() {
  iMaxTryCount = 5;
  iMaxErrorNum = 50;
  TimerOut = -1.f;
  m_lMaxSize = 0;
  OnSuccess = nullptr;
  OnError = nullptr;
  OnProgress = nullptr;
  bData = nullptr;
  m_useMemoryBuffer = m_bCanNullDownloaded = m_bIsUseNet = true;
  isStreamming = m_bIsContinue = isInit = false;
  m_iRangeStart = m_iRangeSize = m_iVersion = m_iPriority = m_iTryLoadCount = m_iHappenErrorCount = 0;
  for (std::string* text : {&m_sFileName, &m_sMD5, &m_strUrl, &m_strTempFileName}) text->clear();
}

const std::string& DownloadItemData::URL() const { return m_strUrl; }
void DownloadItemData::set_URL(const std::string& url) { m_strUrl = url; }
const std::string& DownloadItemData::fileName() const { return m_strTempFileName; }
void DownloadItemData::set_fileName(const std::string& name) { m_strTempFileName = name; }

namespace {

// Only grows, and a new start does not reset it, so a name made from it cannot meet that of an
// item which the manager still holds.
int s_maxTempFile = 0;
std::vector<std::string> s_tempFileNames;

}  // namespace

int DownloadItemData::m_iMaxTempFile() { return s_maxTempFile; }
const std::vector<std::string>& DownloadItemData::m_ltTempFileName() { return s_tempFileNames; }

std::string DownloadItemData::TryGetTempFileName() {
  if (!s_tempFileNames.empty()) {
    std::string name = std::move(s_tempFileNames.back());
    s_tempFileNames.pop_back();
    return name;
  }
  return fmt::format("{}/T{}", DownloadGlobal::kTempDirectory, ++s_maxTempFile);
}

std::string DownloadItemData::GetTempFileName() { return EnsureFile(TryGetTempFileName()); }

void DownloadItemData::RecoveryTempFileName(const std::string&) {}

std::string DownloadItemData::GetMD5TempFileName() {
  // The name is chosen once and kept until the reset, so each attempt finds the same file. It
  // looks like "DownloadTemp/T7", followed by "-" and the checksum if there is one.
  if (m_strTempFileName.empty()) m_strTempFileName = TryGetTempFileName() + (m_sMD5.empty() ? "" : "-" + m_sMD5);
  return EnsureFile(m_strTempFileName);
}

int64_t DownloadItemData::GetMD5TempFileSize() const { return FileSystem::Instance().GetFileSize(m_strTempFileName); }

const std::string& DownloadItem::State() const { return m_state; }
Ref<DownloadItemData> DownloadItem::Data() const { return m_Data; }
int DownloadItem::priority() const { return m_Data->m_iPriority; }
// Between attempts there is no loader, and this falls back to the offset at which the last one
// began.
int64_t DownloadItem::receivedBytes() const { return m_resumedAt + (m_loader ? m_loader->downloadedBytes() : 0); }

void DownloadItem::SetState(std::string_view state) {
  // Leaving the retrying state for waiting, or entering it again, is accepted beside the common
  // changes. Other changes are logged but still made, so the log is the one sign of a wrong order.
  const bool isRetry =
      m_state == EDownloadState::Retrying && (state == EDownloadState::Waiting || state == EDownloadState::Retrying);
  if (!isRetry && !EDownloadState::IsCommonChange(m_state, state)) {
    LogSystem::LogError("Download item set state error.{} {}", state, m_state);
  }
  m_state = state;
}

void DownloadItem::set_priority(int priority) {
  // Setting the same priority again raises no event. In a state other than waiting the new value
  // is just stored, as there is no place in the queue to change.
  if (std::exchange(m_Data->m_iPriority, priority) == priority) return;
  if (m_state == EDownloadState::Waiting) DownloadItemData::PriorityChanged.TryInvoke(this);
}

void DownloadItem::Init() {
  LogSystem::Assert(!m_loader, "download start loader is not empty.");
  m_Data->m_iTryLoadCount = 0;
  m_Data->m_bCanNullDownloaded = true;
  SetState(EDownloadState::Waiting);
}

// The order matters. Cancelling closes the temporary file before it is deleted, and deleting needs
// the name and the streaming flag, which the reset wipes.
void DownloadItem::Release() {
  SetState(EDownloadState::None);
  CancelAttempt();
  DeleteTempFile();
  m_Data->Reset();
}

void DownloadItem::DeleteTempFile() {
  const std::string name = m_Data->fileName();
  if (name.empty() || m_Data->isStreamming) return;  // a local item's file is the one that was shipped
  Engine::Guarded([&] { FileSystem::Instance().DeleteFile(name); });
  DownloadItemData::RecoveryTempFileName(name);
}

void DownloadItem::Destory() {
  // This only marks the item. `Update` then ignores it, while the attempt itself is ended by
  // `Release`.
  if (EDownloadState::IsLive(m_state)) SetState(EDownloadState::Disposed);
}

void DownloadItem::Start() {
  SetState(EDownloadState::Running);
  // Both clocks start anew with each attempt, so time spent waiting or retrying counts neither as
  // a stall nor towards the timeout.
  m_lastReceived = 0;
  m_startedAt = m_lastReceivedTime = Engine::Time::preciseRealtime();

  if (!m_loader && !m_Data->isStreamming) {
    m_resumedAt = ResumableBytes();
    // The last attempt may have failed after its final byte was written. The range is complete
    // then, and asking for more would mean an empty range, so the item succeeds without a request.
    if (m_resumedAt > 0 && m_resumedAt == m_Data->m_iRangeSize) return OnSuccess(true);
    try {
      SendRequest();
    } catch (const std::exception& error) {  // the handler may come from a script
      return HappenError(error.what(), true);
    }
  }
  // Set after the request has gone out, because `SendRequest` uses the flag to extend the URL just
  // once.
  m_Data->isInit = true;
  LogSystem::Assert(m_Data->URL().find('\\') == std::string::npos, "DownloadItem url Exsist \\ symbol");
}

/// How much of the range the temporary file holds. Clears the resume flag when the attempt has to start over.
int DownloadItem::ResumableBytes() {
  DownloadItemData& data = *m_Data;
  if (data.m_bIsContinue && data.m_iRangeSize > 0) {
    const int64_t size = data.GetMD5TempFileSize();
    // For a range of 500 bytes, a file of 200 resumes at 200 and one of 500 is complete. One of
    // 501 cannot belong to the range, so the download starts over.
    if (size <= data.m_iRangeSize) return static_cast<int>(size);
  }
  // With the flag cleared, the handler creates the file afresh instead of appending to what is
  // there.
  data.m_bIsContinue = false;
  return 0;
}

void DownloadItem::SendRequest() {
  DownloadItemData& data = *m_Data;
  const Ref<Engine::WebRequest> request = m_loader = Engine::WebRequest::Get(data.URL());
  const Ref<IDownloadHandler> handler = m_handler = MakeHandler();

  if (data.m_iRangeSize > 0) {
    // A range that starts at 1000, is 500 long and has 200 bytes on disk asks for
    // "bytes=1200-1499", as both ends are inclusive. The sums are made in 64 bits because start
    // plus size may exceed an `int`.
    const int64_t first = int64_t{data.m_iRangeStart} + m_resumedAt;
    const std::string range = fmt::format("{}-{}", first, int64_t{data.m_iRangeStart} + data.m_iRangeSize - 1);
    request->SetRequestHeader("Range", "bytes=" + range);
    handler->ExpectRangeFrom(first);
    // The first request goes without this, and later ones repeat it whatever their range. Servers may count on both.
    if (!data.isInit) data.set_URL(data.URL() + "&rg=" + range);
  } else if (data.m_bIsUseNet && DownloadGlobal::OpenLog()) {
    LogSystem::Log("RequestDownload:{}", data.URL());
  }
  request->SetRequestHeader("Cache-Control", "max-age=0,no-cache, no-store");
  request->SetRequestHeader("Prama", "no-cache");  // spelt as servers have always seen it
  if (data.m_bIsUseNet) request->set_timeout(static_cast<float>(DownloadManager::Instance().TimeOunt()));
  handler->LimitSize(data.m_lMaxSize);
  request->set_downloadHandler(&*handler);
  request->Send();
  if (DownloadGlobal::OpenLog()) LogSystem::Log("===Download===Start:{}", data.URL());
}

Ref<IDownloadHandler> DownloadItem::MakeHandler() const {
  const DownloadItemData& data = *m_Data;
  if (!DownloadGlobal::s_GetDownloadHandler) {
    // The range size is passed as the real size. It is 0 for a whole file, and the handler then
    // measures progress against the announced length.
    return New<DownloadHandlerFile>(data.fileName(), nullptr, data.m_bIsContinue, data.m_bIsUseNet, m_resumedAt,
                                    data.m_iRangeSize, data.URL());
  }
  const auto buffer = Memory::MemoryAllocator::Instance().GetBuffer(DownloadItemData::MAX_PREALLOC);
  return DownloadGlobal::s_GetDownloadHandler(data.fileName(), buffer, data.m_bIsContinue, data.m_bIsUseNet,
                                              m_resumedAt, data.m_iRangeSize);
}

void DownloadItem::Update() {
  if (m_state != EDownloadState::Running) return;
  // A streaming item has no request and no handler, so it has to leave here, before either is
  // used. It succeeds at its first update.
  if (m_Data->isStreamming) return OnSuccess(false);
  // The text is copied because giving up or retrying drops the handler that owns it, and the error
  // callback still needs it afterwards.
  if (m_handler->IsHappenError()) return HappenError(std::string(m_handler->failure()), true);

  Engine::Guarded([&] { m_Data->OnProgress.TryInvoke(m_handler->progress()); });
  if (m_state != EDownloadState::Running) return;  // the callback has ended the attempt
  m_loader->isDone() ? EndAttempt() : CheckForStall();
}

void DownloadItem::EndAttempt() {
  // Closes the file first, so that the size compared below includes everything that was written.
  m_handler->Release();
  if (DownloadHasError(*m_loader, m_Data->m_bCanNullDownloaded)) {
    // An HTTP error or a full timeout uses up one of the few tries. Other failures, such as a lost
    // connection, count just against the larger error limit: by default 5 tries but 50 errors.
    HappenError(std::string(m_loader->error()), m_loader->isHttpError() || OutlastedTimeOut());
  } else if (m_Data->m_iRangeSize > 0 && m_Data->GetMD5TempFileSize() != m_Data->m_iRangeSize) {
    HappenError("The answer ended before the range did", true);
  } else {
    OnSuccess(true);
  }
}

/// A server that sends a byte now and then is no better than one that stalls, so running out of the whole time counts
/// as a try too, and such a server gets no more tries than a silent one.
bool DownloadItem::OutlastedTimeOut() const {
  // The network's clock may end the transfer a little before ours says that the time is up.
  constexpr double kClockSlack = 0.05;
  // With a timeout of 10 seconds, a network error after 9.96 seconds counts as running out of
  // time, and one after 9.9 seconds does not.
  const float timeout = m_loader->timeout();
  return m_loader->isNetworkError() && timeout > 0.f &&
         Engine::Time::preciseRealtime() - m_startedAt >= timeout - kClockSlack;
}

// Real time, because the network neither pauses with the game nor hurries with a fixed step.
void DownloadItem::CheckForStall() {
  const double now = Engine::Time::preciseRealtime();
  // The exchange stores the new count and gives the old one, so a difference means that bytes came
  // since the last update. With a `TimerOut` of 10, the attempt is given up once more than 10
  // seconds pass without any; the default of -1 turns this off.
  if (std::exchange(m_lastReceived, m_loader->downloadedBytes()) != m_loader->downloadedBytes()) {
    m_lastReceivedTime = now;
  } else if (m_Data->TimerOut > 0.f && now - m_lastReceivedTime > m_Data->TimerOut) {
    HappenTimeOutError("File DownLoad TimeOut");
  }
}

bool DownloadItem::DownloadHasError(const Engine::WebRequest& loader, bool canNullDownloaded) {
  // An empty body counts as an error only where the item does not accept one, even if the request
  // itself reports none.
  return !loader.error().empty() || (!canNullDownloaded && loader.downloadedBytes() == 0);
}

void DownloadItem::HappenError(const std::string& errorInfo, bool addTry) {
  DownloadItemData& data = *m_Data;
  ++data.m_iHappenErrorCount;
  if (addTry) {
    ++data.m_iTryLoadCount;
    LogSystem::LogError("({}):{}", data.URL(), errorInfo);
  }
  data.m_bIsContinue = false;

  if (IsOver(data.m_iHappenErrorCount, data.iMaxErrorNum)) {
    Fail(fmt::format("DownLoad Url:{} ErrorNum Max errorInfo = {}", data.URL(), errorInfo));
  } else if (IsOver(data.m_iTryLoadCount, data.iMaxTryCount)) {
    // The loader knows the URL that this attempt really used; the one in the data may have gained
    // its range suffix since. It is read before `Fail` drops the loader.
    Fail(fmt::format("{}\n{}", m_loader ? m_loader->url() : data.URL(), errorInfo));
  } else {
    RequestRetry();
  }
}

void DownloadItem::HappenTimeOutError(const std::string& errorInfo) {
  ++m_Data->m_iHappenErrorCount;
  // A stall raises both counts, but just the limit on tries can end the download here.
  IsOver(++m_Data->m_iTryLoadCount, m_Data->iMaxTryCount) ? Fail(errorInfo) : RequestRetry();
}

void DownloadItem::Fail(const std::string& errorInfo) {
  // Holds the item for the length of the callback, which may let go of the last other reference.
  // The attempt is cancelled and the state set before that, so the callback finds the item
  // finished.
  const Ref<DownloadItem> self = this;
  CancelAttempt();
  SetState(EDownloadState::Error);
  Engine::Guarded([&] { m_Data->OnError.TryInvoke(self, errorInfo); });
}

void DownloadItem::RequestRetry() {
  // An item that has left the running state, for example because a callback ended it, is not
  // brought back.
  if (m_state != EDownloadState::Running) return;
  LogSystem::Assert(m_loader != nullptr, "download retry loader is empty.");
  m_Data->m_bIsContinue = true;
  CancelAttempt();
  SetState(EDownloadState::Retrying);
}

void DownloadItem::Retry() {
  // After `RequestRetry` the loader is gone already and the resume flag stays set. A loader that
  // is still here means that a live attempt is being restarted, and that one begins from nothing.
  if (m_loader) {
    CancelAttempt();
    m_Data->m_bIsContinue = false;
  }
  SetState(EDownloadState::Waiting);
}

void DownloadItem::CancelAttempt() {
  // The handler goes first, so the file is closed and further data refused before the request is
  // disposed of. Each member is emptied before the call on it, so repeating this does nothing.
  if (m_handler) std::exchange(m_handler, nullptr)->Release();
  if (m_loader) std::exchange(m_loader, nullptr)->Dispose();
}

void DownloadItem::OnSuccess(bool isDownLoad) {
  const Ref<DownloadItem> self = this;
  DownloadItemData& data = *m_Data;
  if (DownloadGlobal::OpenLog()) LogSystem::Log("===Download===OnSuccess:{}", data.URL());
  // The buffer is filled before the callback, which is where it is wanted. A file that cannot be
  // read leaves it null with a warning, and the download still counts as a success.
  if (data.m_useMemoryBuffer) {
    if (kIsDebugBuild) Engine::Log::Warning("useMemoryBuffer:" + data.URL());
    Engine::Guarded([&] { data.bData = DownloadGlobal::ReadFileBuffer(data.fileName(), data.isStreamming); });
    if (!data.bData) LogSystem::LogWarning("Download Data null {}", data.fileName());
  }

  SetState(EDownloadState::Completed);
  Engine::Guarded([&] { data.OnSuccess.TryInvoke(self); });
  // The loader is absent if the range was complete without a request, or if the callback released
  // the item and so reset its data. The bytes reported are those of this attempt, without the
  // resumed ones.
  if (isDownLoad && m_loader) {
    DownloadManager::Instance().OnDownLoadSucessGlobalBack(data.m_sFileName, data.m_iVersion,
                                                           m_loader->downloadedBytes());
  }
}

}  // namespace Download
