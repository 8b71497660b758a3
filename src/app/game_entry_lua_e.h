#pragma once

#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"

namespace GameEntry::Boot {

/// The road from start-up to the scripts: fetches the entry package, checks and unpacks it, and runs the entry script.
/// When that fails, the player chooses between another try and quitting.
class NATIVE GameEntryLuaE final : public CoreSingleton<GameEntryLuaE> {
 public:
  struct Button {
    std::string label;
    Action press;
  };
  /// Shows a box that either button closes.
  static inline Delegate<void(const std::string& message, const Button& first, const Button& second)> ShowBox;

  /// The first attempt. Requests have less time than usual until the package has arrived.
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

  bool isError = false;
  /// Packages that failed their check. It is never reset, so once the box was shown there are no more silent tries.
  int errCount = 0;
  float startTime = 0.f;
};

}  // namespace GameEntry::Boot
