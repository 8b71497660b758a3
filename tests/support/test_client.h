#pragma once

#include "app/model_dispatch.h"
#include "core/config/system_setting.h"
#include "script/lua_manager.h"
#include "support/test_engine.h"

/// The whole client with every service up and Lua ready, but without the first scenes or the download of the entry
/// package. For the programs under tests/client/ and bench/client/. A process makes one at a time: each starts the
/// client afresh, with a Lua state of its own, after the last one quit.
class TestClient : public TestEngine {
 public:
  static constexpr const char* kSettings =
      "LogLevelConfig=31\nIsLocal=1\nDOWNLOAD_NORMAL_TIMER_OUT=8\nDOWNLOAD_MAX_PREALLOC=65536\n"
      "DOWNLOAD_BIG_SIZE_THRESHOLD=1048576\n";

  /// `settings` are further lines of GameConfig.txt.
  explicit TestClient(Engine::Options::Display display = Engine::Options::Display::None,
                      const std::string& settings = "", int width = 256, int height = 256)
      : TestEngine(display, width, height) {
    data.Write("Data/GameConfig.txt", kSettings + settings);
    SystemSetting::set_AppPath(appFiles.path() + "/");
    ModelDispatch::Instance().Init(data.path() + "//");
  }

  /// Runs a chunk and gives its first result. An error in it throws `LuaError`, which fails the test.
  Any Lua(std::string_view source) { return LuaManager::Instance().luaEnv()->DoString(source); }
  void SetGlobal(std::string_view name, const Any& value) { LuaManager::Instance().Global()->Set(name, value); }
  /// Stores a script as if it had come in a package: `AddScript("Lua/ui.lua", "return {}")`.
  void AddScript(const std::string& path, std::string_view source) {
    LuaManager::Instance().LoadBuffer(path, Bytes(source.begin(), source.end()));
  }

  /// Frames until a Lua expression is true.
  bool RunUntilLua(const std::string& expression, float realSeconds = 60.f) {
    return RunUntil(Lua("return function() return " + expression + " end").As<Delegate<bool()>>(), realSeconds);
  }
};
