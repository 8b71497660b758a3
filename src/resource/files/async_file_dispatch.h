#pragma once

#include <deque>
#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"

namespace ResourceLoad {

/// The buffer is the receiver's; it is absent when the file could not be had.
using ReadCallback = Delegate<void(const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer)>;

}  // namespace ResourceLoad

/// Reads whole files of the data directory on a worker, one at a time and in order. A missing or stale file is
/// downloaded first. Callbacks come on the main thread.
class AsyncFileDispatch final : public CoreSingleton<AsyncFileDispatch> {
 public:
  using AsyncReadCallback =
      Delegate<void(const std::string& strFileName, const Ref<Memory::MemoryBuffer>& buffer, const Any& attachParam)>;

  /// Seconds without a byte after which a download is tried again.
  static inline int DOWNLOAD_TIMER_OUT = 300;

  /// Throws `FormatError` when "DOWNLOAD_NORMAL_TIMER_OUT" is no number.
  void Init();
  /// False, without a callback, only for an empty name.
  bool ReadFile(const std::string& fileName, const AsyncReadCallback& callback, const Any& parameter = {});
  /// Withdraws the request that was made with this parameter; it is not called back. Of the requests that wait for
  /// their turn, only the first of that name is looked at.
  bool CancelReadFile(const std::string& strFileName, const Any& parameter = {});
  bool NeedDonwload(const std::string& fileName) const;
  void HappenError(const std::string& text) const;

 private:
  friend CoreSingleton;
  class stWaitReadFile;

  AsyncFileDispatch() = default;

  void Update();
  void BeginRead(const Ref<stWaitReadFile>& request);
  void OnReadCompletion(const Ref<Memory::MemoryBuffer>& buffer);
  bool CancelDownload(const std::string& fileName, const Any& parameter);
  void DownloadComplete(const std::string& fileName, const Ref<Memory::MemoryBuffer>& buffer, const Any& attach);
  void DownloadError(const std::string& fileName, const Any& attach, const std::string& error);

  std::vector<Ref<stWaitReadFile>> m_downloading;
  std::deque<Ref<stWaitReadFile>> m_WaitReading;
  Ref<stWaitReadFile> m_reading;
};
