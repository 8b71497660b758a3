/*
 * Gathers timing records while a frame is open, then hands them to a file or the log. `Star` opens
 * the frame, `AddData` drops what comes outside it, and `Stop` closes it and writes the file.
 * `WriteData` and `ShowLog` both empty `data` as they take the records, so a record is put out
 * once at most.
 */
#include "core/frame/profiler_manager.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

#include "base/scope_exit.h"
#include "core/io/disk.h"
#include "core/io/file_stream.h"
#include "core/io/file_system.h"
#include "core/io/text_stream.h"
#include "core/log/log_system.h"
#include "core/message/logical_message_notify.h"

namespace {

constexpr size_t kLineCapacity = 256;
constexpr int kFileRuleWidth = 65;
constexpr int kLogRuleWidth = 56;

/// The shortest digits that read back as the same time, never with an exponent: 0.00001, not 1e-05.
std::string_view DecimalText(float seconds, std::array<char, 64>& out) {
  // The largest float has 39 digits in this form and 1e-45 takes 47 characters, so 64 are enough.
  // The view that is returned points into `out`, which must outlive it.
  const auto [end, error] = std::to_chars(out.data(), out.data() + out.size(), seconds, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return {out.data(), static_cast<size_t>(end - out.data())};
}

}  // namespace

void ProfilerManager::Init() {
  isInit = true;
  runing = false;
  data.clear();
  strbd.clear();
  strbd.reserve(kLineCapacity);
}

void ProfilerManager::Star() {
  if (!isInit) return;
  // Set before the message goes out, so a listener can already add records while handling it.
  runing = true;
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::Profiler_Start);
}

void ProfilerManager::Stop() {
  if (!isInit) return;
  // A failing listener must not leave the frame open, or its records would pile up.
  ScopeExit close([this] {
    // Runs after the listeners had the message, so records they add while handling it are still
    // accepted and written.
    runing = false;
    if (!data.empty()) WriteData();
  });
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::Profiler_Stop);
}

void ProfilerManager::AddData(const std::string& funcName, const std::string& sourcePath, int runCount, int lineNum,
                              float useTime) {
  if (!isInit || !runing) return;
  data.push_back(New<ProfilerData>(funcName, sourcePath, runCount, lineNum, useTime));
}

// The reference is to the shared buffer, and the next call overwrites it: use a line before asking
// for another.
const std::string& ProfilerManager::RecordLine(const ProfilerData& record) {
  strbd.clear();
  std::array<char, 64> time;
  fmt::format_to(std::back_inserter(strbd), "Name = {}    Count = {}    UseTime = {}    SourcePath = {}    Line = {}",
                 record.name, record.count, DecimalText(record.time, time), record.source, record.line);
  return strbd;
}

void ProfilerManager::WriteData() {
  if (!isInit) return;
  // The records go also when the file cannot be written: a frame's records are worth nothing a frame later.
  const std::vector<Ref<ProfilerData>> records = std::exchange(data, {});
  const std::string folder = FileSystem::Instance().DataPath() + "/" + folderName;
  const std::string path = folder + "/" + fileName;
  // `Stop` comes here from a scope guard, perhaps with a listener's exception under way, so a file
  // error is logged and not passed on.
  try {
    Disk::CreateDirectory(folder);
    // Appending keeps the earlier batches; the rule of dashes shows where a new one starts.
    const Ref<StreamWriter> writer = New<StreamWriter>(*New<FileStream>(path, FileStream::Mode::Append));
    writer->WriteLine(std::string(kFileRuleWidth, '-'));
    for (const Ref<ProfilerData>& record : records) writer->WriteLine(RecordLine(*record));
    writer->Close();
  } catch (const std::exception& error) {
    LogSystem::LogError("ProfilerManager: {} records lost, cannot write {}: {}", records.size(), path, error.what());
  }
}

void ProfilerManager::ShowLog() {
  if (!isInit) return;
  LogSystem::Log(std::string(kLogRuleWidth, '-'));
  // The loop runs over the records taken out, so `data` may change meanwhile without disturbing
  // it.
  for (const Ref<ProfilerData>& record : std::exchange(data, {})) LogSystem::Log(RecordLine(*record));
}

void ProfilerManager::WriteIfIdle() {
  if (!runing && !data.empty()) WriteData();
}
