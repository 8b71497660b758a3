#include "resource/upload/upload_manager.h"

#include "core/core_global.h"
#include "engine/platform/log.h"

namespace Download {
namespace {

constexpr const char* kBytesRefusal = "Upload Error:Upload bytes param error.";
constexpr const char* kFormRefusal = "Upload Error:Upload form param error.";

bool CanSend(const std::optional<std::string>& url, const OnUploadCompleted& onSuccess) {
  return url && !url->empty() && onSuccess;
}

std::nullptr_t Refuse(const OnUploadError& onError, const char* reason) {
  onError.TryInvoke(nullptr, reason);
  return nullptr;
}

}  // namespace

void UploadManager::Init() { CoreGlobal::RegisterUpdate({this, &UploadManager::Update}, "UploadManager"); }

Ref<UploadItemFile> UploadManager::UploadBytes(const std::optional<std::string>& url, const std::string& sectionName,
                                               const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer,
                                               const OnUploadCompleted& onSuccess, const OnUploadError& onError) {
  if (!CanSend(url, onSuccess) || !buffer) return Refuse(onError, kBytesRefusal);
  Ref<UploadItemFile> item = m_PoolFile.GetNode();
  item->m_strSectionName = sectionName;
  item->m_strFileName = fileName;
  item->set_Buffer(buffer);
  Enqueue(item, *url, onSuccess, onError);
  return item;
}

Ref<UploadItemForm> UploadManager::UploadForm(const std::optional<std::string>& url, const OnUploadCompleted& onSuccess,
                                              const OnUploadError& onError) {
  if (!CanSend(url, onSuccess)) return Refuse(onError, kFormRefusal);
  Ref<UploadItemForm> item = m_PoolForm.GetNode();
  Enqueue(item, *url, onSuccess, onError);
  return item;
}

Ref<UploadItemSize> UploadManager::UploadSize(const std::optional<std::string>& url, const OnUploadCompleted& onSuccess,
                                              const OnUploadError& onError) {
  if (!CanSend(url, onSuccess)) return Refuse(onError, kFormRefusal);
  auto item = New<UploadItemSize>();
  item->Init();
  Enqueue(item, *url, onSuccess, onError);
  return item;
}

void UploadManager::Enqueue(const Ref<UploadItemBase>& item, const std::string& url, const OnUploadCompleted& onSuccess,
                            const OnUploadError& onError) {
  item->m_strUrl = url;
  item->OnSuccess = onSuccess;
  item->OnError = onError;
  m_ltWaiting.push_back(item);
}

bool UploadManager::StopUploadItem(Ref<UploadItemBase> item) {
  if (!item) return false;
  if (item == m_RunItem) {
    m_RunItem = nullptr;
  } else if (std::erase(m_ltWaiting, item) == 0) {
    return false;
  }
  item->Destory();
  return true;
}

void UploadManager::StopAll() {
  StopUploadItem(m_RunItem);
  for (const auto& item : std::exchange(m_ltWaiting, {})) item->Destory();
}

void UploadManager::DestoryItem(const Ref<UploadItemBase>& item) {
  if (const auto file = Cast<UploadItemFile>(item)) {
    m_PoolFile.RecoverNode(file);
  } else if (const auto form = Cast<UploadItemForm>(item)) {
    m_PoolForm.RecoverNode(form);
  } else if (item) {
    item->ReleaseLoader();
  }
}

void UploadManager::Update() {
  const Ref<UploadItemBase> item = m_RunItem;
  if (!item) {
    StartNext();
  } else if (item->State() == EUploadState::Running) {
    Engine::Guarded([&] { item->Update(); });
  } else if (item->State() == EUploadState::Retrying) {
    item->Retry();
  } else {
    m_RunItem = nullptr;
  }
}

void UploadManager::StartNext() {
  if (m_ltWaiting.empty()) return;
  const Ref<UploadItemBase> item = m_RunItem = std::move(m_ltWaiting.front());
  m_ltWaiting.pop_front();
  if (item->State() == EUploadState::Waiting) item->Start();  // else its owner has disposed of it
}

}  // namespace Download
