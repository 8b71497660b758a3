/*
 * Drives the two Lua profiler pages against small Lua functions that stand in for the real
 * profiler hooks. Each fake appends its name or argument to the Lua global calls, and the tests
 * compare that string to see which hooks a page called, in what order and with which count. The
 * pages look the hooks up as globals, so a test that defines none shows what happens when they are
 * missing.
 */
#include "ui/game/debug/lua_profilers.h"

#include <gtest/gtest.h>

#include "script/lua_manager.h"
#include "support/core_services.h"

using DebugUI::LuaMemoryProfiler;
using DebugUI::LuaRuntimeProfiler;

namespace {

class LuaPages : public testing::Test {
 protected:
  /// The scripts' state lasts for the whole process: each test starts and ends without the pages' globals.
  LuaPages() { ForgetGlobals(); }
  // Runs before the members are destroyed, so the core services still exist while the script
  // clears the globals.
  ~LuaPages() override { ForgetGlobals(); }

  static void Lua(std::string_view code) { LuaManager::Instance().DoString(code); }
  static std::string Calls() { return LuaManager::Instance().luaEnv()->DoString("return calls").As<std::string>(); }
  static void ForgetGlobals() {
    // In Lua a single nil on the right gives nil to every name on the left, not only to the first.
    Lua("calls, __get_lua_snapshot, __start_report_lua, __stop_report_lua, __get_report_lua = nil");
  }

  CoreServices core;
};

TEST_F(LuaPages, TheMemoryPageShowsTheSnapshotOfTheScripts) {
  const auto page = New<LuaMemoryProfiler>();
  page->Start();
  page->OnRecord();  // no global yet: nothing happens
  EXPECT_EQ(page->Text(), "");

  Lua("calls = '' function __get_lua_snapshot(n) calls = calls .. n .. ' ' return 'top ' .. n end");
  // Every click takes a new snapshot with the default count of 10. The text is replaced and not
  // extended, so three clicks still show one result.
  for (int i = 0; i < 3; ++i) page->OnRecord();
  EXPECT_EQ(Calls(), "10 10 10 ");
  EXPECT_EQ(page->Text(), "top 10");

  // With a count of 0 the hook is not called at all, so the list of calls stays as it was.
  page->OnMaxCountChanged("0");
  page->OnRecord();
  EXPECT_EQ(Calls(), "10 10 10 ");
  page->OnMaxCountChanged("ten");
  EXPECT_EQ(page->MaxCount(), 0);

  page->Stop();
  EXPECT_EQ(page->Text(), "");
}

TEST_F(LuaPages, AMeasurementReportsEveryIntervalUntilItEnds) {
  Lua(R"(calls = ''
    function __start_report_lua() calls = calls .. 'start ' end
    function __stop_report_lua() calls = calls .. 'stop ' end
    function __get_report_lua(n) calls = calls .. 'get ' return 'report of ' .. n end)");
  const auto page = New<LuaRuntimeProfiler>();
  page->Start();
  page->OnCheckIntervalChanged("1");
  page->OnMaxCountChanged("4");
  page->OnStartOrEndCheck();
  EXPECT_EQ(page->ButtonLabel(), LuaRuntimeProfiler::kStopLabel);
  // At an interval of 1 second this run covers two reports and ends before the third.
  core.RunFrames(70);  // a little over two seconds
  EXPECT_EQ(Calls(), "start get get ");
  EXPECT_EQ(page->Text(), "report of 4");

  page->OnStartOrEndCheck();
  EXPECT_EQ(page->ButtonLabel(), LuaRuntimeProfiler::kStartLabel);
  // As long a run as before, now without a report, shows that ending the measurement also ended
  // its timer.
  core.RunFrames(70);
  EXPECT_EQ(Calls(), "start get get stop ");

  page->Stop();  // stopping the page ends a measurement even when none runs
  EXPECT_EQ(Calls(), "start get get stop stop ");
  EXPECT_EQ(page->Text(), "");
}

TEST_F(LuaPages, MissingGlobalsAreSkipped) {
  const auto page = New<LuaRuntimeProfiler>();
  page->OnStartCheck();
  core.RunFrames(200);
  page->OnEndCheck();
  EXPECT_EQ(page->Text(), "");
  EXPECT_FALSE(page->IsCheck());
}

}  // namespace
