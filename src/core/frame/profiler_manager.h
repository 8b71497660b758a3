#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/core_singleton.h"

/// One timing record that a script hands back for the current frame.
class ProfilerData final : public Object {
 public:
  ProfilerData(std::string name, std::string source, int count, int line, float time)
      : name(std::move(name)), source(std::move(source)), count(count), line(line), time(time) {}

  PROPERTY const std::string& funcName() const { return name; }
  PROPERTY float useTime() const { return time; }
  PROPERTY const std::string& sourcePath() const { return source; }
  PROPERTY int runCount() const { return count; }
  PROPERTY int lineNum() const { return line; }

  std::string name;
  std::string source;
  int count = 0;
  int line = 0;
  float time = 0;
};

/// Frames every frame for the scripts' own profiler: while it is set up, the frame driver opens each frame with
/// `Profiler_Start` and closes it with `Profiler_Stop`. The records that scripts add in between are appended to
/// "ProfilerData/profiler.txt" under the data path at the close, one block per frame. Main thread only.
class ProfilerManager final : public CoreSingleton<ProfilerManager> {
 public:
  static constexpr const char* folderName = "ProfilerData";
  static constexpr const char* fileName = "profiler.txt";

  /// Sets the profiler up, dropping the records still pending. Until then every other call does nothing.
  void Init();
  /// Opens a frame (the spelling is the scripts').
  void Star();
  /// Closes the frame and writes what it collected.
  void Stop();
  /// Counts only inside a frame.
  void AddData(const std::string& funcName, const std::string& sourcePath, int runCount, int lineNum, float useTime);
  PROPERTY bool IsRun() const { return runing; }

  /// Appends the pending records as one block and drops them, also when the file cannot be written, which is logged.
  void WriteData();
  /// Logs the pending records instead, and drops them.
  void ShowLog();
  /// Writes what is pending while no frame is open.
  void WriteIfIdle();

  /// The pending records, oldest first.
  NATIVE const std::vector<Ref<ProfilerData>>& Pending() const { return data; }

 private:
  friend CoreSingleton;
  ProfilerManager() = default;

  const std::string& RecordLine(const ProfilerData& record);

  bool isInit = false;
  bool runing = false;
  std::vector<Ref<ProfilerData>> data;
  std::string strbd;
};
