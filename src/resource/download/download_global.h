#pragma once

#include "base/delegate.h"
#include "core/memory/memory_buffer.h"

class StringBuilder;

namespace Download {

class IDownloadHandler;

/// What downloads and uploads share, with their start, their end and their answers to memory pressure.
class DownloadGlobal {
 public:
  using GetDownloadHandler =
      Delegate<Ref<IDownloadHandler>(const std::string& fileName, const Ref<Memory::MemoryBuffer>& preAllocBuffer,
                                     bool isContinue, bool useNet, int downloadSize, int realSize)>;

  DownloadGlobal() = delete;

  /// Under the data directory. Every start empties it of all but the files of the transfers under way, so ranges resume
  /// only within a run.
  NATIVE static constexpr const char* kTempDirectory = "DownloadTemp";

  /// When set, it makes the handler of every attempt.
  static inline GetDownloadHandler s_GetDownloadHandler;
  /// Bytes announced by the network, and received from it. Whoever displays them resets them.
  static inline int64_t DownloadRequestSize = 0;
  static inline int64_t DownloadActualSize = 0;

  /// Whether every request is logged.
  PROPERTY static bool OpenLog();
  static void set_OpenLog(bool open);
  /// Scratch space for scripts, emptied by every read of the property.
  PROPERTY static Ref<StringBuilder> s_StringBuffer();

  /// Throws `FormatError` when "DOWNLOAD_MAX_PREALLOC" or "DOWNLOAD_BIG_SIZE_THRESHOLD" is no number.
  static void Init();
  /// Stops the background pass, aborts the queued transfers and forgets who waited for them. Nobody is called back.
  NATIVE static void Shutdown();

  static void SetDefaultPool();
  static void LimitPool();
  static void ClearAllPool();

  /// The whole file in a buffer that is the caller's; absent when it cannot be opened.
  static Ref<Memory::MemoryBuffer> ReadFileBuffer(const std::string& fileName, bool isAllPath);

 private:
  static void ClearTempDirectory();
  static void SetPoolCaps(int count);

  static inline bool bOpenLog = false;
};

}  // namespace Download
