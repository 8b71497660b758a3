#pragma once

#include <fmt/core.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/core_singleton.h"
#include "core/debug_build.h"
#include "engine/platform/log.h"

class StreamWriter;

/// One captured message.
class LogData final : public Object {
 public:
  enum class LogState { None = 0, Save = 1 };

  std::string Info;
  std::string Stack;
  Engine::LogType Type = Engine::LogType::Log;
  std::string Time;  ///< local date and time of capture
};

/// Spare entries, so that capturing a message makes no new record.
class LogDataPool {
 public:
  static constexpr size_t kMaxSpare = 100;

  Ref<LogData> GetLogData(std::string_view info, std::string_view stack, Engine::LogType type, std::string_view time);
  /// Keeps the entry, emptied, unless it is missing or `kMaxSpare` are spare already.
  void RecoveryLogData(const Ref<LogData>& entry);
  size_t SpareCount() const { return m_poolList.size(); }

 private:
  std::vector<Ref<LogData>> m_poolList;
};

/// The client's log. Its static side writes to the engine's log, from any thread. Its instance listens to that log, and
/// keeps the types that "LogLevelConfig" names in "LogData/Log.txt": errors at once, the rest every few seconds.
/// Warnings are never kept. The instance reads its settings when it is made and at the start of each run after an
/// ended one, so the configuration is loaded first; from then on the terminal shows only the engine's lines of the
/// mask's types, the bit of warnings included, and the scripts' own lines. At most `MostWaiting` entries wait in memory
/// to be written: past that the oldest are dropped, and the file says how many in their place.
class LogSystem final : public CoreSingleton<LogSystem> {
 public:
  using LogType = Engine::LogType;
  using Receiver = Delegate<void(const std::string& message, const std::string& stack, LogType type)>;
  using ExceptionReceiver = Delegate<void(const std::string& message, const std::string& stack)>;

  static constexpr const char* LogFile = "LogData/Log.txt";
  static constexpr const char* OldLogFile = "LogData/OldLog.txt";
  static constexpr size_t MostWaiting = 10000;

  /// While this is off, which it is until `LogSystemManager::Init`, the calls below write nothing.
  PROPERTY static bool OpenEditor() { return s_bOpenE; }
  static void set_OpenEditor(bool open) { s_bOpenE = open; }

  static void Log(std::string_view text) { EidtorLog(text, LogType::Log); }
  static void LogWarning(std::string_view text) { EidtorLog(text, LogType::Warning); }
  static void LogError(std::string_view text) { EidtorLog(text, LogType::Error); }
  static void Assert(bool condition, std::string_view text) {
    if (!condition) LogError(text);
  }
  /// Only errors, warnings and plain messages are written.
  static void EidtorLog(std::string_view text, LogType type);
  static void AllLog(std::string_view text, LogType type) { EidtorLog(text, type); }

  /// The same with a format: `LogSystem::LogError("no such file: {}", name)`.
  template <class A, class... More>
  static void Log(fmt::format_string<A&, More&...> format, A&& first, More&&... more) {
    Log(fmt::format(format, first, more...));
  }
  template <class A, class... More>
  static void LogWarning(fmt::format_string<A&, More&...> format, A&& first, More&&... more) {
    LogWarning(fmt::format(format, first, more...));
  }
  template <class A, class... More>
  static void LogError(fmt::format_string<A&, More&...> format, A&& first, More&&... more) {
    LogError(fmt::format(format, first, more...));
  }

  // The rest is for the main thread.

  /// Whether the stacks of messages are kept.
  bool OpenStack = false;
  /// A release build passes no messages to the receiver of `SetReceiveMsg`.
  bool isResleas = !kIsDebugBuild;

  void SetReceiveMsg(const Receiver& receiver) { LogSystemMSG = receiver; }
  void SetVantorLogException(const ExceptionReceiver& receiver) { LogException = receiver; }

  /// Begins a run of the client. After an ended run it reads the settings anew, and the run's first save rotates the
  /// files again. `LogSystemManager::Init` calls it.
  void BeginRun();
  /// Marks the run as ended; a save after it still writes to the run's file.
  NATIVE void EndRun();
  /// The per-frame step.
  void Update();
  /// Writes everything that was captured.
  void SaveAll();
  /// Gives the name of the log file back to the file system, for another to open.
  void CloseLogFile();

 private:
  friend CoreSingleton;

  LogSystem();
  void ReadSettings();

  void VantorReceivedLog(const std::string& message, const std::string& stack, LogType type);
  void ReceivedLog(const std::string& message, const std::string& stack, LogType type);
  void Capture(const std::string& message, const std::string& stack, LogType type);
  void QueueCaptured();
  void Save(bool isAll);
  /// These two give false after a failure.
  bool InitLogFile();
  bool WriteQueued(size_t count);

  static inline std::atomic<bool> s_bOpenE = false;

  int c_NumSaveOnec = 0;    ///< more captured entries than this are queued
  int64_t c_ClearSize = 0;  ///< a file of more bytes than this is emptied
  int nLogLevel = 0;        ///< one bit for each type that is kept

  std::vector<Ref<LogData>> LogDatas;      ///< captured
  std::vector<Ref<LogData>> LogSaveDatas;  ///< queued for writing
  LogDataPool m_Pool;
  float m_LastSaveTime = 0.f;    ///< in unscaled seconds
  bool m_bSetOldlog = true;      ///< the files are yet to be rotated in this run
  bool m_afterEndedRun = false;  ///< the next run reads the settings and rotates the files again
  bool m_saving = false;
  bool m_lastSaveFailed = false;
  size_t m_dropped = 0;  ///< entries dropped unwritten since the last write

  Receiver LogSystemMSG;
  ExceptionReceiver LogException;
};
