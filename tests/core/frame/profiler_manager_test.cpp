/*
 * Checks a profiler that gathers call records while a frame is open and writes them out as text
 * when it closes. The fixture plays the part of a script: it counts the start and stop
 * notifications and hands over one record on stop. Records wait in Pending() until the end of the
 * frame puts them in the file or ShowLog() puts them in the log. Init() has to come first, since
 * without it neither notifications nor records get through.
 */
#include "core/frame/profiler_manager.h"

#include <gmock/gmock.h>

#include "core/message/logical_message_notify.h"
#include "support/core_services.h"

using testing::HasSubstr;

namespace {

constexpr const char* kFile = "ProfilerData/profiler.txt";
const std::string kRule(65, '-');

class FrameProfiler : public testing::Test {
 protected:
  FrameProfiler() {
    LogicalMessageNotify::Instance().AddNotify(ELogicalMessageType::Profiler_Start, mark);
    LogicalMessageNotify::Instance().AddNotify(ELogicalMessageType::Profiler_Stop, closing);
  }
  ~FrameProfiler() override {
    // The handlers capture `this`, so they have to leave the notifier before the fixture's members
    // are destroyed. Removal is given the same stored delegates that were added.
    LogicalMessageNotify::Instance().RemoveNotify(ELogicalMessageType::Profiler_Start, mark);
    LogicalMessageNotify::Instance().RemoveNotify(ELogicalMessageType::Profiler_Stop, closing);
  }
  // A missing file reads as empty text, so tests that care about the difference ask Has() instead.
  std::string File() const { return core.data.Has(kFile) ? core.data.Read(kFile) : ""; }

  CoreServices core;
  ProfilerManager& profiler = ProfilerManager::Instance();
  int starts = 0;
  int stops = 0;
  const LogicalMessageNotifyCallback mark = [this](const Any&, const Any&) { ++starts; };
  const LogicalMessageNotifyCallback closing = [this](const Any&, const Any&) {
    ++stops;
    // A script hands its records back while the frame is still open.
    profiler.AddData("Tick", "Logic/Tick.lua", 3, 12, 0.25f);
  };
};

TEST_F(FrameProfiler, DoesNothingUntilInit) {
  profiler.Star();
  profiler.AddData("Early", "a.lua", 1, 1, 1.f);
  core.RunFrames(2);
  EXPECT_EQ(starts + stops, 0);
  EXPECT_FALSE(profiler.IsRun());
  EXPECT_TRUE(profiler.Pending().empty());
  EXPECT_FALSE(core.data.Has(kFile));
}

TEST_F(FrameProfiler, EachFrameAppendsOneBlock) {
  profiler.Init();
  core.RunFrames(2);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(stops, 2);
  const std::string line = "Name = Tick    Count = 3    UseTime = 0.25    SourcePath = Logic/Tick.lua    Line = 12\n";
  // Two frames give two blocks, a rule of 65 dashes followed by the record that `closing` adds.
  // The second is appended and does not replace the first.
  EXPECT_EQ(File(), kRule + "\n" + line + kRule + "\n" + line);
  EXPECT_TRUE(profiler.Pending().empty());
}

TEST_F(FrameProfiler, RecordsCountOnlyInsideAFrame) {
  profiler.Init();
  // Init() alone opens no frame, so this record is dropped at once and does not wait for the next
  // Star().
  profiler.AddData("Between", "a.lua", 1, 1, 1.f);
  EXPECT_TRUE(profiler.Pending().empty());

  profiler.Star();
  EXPECT_TRUE(profiler.IsRun());
  profiler.AddData("Inside", "b.lua", 2, 7, 1.5f);
  ASSERT_EQ(profiler.Pending().size(), 1u);
  EXPECT_EQ(profiler.Pending()[0]->funcName(), "Inside");
  EXPECT_EQ(profiler.Pending()[0]->lineNum(), 7);

  profiler.Init();  // a second set-up drops what is pending
  EXPECT_TRUE(profiler.Pending().empty());
  EXPECT_FALSE(profiler.IsRun());
}

TEST_F(FrameProfiler, AFileThatCannotBeOpenedIsLoggedAndTheRecordsDropped) {
  // A plain file takes the folder's name, so profiler.txt cannot be created below it. The one lost
  // record is the one `closing` adds during the frame.
  core.data.Write("ProfilerData", "a file where the folder should be");
  LogCapture log;
  profiler.Init();
  core.RunFrames();
  EXPECT_THAT(log.Errors(), HasSubstr("1 records lost"));
  EXPECT_TRUE(profiler.Pending().empty());
}

TEST_F(FrameProfiler, ShowLogWritesTheRecordsToTheLog) {
  profiler.Init();
  profiler.Star();
  profiler.AddData("Shown", "c.lua", 4, 9, 2.f);
  LogCapture log;
  profiler.ShowLog();
  // The log's rule is 56 dashes long, unlike the 65 of the file.
  EXPECT_EQ(log.Count(std::string(56, '-')), 1);
  EXPECT_EQ(log.Count("Name = Shown    Count = 4    UseTime = 2    SourcePath = c.lua    Line = 9"), 1);
  EXPECT_TRUE(profiler.Pending().empty());
}

TEST_F(FrameProfiler, TimesAreWrittenAsPlainDecimals) {
  profiler.Init();
  profiler.Star();
  // A default std::ostream would print these two values as 1e-05 and 3e+07, which a reader of
  // plain decimals could not take.
  profiler.AddData("Tiny", "t.lua", 1, 1, 1e-5f);
  profiler.AddData("Huge", "h.lua", 1, 2, 3e7f);
  LogCapture log;
  profiler.ShowLog();
  EXPECT_EQ(log.Count("UseTime = 0.00001    SourcePath = t.lua"), 1);
  EXPECT_EQ(log.Count("UseTime = 30000000    SourcePath = h.lua"), 1);
}

}  // namespace
