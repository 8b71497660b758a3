#pragma once

#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"

namespace Memory {
class MemoryBuffer;
}

namespace ResourceLoad {

/// Gets a full path, or nothing when the file could not be had.
using ReadPathCallback = Delegate<void(const std::optional<std::string>& path)>;

}  // namespace ResourceLoad

/// Tells where the current copy of a resource file lies: among the application's read-only files, or in the data
/// directory, to which it is downloaded first if need be.
class AsyncFilePathDispatch final : public CoreSingleton<AsyncFilePathDispatch> {
 public:
  /// Seconds without a byte after which a download is tried again.
  static inline int DOWNLOAD_TIMER_OUT = 300;

  /// Throws `FormatError` when "DOWNLOAD_NORMAL_TIMER_OUT" is no number.
  void Init();
  /// Calls back once: inside this call, or after the download.
  void RequestFilePath(const std::string& strFileName, const ResourceLoad::ReadPathCallback& callback, int priority);
  /// Withdraws that callback, and tells whether it was waiting. The download goes on if others wait for it.
  bool CancelRequestFilePath(const std::string& strFileName, const ResourceLoad::ReadPathCallback& callback);

  /// Logs how each request is answered. It goes with the resource loader's log switch.
  NATIVE bool traceRequests = false;

 private:
  friend CoreSingleton;
  AsyncFilePathDispatch() = default;

  /// Nothing when the file has to be downloaded.
  std::optional<std::string> FindCurrentCopy(const std::string& fileName) const;
  void Trace(std::string_view answer, const std::string& fileName) const;
  void DownloadComplete(const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer, const Any& attach);
  void DownloadError(const std::string& fileName, const Any& attach, const std::string& error);
};
