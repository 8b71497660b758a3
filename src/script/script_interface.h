#pragma once

#include "core/core_singleton.h"

/// The calls that start the scripts. An error in a script comes out of them as `LuaError`.
class NATIVE ScriptInterface final : public CoreSingleton<ScriptInterface> {
 public:
  /// Creates the Lua state, and connects the log and the message bus to it.
  void Init();
  /// Runs the entry script, once its package has been unpacked.
  void RunGameEntry();
  /// Runs the script that starts the game's logic.
  void Run();
  /// Binds the globals that the scripts define for the time after login.
  void InitLoginAfter();
};
