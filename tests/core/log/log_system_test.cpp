/*
 * Follows a message from LogSystem or the engine's Log through the configured mask to the
 * terminal, to a log view, and to the entries that wait in memory for the log file. A logged error
 * saves the waiting entries at once; otherwise a timed save or a pause does it. Settings are read
 * when a run starts, so tests go through Start, which parses them before it builds the services.
 * The remaining tests cover the file's rotation, its size limit, failing saves and the pool of
 * spare entries.
 */
#include "core/log/log_system.h"

#include <gmock/gmock.h>

#include "base/text/regex.h"
#include "core/config/global_config.h"
#include "core/log/log_system_global.h"
#include "engine/scene/time.h"
#include "support/core_services.h"

using Engine::Log;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

namespace {

constexpr const char* kFile = "Data/LogData/Log.txt";

class LogFile : public testing::Test {
 protected:
  ~LogFile() override {
    // Settings, view and flag belong to objects that outlive the test, so they are put back here
    // for the next one. This body runs before `core` is destroyed.
    for (const char* key : {"LogLevelConfig", "LogClearSize"}) GlobalConfig::SetValue(key, "");
    LogSystemManager::Instance().SetLogView(nullptr);
    LogSystem::Instance().isResleas = !kIsDebugBuild;
  }

  void Start(std::string_view settings) {
    // Has to come before the services are built, as the mask and the size limit are taken up at
    // the start of a run.
    GlobalConfig::Parse(settings);
    core.emplace();
  }
  std::string Text() const { return core->data.Read(kFile); }
  size_t Written(std::string_view pattern) const { return Regex(pattern).Matches(Text()).size(); }
  static void Flood(int count) {
    for (int i = 0; i < count; ++i) LogSystem::Log("entry {}", i);
  }

  // Optional so that a test can choose the settings first, and can end one run and start another.
  std::optional<CoreServices> core;
};

TEST_F(LogFile, AnErrorIsWrittenAtOnceWithWhatCameBefore) {
  Start("LogLevelConfig=31");
  LogSystem::Log("before");
  // The mask 31 includes the bit for warnings, and still this call leaves no entry in the file.
  LogSystem::LogWarning("never kept");
  EXPECT_FALSE(core->data.Has(kFile));
  LogSystem::LogError("failed {} times", 2);
  const std::string time = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}";
  // An error is set off by twelve underscores, and the entry that was waiting comes out before it,
  // so the file keeps the order of the calls.
  EXPECT_THAT(Text(), MatchesRegex("before\n" + time + "\n\n_{12}failed 2 times\n" + time + "\n\n"));
}

TEST_F(LogFile, TheMaskPicksWhatIsWrittenButNotWhatIsShown) {
  Start("LogLevelConfig=17");
  std::string shown;
  // The flag's usual value depends on the build, so it is fixed here and the destructor restores
  // it.
  LogSystem::Instance().isResleas = false;
  LogSystemManager::Instance().SetLogView([&](const std::string& message, auto&, auto) { shown += message; });
  Log::Info("info");
  Log::Warning("warning");
  Log::Write(Engine::LogType::Exception, "thrown", "the stack");
  // The mask 17 leaves out plain messages, yet the view receives "info"; the warning reaches
  // neither view nor file. Only the exception is written, with its stack after the time.
  EXPECT_EQ(shown, "infothrown");
  EXPECT_THAT(Text(), MatchesRegex("thrown\n.*\nthe stack\n"));
}

/// What the terminal shows under a mask: the engine's lines of its types, the warnings' bit included, and the
/// scripts' own lines whatever it is. Without a mask it shows everything.
struct Shown {
  const char* settings;
  bool info, warning, error;
};

class Terminal : public LogFile, public testing::WithParamInterface<Shown> {};

TEST_P(Terminal, ShowsTheMasksTypesAndTheScriptsLines) {
  Start(GetParam().settings);
  // Capturing starts after the services are up, so their start-up output stays out. Both streams
  // are joined, so it does not matter which one a line goes to.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Log::Info("an engine line");
  Log::Warning("a warning");
  Log::Error("an error");
  Log::Say("the game's line");
  const std::string terminal = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(terminal.find("an engine line") != std::string::npos, GetParam().info) << terminal;
  EXPECT_EQ(terminal.find("a warning") != std::string::npos, GetParam().warning) << terminal;
  EXPECT_EQ(terminal.find("an error") != std::string::npos, GetParam().error) << terminal;
  EXPECT_THAT(terminal, HasSubstr("the game's line"));
}

INSTANTIATE_TEST_SUITE_P(Masks, Terminal,
                         testing::Values(Shown{"LogLevelConfig=17", false, false, true},
                                         Shown{"LogLevelConfig=21", false, true, true},
                                         Shown{"LogLevelConfig=31", true, true, true}, Shown{"", true, true, true}));

TEST_F(LogFile, WithoutAMaskThereIsNoFile) {
  Start("");
  LogSystem::LogError("error");
  // Longer than the five seconds between timed saves, so a save would have had its chance to
  // create the folder.
  core->RunSeconds(6.f);
  EXPECT_FALSE(core->data.Has("Data/LogData"));
}

TEST_F(LogFile, ASecondRunReadsItsSettingsAnew) {
  Start("LogLevelConfig=1");
  LogSystem::LogError("first run");
  EXPECT_TRUE(core->data.Has(kFile));
  core.reset();
  // GlobalConfig outlives the run, so the old mask has to be cleared by hand.
  GlobalConfig::SetValue("LogLevelConfig", "");
  Start("");
  LogSystem::LogError("second run");
  core->RunSeconds(6.f);
  EXPECT_FALSE(core->data.Has("Data/LogData"));
}

TEST_F(LogFile, ATimedSaveWritesTenEntriesUnlessFarBehind) {
  Start("LogLevelConfig=8");
  Flood(25);
  core->RunSeconds(5.5f);
  // One save at 5 s writes 10 of the 25 and leaves 15. With 200 more, 215 are waiting, which
  // counts as far behind, so the next save writes them all: 225.
  EXPECT_EQ(Written("entry"), 10u);
  Flood(200);
  core->RunSeconds(5.f);
  EXPECT_EQ(Written("entry"), 225u);

  // A frozen game still saves.
  Engine::Time::set_timeScale(0.f);
  Flood(5);
  core->RunSeconds(5.5f);
  EXPECT_EQ(Written("entry"), 230u);
}

// A flood between two saves keeps a bounded number of entries in memory: the newest, after a line that counts the
// oldest that were dropped.
TEST_F(LogFile, AFloodKeepsTheNewestEntriesAndSaysHowManyWereDropped) {
  Start("LogLevelConfig=8");
  // When the limit is reached, the oldest tenth goes. With a limit of 1000, say, 3007 entries
  // would leave 900 + 7 = 907 and report 2100 dropped. The 7 shows that entries after the last cut
  // are kept.
  const int flood = static_cast<int>(LogSystem::MostWaiting) * 3 + 7;
  Flood(flood);
  core->RunSeconds(5.5f);
  EXPECT_EQ(Written("\nentry "), LogSystem::MostWaiting - LogSystem::MostWaiting / 10 + 7);
  EXPECT_EQ(Written(fmt::format("^{} older entries were dropped unwritten: too many waited\n",
                                flood - (LogSystem::MostWaiting - LogSystem::MostWaiting / 10 + 7))),
            1u);
  EXPECT_EQ(Written(fmt::format("\nentry {}\n", flood - 1)), 1u);
  Flood(3);
  core->RunSeconds(5.5f);
  EXPECT_EQ(Written("dropped"), 1u) << "the count is written once";
}

TEST_F(LogFile, APauseSavesEverything) {
  Start("LogLevelConfig=8");
  Flood(25);
  core->runtime.SetPaused(true);
  // A timed save would have stopped at ten.
  EXPECT_EQ(Written("entry"), 25u);
}

TEST_F(LogFile, AnOversizeFileIsEmptied) {
  Start("LogLevelConfig=1\nLogClearSize=1");
  LogSystem::LogError("first");
  LogSystem::LogError("second");
  EXPECT_EQ(Written("first|second"), 2u);
  // The limit of 1 means one MiB, and this is one byte over it. The first two errors stayed below
  // it and were appended; the third finds the file too large and starts it afresh.
  core->data.Write(kFile, std::string((1 << 20) + 1, 'x'));
  LogSystem::LogError("third");
  EXPECT_THAT(Text(), testing::StartsWith("____________third"));
}

TEST_F(LogFile, RotationKeepsTenBackups) {
  Start("LogLevelConfig=1");
  const auto backup = [](int number) { return fmt::format("Data/LogData/Backup_log_{}.txt", number); };
  // Each backup holds its own number, so its content shows where it moved: 9 ends up in slot 10,
  // and the former 10 is gone.
  for (int number = 1; number <= 10; ++number) core->data.Write(backup(number), std::to_string(number));
  core->data.Write("Data/LogData/OldLog.txt", "old");
  core->data.Write(kFile, "last run");
  LogSystem::LogError("one");
  // A second save in the same run must not rotate again, or OldLog.txt would hold "one" in place
  // of the last run's text.
  LogSystem::LogError("two");

  EXPECT_THAT(Text(), Not(HasSubstr("last run")));
  EXPECT_EQ(core->data.Read("Data/LogData/OldLog.txt"), "last run");
  EXPECT_EQ(core->data.Read(backup(1)), "old");
  EXPECT_EQ(core->data.Read(backup(10)), "9");
  EXPECT_FALSE(core->data.Has(backup(11)));
}

TEST_F(LogFile, AFailingSaveDoesNotFeedOnItsOwnErrors) {
  Start("LogLevelConfig=1");
  // A log left by an earlier run is what makes the first save move files, and that move now
  // throws.
  core->data.Write(kFile, "");
  LogSystemGlobal::MoveFileFunc = [](auto&, auto&) -> bool { throw IoError("stuck"); };
  Ref<FileStream> holder;
  // Holding the name open makes the append fail as well, so both steps of the save log an error.
  ASSERT_TRUE(FileSystem::Instance().OpenFileStreamRead(LogSystem::LogFile, false, holder));

  LogSystem::LogError("waiting");
  core->RunSeconds(1.f);
  // These errors are themselves log messages that call for a save. Each is logged once within the
  // second, so the failure does not set off itself again.
  EXPECT_EQ(core->log.Count("InitLogFile--"), 1);
  EXPECT_EQ(core->log.Count("LogSystem AppendFile Error LogFile is Open"), 1);

  FileSystem::Instance().CloseOpeningFile(LogSystem::LogFile, holder);
  core->RunSeconds(5.f);
  EXPECT_EQ(Written("waiting"), 1u);
  // The next timed save tries the move again and fails a second time, but with the name free the
  // append goes through and the waiting entry is written once.
  EXPECT_EQ(core->log.Count("InitLogFile--"), 2);
}

TEST_F(LogFile, TheFileSlotsTellWhetherAFileWasCopiedOrMovedAndCloseFreesTheName) {
  Start("LogLevelConfig=1");
  core->data.Write("Data/LogData/a.txt", "a");
  EXPECT_TRUE(LogSystemGlobal::CopyFile("LogData/a.txt", "LogData/b.txt"));
  EXPECT_TRUE(LogSystemGlobal::MoveFile("LogData/b.txt", "LogData/c.txt"));
  EXPECT_FALSE(LogSystemGlobal::MoveFile("LogData/b.txt", "LogData/d.txt"));
  EXPECT_EQ(core->data.Read("Data/LogData/c.txt"), "a");

  core->data.Write(kFile, "");
  Ref<FileStream> holder;
  ASSERT_TRUE(FileSystem::Instance().OpenFileStreamRead(LogSystem::LogFile, false, holder));
  // Frees the name although `holder` still refers to the stream, so the same file can be opened
  // again below.
  LogSystem::Instance().CloseLogFile();
  Ref<FileStream> next;
  EXPECT_TRUE(FileSystem::Instance().OpenFileStreamRead(LogSystem::LogFile, false, next));
  FileSystem::Instance().CloseOpeningFile(LogSystem::LogFile, next);

  // The slot is static, so it is put back at the end for later users.
  const auto moves = std::exchange(LogSystemGlobal::MoveFileFunc, nullptr);
  EXPECT_FALSE(LogSystemGlobal::MoveFile("LogData/c.txt", "LogData/f.txt")) << "no slot, no file";
  LogSystemGlobal::MoveFileFunc = moves;
}

TEST(LogDataPool, GivesSpareEntriesBackFilledAndKeepsAHundredAtMost) {
  LogDataPool pool;
  const Ref<LogData> first = pool.GetLogData("boom", "at here", Engine::LogType::Error, "now");
  EXPECT_EQ(first->Info + "|" + first->Stack + "|" + first->Time, "boom|at here|now");
  EXPECT_EQ(first->Type, Engine::LogType::Error);
  pool.RecoveryLogData(first);
  pool.RecoveryLogData(nullptr);
  ASSERT_EQ(pool.SpareCount(), 1u);
  // The test still holds the entry and can see it being cleared. Unlike a timer, an entry is
  // handed out again even while someone holds it, so whoever returns one must stop using it.
  EXPECT_EQ(first->Info, "") << "a spare entry holds no text";
  EXPECT_EQ(first->Type, Engine::LogType::Log);

  const Ref<LogData> again = pool.GetLogData("two", "", Engine::LogType::Log, "later");
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->Info, "two");
  EXPECT_EQ(pool.SpareCount(), 0u);

  // The pool is empty here, so of the 101 offered one is turned away.
  for (int i = 0; i < 101; ++i) pool.RecoveryLogData(New<LogData>());
  EXPECT_EQ(pool.SpareCount(), LogDataPool::kMaxSpare);
}

}  // namespace
