#pragma once

#include "base/delegate.h"
#include "base/dictionary.h"
#include "core/memory/memory_buffer.h"
#include "resource/download/download_pool.h"
#include "resource/download/download_state.h"

namespace Engine {
class WebRequest;
}

namespace Download {

class DownloadHandlerSize;
class UploadItemBase;

using OnUploadCompleted = Delegate<void(const Ref<UploadItemBase>& item)>;
/// There is no item when the request was refused outright.
using OnUploadError = Delegate<void(const Ref<UploadItemBase>& item, const std::string& errorInfo)>;
using OnUploadProgress = Delegate<void(float progress)>;

/// One request of `UploadManager`, over as many attempts as it takes. It keeps its answer until its owner destroys it.
class UploadItemBase : public IDownloadItem {
 public:
  /// Further attempts after the first.
  static constexpr int c_iMaxTryCount = 5;
  static constexpr int kDefaultTimerOut = 300;

  /// One of `EUploadState`.
  PROPERTY const std::string& State() const;
  /// A change that makes no sense is logged, and made all the same.
  void SetState(std::string_view state);
  /// The body of the answer.
  std::string GetText() const;

  void Init() override;
  void Release() override;
  void Destory();

  /// Opens an attempt.
  virtual void Start();
  virtual void Update();
  void Retry();
  /// Counts a failed attempt, and then retries or fails.
  void HappenError(const std::string& errorInfo);
  virtual void ReleaseLoader();

  static bool UploadHasError(const Engine::WebRequest& loader);

  std::string m_strUrl;
  OnUploadCompleted OnSuccess;
  OnUploadError OnError;
  OnUploadProgress OnProgress;
  /// Seconds for one whole attempt.
  int TimerOut = kDefaultTimerOut;

 protected:
  /// Throws when it cannot be sent as it is.
  virtual Ref<Engine::WebRequest> MakeRequest() = 0;
  void Succeed();
  void Fail(std::string errorInfo);

  Ref<Engine::WebRequest> m_loader;

 private:
  std::string m_state{EUploadState::None};
  int m_iTryLoadCount = 0;
};

/// Bytes as the one part of a multipart body.
class UploadItemFile final : public UploadItemBase {
 public:
  static inline std::string s_strPostBounds = "-++-";

  /// The data. It stays the caller's, who keeps it unchanged until the upload has ended.
  PROPERTY Ref<Memory::MemoryBuffer> Buffer() const;
  void set_Buffer(const Ref<Memory::MemoryBuffer>& buffer);

  void Release() override;

  /// The body, in a buffer that is the caller's. It begins with a line break and has no closing "--"; the receiving
  /// end expects just that.
  static Ref<Memory::MemoryBuffer> GetBodyData(const UploadItemFile& item);

  std::string m_strSectionName;
  std::string m_strFileName;

 private:
  Ref<Engine::WebRequest> MakeRequest() override;

  Ref<Memory::MemoryBuffer> m_bData;
};

/// Fields as a URL-encoded form.
class UploadItemForm final : public UploadItemBase {
 public:
  /// Throws `InvalidArgument` for a name that is there already.
  void AddFormField(const std::string& name, const std::string& value);
  void Release() override;

 private:
  Ref<Engine::WebRequest> MakeRequest() override;

  Dictionary<std::string, std::string> m_formFields;
};

/// Asks for the length of what a URL serves, without fetching it. It has one attempt and no time-out.
class UploadItemSize final : public UploadItemBase {
 public:
  /// -1 until it is known.
  int64_t GetSize() const;

  void Update() override;
  void Release() override;

 private:
  Ref<Engine::WebRequest> MakeRequest() override;

  Ref<DownloadHandlerSize> m_handler;
  int64_t m_iRequestSize = -1;
};

}  // namespace Download
