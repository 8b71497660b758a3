#pragma once

#include "core/log/log_system.h"

/// Connects the log to the file system, the frame driver, the debug window and the scripts.
class LogSystemManager final : public CoreSingleton<LogSystemManager> {
 public:
  /// Finds a global function of the scripts by name. The start-up sequence fills it.
  NATIVE static inline Delegate<LogSystem::ExceptionReceiver(const std::string& name)> FindScriptHandler;

  /// Switches the log on. It needs the configuration and the frame driver.
  void Init();

  /// In a debug build, `view` gets every message that the log does not drop.
  void SetLogView(const LogSystem::Receiver& view) { m_LogView = view; }

  /// Binds the scripts' exception handler, for `LogException`. The client itself forwards no exception to it.
  void SetLuaDelegate();
  void LogException(const std::string& message, const std::string& stack) { toLuaException.TryInvoke(message, stack); }

 private:
  friend CoreSingleton;
  LogSystemManager() = default;

  void ReceivedLogMsg(const std::string& message, const std::string& stack, Engine::LogType type);

  LogSystem::Receiver m_LogView;
  LogSystem::ExceptionReceiver toLuaException;
};
