#include "resource/download/download_dispatch.h"

#include <ctime>

#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "engine/platform/log.h"
#include "resource/download/download_global.h"
#include "resource/download/download_manager.h"
#include "resource/files/async_write_file.h"

namespace Download {

using EFileFlag = DownloadResVersion::EFileFlag;
using stFileVersion = DownloadResVersion::stFileVersion;

const std::string& DownloadDispatchItem::FileName() const { return m_FileName; }
int DownloadDispatchItem::priority() const { return m_iPriority; }
int DownloadDispatchItem::Size() const { return m_stFileVersion ? m_stFileVersion->bytesLen : 0; }

void DownloadDispatchItem::set_priority(int priority) {
  m_iPriority = priority;
  if (m_item) m_item->set_priority(priority);
}

Ref<DownloadDispatchItem> DownloadDispatchItem::OnSuccess(const OnDownloadDispatchSuccess& callback,
                                                          const Any& attachObject) {
  if (callback) m_ltSuccess.push_back({callback, attachObject});
  return this;
}

Ref<DownloadDispatchItem> DownloadDispatchItem::OnError(const OnDownloadDispatchError& callback,
                                                        const Any& attachObject) {
  if (callback) m_ltError.push_back({callback, attachObject});
  return this;
}

Ref<DownloadDispatchItem> DownloadDispatchItem::OnProgress(const OnDownloadDispatchProgress& callback,
                                                           const Any& attachObject) {
  if (callback) m_ltProgress.push_back({callback, attachObject});
  return this;
}

Ref<DownloadDispatchItem> DownloadDispatchItem::OnAlwaysRetry() {
  m_bAlwasRetry = true;
  if (m_item) m_item->Data()->iMaxTryCount = -1;
  return this;
}

Ref<DownloadDispatchItem> DownloadDispatchItem::Start(bool useMemoryBuffer, float timerOut) {
  const Ref<DownloadDispatchItem> self = this;
  if (m_item) return self;

  DownloadResVersion& list = DownloadResVersion::Instance();
  m_stFileVersion = list.GetFileVersion(m_FileName);
  if (!m_stFileVersion) {
    DownloadError(nullptr, "Can't find file version.");
    return self;
  }

  list.CheckNeedDownLoad(*m_stFileVersion);
  if (m_stFileVersion->needDownLoad || !FileSystem::Instance().Exists(m_FileName)) {
    QueueDownload(useMemoryBuffer, timerOut);
  } else {
    DownloadCompleted(nullptr);
  }
  return self;
}

void DownloadDispatchItem::QueueDownload(bool useMemoryBuffer, float timerOut) {
  const Ref<stFileVersion> entry = m_stFileVersion;
  const DownloadDispatch& dispatch = DownloadDispatch::Instance();
  const std::string url = dispatch.GetFileURL(*entry);
  m_item = DownloadManager::Instance().DownloadForURL(
      url, {this, &DownloadDispatchItem::DownloadCompleted}, {this, &DownloadDispatchItem::DownloadError},
      {this, &DownloadDispatchItem::DownloadProgress}, useMemoryBuffer, m_iPriority);
  if (!m_item) return;  // the manager has taken the error path

  DownloadItemData& data = *m_item->Data();
  data.m_bIsUseNet = entry->eFileFlag != EFileFlag::PublishFile;
  data.m_sFileName = entry->FileName;
  data.m_sMD5 = entry->md5;
  data.m_iVersion = entry->iVersion;
  data.TimerOut = timerOut;
  if (m_bAlwasRetry) data.iMaxTryCount = -1;
  if (!dispatch.IsHaveRange(*entry)) return;

  DownloadResVersion::Instance().GetFileRange(m_FileName, data.m_iRangeStart, data.m_iRangeSize);
  if (data.m_iRangeSize <= 0) return DownloadError(nullptr, "Download Error:Get url faild.");
  data.m_bCanNullDownloaded = false;
  if (DownloadGlobal::OpenLog()) LogSystem::Log("RequestDownload:{} {} Size:{}", url, m_FileName, data.m_iRangeSize);
}

void DownloadDispatchItem::Stop() {
  const Ref<DownloadDispatchItem> self = this;
  DownloadManager::Instance().DestoryItem(std::exchange(m_item, nullptr));
  CompletedCallBack.TryInvoke(self);
}

bool DownloadDispatchItem::Withdraw(const Any& attachObject) {
  const auto remove = [&](auto& listeners) {
    return std::erase_if(listeners, [&](const auto& listener) { return listener.attachObject == attachObject; });
  };
  if (remove(m_ltSuccess) + remove(m_ltError) + remove(m_ltProgress) == 0) return false;
  if (m_ltSuccess.empty() && m_ltError.empty() && m_ltProgress.empty()) Stop();
  return true;
}

void DownloadDispatchItem::StickDownload() { DownloadManager::Instance().TopDownload(m_item); }

std::optional<std::string> DownloadDispatchItem::ToString() const {
  LogSystem::Log(m_FileName);
  if (m_ltSuccess.empty()) LogSystem::Log("attach param is null");
  for (size_t i = 0; i < m_ltSuccess.size(); ++i) {
    const Any attachObject = m_ltSuccess[i].attachObject;
    if (!attachObject.empty()) LogSystem::Log(attachObject.ToString());
  }
  return std::nullopt;
}

void DownloadDispatchItem::Init() { Release(); }

void DownloadDispatchItem::Release() {
  DownloadManager::Instance().DestoryItem(std::exchange(m_item, nullptr));
  m_ltSuccess.clear();
  m_ltError.clear();
  m_ltProgress.clear();
  m_FileName.clear();
  m_stFileVersion = nullptr;
  m_iPriority = 0;
  m_bAlwasRetry = false;
}

void DownloadDispatchItem::DownloadCompleted(const Ref<DownloadItem>& item) {
  if (!item) return WriteFileCompleted(m_FileName);
  const Ref<DownloadItemData> data = item->Data();
  AsyncWriteFile::Instance().WriteFile(*m_stFileVersion, data->fileName(),
                                       {this, &DownloadDispatchItem::WriteFileCompleted}, data->isStreamming);
}

void DownloadDispatchItem::WriteFileCompleted(const std::string& name) {
  if (name.empty()) return DownloadError(nullptr, "Write file failed.");
  if (name != m_FileName) return;  // stopped while the copy ran
  if (const auto listed = DownloadResVersion::Instance().GetFileVersion(name);
      m_item && listed && listed->md5 != m_stFileVersion->md5) {
    // A newer list came in meanwhile, and whoever joined since is asking for its file.
    const bool useMemoryBuffer = static_cast<bool>(m_item->Data()->bData);
    const float timerOut = m_item->Data()->TimerOut;
    DownloadManager::Instance().DestoryItem(std::exchange(m_item, nullptr));
    m_stFileVersion = listed;
    return QueueDownload(useMemoryBuffer, timerOut);
  }

  const std::string fileName = m_FileName;
  const auto listeners = std::exchange(m_ltSuccess, {});
  const Ref<Memory::MemoryBuffer> buffer = m_item ? m_item->Data()->bData : nullptr;
  Stop();
  for (const auto& listener : listeners) {
    // The original goes last: its receiver may give it back to the pool at once.
    const bool copy = buffer && &listener != &listeners.back();
    const auto own = copy ? Memory::MemoryAllocator::Instance().CopyToBuffer(buffer->data()) : buffer;
    Engine::Guarded([&] { listener.callback.TryInvoke(fileName, own, listener.attachObject); });
  }
}

void DownloadDispatchItem::DownloadError(const Ref<DownloadItem>&, const std::string& errorInfo) {
  const std::string fileName = m_FileName;
  const auto listeners = std::exchange(m_ltError, {});
  Stop();
  for (const auto& listener : listeners) {
    Engine::Guarded([&] { listener.callback.TryInvoke(fileName, listener.attachObject, errorInfo); });
  }
}

void DownloadDispatchItem::DownloadProgress(float progress) {
  for (size_t i = 0; i < m_ltProgress.size(); ++i) {
    const auto listener = m_ltProgress[i];
    Engine::Guarded([&] { listener.callback.TryInvoke(progress, listener.attachObject); });
  }
}

DownloadDispatch::DownloadDispatch() : m_strURLExtend(GetUTCTime()) {
  DownloadDispatchItem::CompletedCallBack = {this, &DownloadDispatch::OperateComplete};
}

void DownloadDispatch::SetResRoot(const std::string& url) { m_strResRoot = url; }
void DownloadDispatch::SetBigFileURL(const std::string& url) { m_strBigFileURL = url; }
void DownloadDispatch::SetPublishFileURL(const std::string& url) { m_strPublishFileURL = url; }

Ref<DownloadDispatchItem> DownloadDispatch::GetResource(const std::string& name) {
  Ref<DownloadDispatchItem> item = GetItem(name);
  if (!item) {
    item = m_pool.GetNode();
    item->m_FileName = name;
    m_items.emplace(name, item);
  }
  return item;
}

Ref<DownloadDispatchItem> DownloadDispatch::GetItem(const std::string& name) const {
  const auto found = m_items.find(name);
  return found == m_items.end() ? nullptr : found->second;
}

void DownloadDispatch::OperateComplete(const Ref<DownloadDispatchItem>& item) {
  if (!item) return;
  const auto found = m_items.find(item->m_FileName);
  if (found != m_items.end() && found->second == item) m_pool.RecoverNode(m_items.extract(found).mapped());
}

std::string DownloadDispatch::GetFileURL(const stFileVersion& fileVersion) const {
  if (m_strBigFileURL.empty()) return m_strResRoot + fileVersion.FileName;
  if (fileVersion.eFileFlag == EFileFlag::PublishFile) return m_strPublishFileURL + fileVersion.FileName;
  if (fileVersion.eFileFlag != EFileFlag::DowmLoadFile) return {};

  const DownloadResVersion& list = DownloadResVersion::Instance();
  const int version = std::max(fileVersion.iVersion, list.AppVersion());
  return fmt::format("{}{}{}/ResData.bytes?v={}", m_strBigFileURL, list.c_VerFileName, version, m_strURLExtend);
}

bool DownloadDispatch::IsHaveRange(const stFileVersion& fileVersion) const {
  return !m_strBigFileURL.empty() && fileVersion.eFileFlag == EFileFlag::DowmLoadFile;
}

bool DownloadDispatch::IsSaveFile(const Ref<stFileVersion>&) const { return true; }
std::string DownloadDispatch::GetUTCTime() const { return std::to_string(std::time(nullptr)); }
int DownloadDispatch::GetPoolCount() const { return m_pool.GetCount(); }
int DownloadDispatch::GetNowCount() const { return static_cast<int>(m_items.size()); }

void DownloadDispatch::EndRun() {
  for (auto& [name, item] : std::exchange(m_items, {})) m_pool.RecoverNode(item);
}

void DownloadDispatch::ClearMemory() {
  m_pool.Clear();
  m_items.rehash(0);
}

}  // namespace Download
