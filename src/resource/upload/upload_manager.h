#pragma once

#include <deque>

#include "core/core_singleton.h"
#include "resource/upload/upload_items.h"

namespace Download {

/// Sends uploads one at a time, in the order they were asked for, from the next frame on. Main thread only.
class UploadManager final : public CoreSingleton<UploadManager> {
 public:
  void Init();

  // Without a URL, a success callback or data, these call the error callback and give no item.
  Ref<UploadItemFile> UploadBytes(const std::optional<std::string>& url, const std::string& sectionName,
                                  const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer,
                                  const OnUploadCompleted& onSuccess, const OnUploadError& onError = nullptr);
  /// Add the fields in the same frame.
  Ref<UploadItemForm> UploadForm(const std::optional<std::string>& url, const OnUploadCompleted& onSuccess,
                                 const OnUploadError& onError = nullptr);
  Ref<UploadItemSize> UploadSize(const std::optional<std::string>& url, const OnUploadCompleted& onSuccess,
                                 const OnUploadError& onError = nullptr);

  /// Destroys an item that waits or runs; false for any other.
  bool StopUploadItem(Ref<UploadItemBase> item);
  NATIVE void StopAll();
  /// Takes back an item that was disposed of.
  void DestoryItem(const Ref<UploadItemBase>& item);
  void Update();

 private:
  friend CoreSingleton;
  friend class DownloadGlobal;
  UploadManager() = default;

  void Enqueue(const Ref<UploadItemBase>& item, const std::string& url, const OnUploadCompleted& onSuccess,
               const OnUploadError& onError);
  void StartNext();

  std::deque<Ref<UploadItemBase>> m_ltWaiting;
  Ref<UploadItemBase> m_RunItem;
  DownloadPool<UploadItemFile> m_PoolFile;
  DownloadPool<UploadItemForm> m_PoolForm;
};

}  // namespace Download
