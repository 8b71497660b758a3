#include "core/log/log_system.h"

#include <algorithm>

#include "base/text/number.h"
#include "core/config/global_config.h"
#include "core/log/log_system_global.h"
#include "core/utility/date_time.h"
#include "engine/scene/time.h"

namespace {

constexpr int kDefaultSaveNum = 10;
constexpr int kDefaultClearMegabytes = 10;
constexpr float c_SaveTime = 5.f;
/// A timed save writes only a few entries, so as not to stall its frame, unless it is falling far behind.
constexpr size_t kEntriesPerTimedSave = 10;
constexpr size_t kLargeBacklog = 100;
constexpr int kBackupCount = 10;

std::optional<int> Setting(std::string_view key) { return Text::TryParse<int>(GlobalConfig::GetValue(key)); }

std::string BackupFile(int number) { return fmt::format("LogData/Backup_log_{}.txt", number); }

void MoveIfPresent(const std::string& source, const std::string& destination) {
  if (LogSystemGlobal::FileExsit(source)) LogSystemGlobal::MoveFile(source, destination);
}

void RotateFiles() {
  if (LogSystemGlobal::FileExsit(LogSystem::OldLogFile)) {
    for (int number = kBackupCount; number > 1; --number) {
      if (LogSystemGlobal::FileExsit(BackupFile(number))) LogSystemGlobal::DeleteFile(BackupFile(number));
      MoveIfPresent(BackupFile(number - 1), BackupFile(number));
    }
    LogSystemGlobal::MoveFile(LogSystem::OldLogFile, BackupFile(1));
  }
  MoveIfPresent(LogSystem::LogFile, LogSystem::OldLogFile);
}

}  // namespace

Ref<LogData> LogDataPool::GetLogData(std::string_view info, std::string_view stack, Engine::LogType type,
                                     std::string_view time) {
  Ref<LogData> entry;
  if (m_poolList.empty()) {
    entry = New<LogData>();
  } else {
    entry = std::move(m_poolList.back());
    m_poolList.pop_back();
  }
  entry->Info.assign(info);
  entry->Stack.assign(stack);
  entry->Type = type;
  entry->Time.assign(time);
  return entry;
}

void LogDataPool::RecoveryLogData(const Ref<LogData>& entry) {
  if (!entry || m_poolList.size() >= kMaxSpare) return;
  entry->Info.clear();
  entry->Stack.clear();
  entry->Type = Engine::LogType::Log;
  entry->Time.clear();
  m_poolList.push_back(entry);
}

void LogSystem::EidtorLog(std::string_view text, LogType type) {
  if (!s_bOpenE) return;
  if (type == LogType::Error) Engine::Log::Error(fmt::format("____________{0}", text));
  if (type == LogType::Warning || type == LogType::Log) Engine::Log::Write(type, std::string(text));
}

LogSystem::LogSystem() {
  ReadSettings();
  Engine::Log::received().AddListener({this, &LogSystem::VantorReceivedLog});
}

void LogSystem::ReadSettings() {
  c_NumSaveOnec = Setting("LogSaveNum").value_or(0);
  if (c_NumSaveOnec == 0) c_NumSaveOnec = kDefaultSaveNum;
  c_ClearSize = int64_t{Setting("LogClearSize").value_or(kDefaultClearMegabytes)} << 20;
  nLogLevel = Setting("LogLevelConfig").value_or(0);
  // The terminal shows the engine's lines of the same types, warnings among them if their bit is set; the scripts'
  // own lines always.
  Engine::Log::SetShownTypes(GlobalConfig::GetValue("LogLevelConfig").empty() ? ~0 : nLogLevel);
}

void LogSystem::BeginRun() {
  // The first run has what the log was made with. The files are rotated only now, since the saves after the quit
  // still belong to the run that ended.
  if (std::exchange(m_afterEndedRun, false)) {
    ReadSettings();
    m_bSetOldlog = true;
    m_lastSaveFailed = false;
  }
  m_LastSaveTime = Engine::Time::unscaledTime();
}

void LogSystem::EndRun() { m_afterEndedRun = true; }

void LogSystem::VantorReceivedLog(const std::string& message, const std::string& stack, LogType type) {
  if (type == LogType::Exception) LogException.TryInvoke(message, stack);
  ReceivedLog(message, OpenStack ? stack : std::string(), type);
}

void LogSystem::ReceivedLog(const std::string& message, const std::string& stack, LogType type) {
  if (type == LogType::Warning || nLogLevel <= 0) return;
  if (nLogLevel & 1 << static_cast<int>(type)) Capture(message, stack, type);
  if (!isResleas) LogSystemMSG.TryInvoke(message, stack, type);

  // A save that fails logs an error of its own. So after one, errors wait for the next timed save.
  if ((type == LogType::Error || type == LogType::Exception) && !m_lastSaveFailed) SaveAll();
}

void LogSystem::Capture(const std::string& message, const std::string& stack, LogType type) {
  if (LogDatas.size() + LogSaveDatas.size() >= MostWaiting) {
    // A tenth at a time, oldest first, so that a flood costs no more than a copy of each entry's place.
    size_t drop = MostWaiting / 10;
    for (std::vector<Ref<LogData>>* entries : {&LogSaveDatas, &LogDatas}) {
      const size_t count = std::min(drop, entries->size());
      for (size_t i = 0; i < count; ++i) m_Pool.RecoveryLogData((*entries)[i]);
      entries->erase(entries->begin(), entries->begin() + static_cast<ptrdiff_t>(count));
      drop -= count;
      m_dropped += count;
    }
  }
  LogDatas.push_back(m_Pool.GetLogData(message, stack, type, DateTime::Now().ToString()));
}

void LogSystem::Update() {
  // Unscaled: a game frozen at time scale 0 still logs, and its entries must not pile up unsaved.
  const bool due = Engine::Time::unscaledTime() - m_LastSaveTime > c_SaveTime;
  if (due && !LogSaveDatas.empty()) {
    Save(LogSaveDatas.size() > kLargeBacklog);
  } else if (std::ssize(LogDatas) > c_NumSaveOnec) {
    QueueCaptured();
  } else if (due) {
    SaveAll();
  }
}

void LogSystem::SaveAll() {
  QueueCaptured();
  Save(true);
}

void LogSystem::QueueCaptured() {
  std::ranges::move(LogDatas, std::back_inserter(LogSaveDatas));
  LogDatas.clear();
}

void LogSystem::Save(bool isAll) {
  if (m_saving) return;
  ScopedValue saving(m_saving, true);
  const bool rotated = InitLogFile();
  m_LastSaveTime = Engine::Time::unscaledTime();
  const size_t count = isAll ? LogSaveDatas.size() : std::min(LogSaveDatas.size(), kEntriesPerTimedSave);
  const bool written = count == 0 || WriteQueued(count);
  m_lastSaveFailed = !rotated || !written;
}

bool LogSystem::InitLogFile() {
  if (nLogLevel <= 0 || !m_bSetOldlog) return true;
  try {
    RotateFiles();
    m_bSetOldlog = false;
  } catch (const std::exception& error) {
    LogError("InitLogFile--处理日志文件失败!!! error = {}", error.what());
  }
  return !m_bSetOldlog;
}

void LogSystem::CloseLogFile() { LogSystemGlobal::CloseFile(LogFile); }

bool LogSystem::WriteQueued(size_t count) {
  Ref<StreamWriter> writer;
  const bool unharmed = Engine::Guarded([&] {
    const bool append = LogSystemGlobal::FileExsit(LogFile) && LogSystemGlobal::GetFileSize(LogFile) <= c_ClearSize;
    writer = append ? LogSystemGlobal::AppendFile(LogFile) : LogSystemGlobal::CreateFile(LogFile);
    if (!writer) return;

    ScopeExit release([this] { CloseLogFile(); });
    if (m_dropped > 0)
      writer->Write(fmt::format("{} older entries were dropped unwritten: too many waited\n\n\n", m_dropped));
    const std::span written = std::span(LogSaveDatas).first(count);
    for (const Ref<LogData>& entry : written) {
      writer->Write(fmt::format("{}\n{}\n{}\n", entry->Info, entry->Time, entry->Stack));
    }
    writer->Close();
    m_dropped = 0;
    for (const Ref<LogData>& entry : written) m_Pool.RecoveryLogData(entry);
    LogSaveDatas.erase(LogSaveDatas.begin(), LogSaveDatas.begin() + count);
  });
  return unharmed && writer;
}
