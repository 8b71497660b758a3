#pragma once

#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"

namespace GameEntry::Boot {

/// The road from start-up to the scripts: fetches the entry package, checks and unpacks it, and runs the entry script.
/// When that fails, the player chooses between another try and quitting.
///
/// Settings, read by `Start`: "ENTRY_PACKAGE_MAX_SIZE", the bytes that a package may have (64 MiB); a larger one fails
/// its try from its announced length or its first byte over. "ENTRY_PACKAGE_TIMER_OUT", the seconds that one request
/// may take until the package has arrived (8), and "ENTRY_PACKAGE_STALL_TIMER_OUT", the seconds without a byte that
/// end a try (3).
class NATIVE GameEntryLuaE final : public CoreSingleton<GameEntryLuaE> {
 public:
  struct Button {
    std::string label;
    Action press;
  };
  /// Shows a box that either button closes.
  static inline Delegate<void(const std::string& message, const Button& first, const Button& second)> ShowBox;

  /// The first attempt. Requests have less time than usual until the package has arrived. Throws `FormatError` when a
  /// setting is no number.
  void Start();
  /// Starts one attempt.
  void DownloadGameEntry();

 private:
  friend CoreSingleton;
  GameEntryLuaE() = default;

  void OnParser(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer, const Any& param);
  void Downloaded();
  void DownloadedError(const std::string& strErrorInfo);
  void Retry();
  void Quit();

  int m_maxPackageSize = 0;
  int m_stallTimeOut = 0;
  bool isError = false;
  /// Packages that failed their check. It is never reset, so once the box was shown there are no more silent tries.
  int errCount = 0;
  float startTime = 0.f;
};

}  // namespace GameEntry::Boot
