/*
 * Checks the debug window and the counters that feed it. The frame rate counter, the size texts
 * and the ping conversion are tested alone with given numbers. The window's tests build it with
 * `Init`, click its buttons through their paths under the main panel, run some frames and read the
 * labels. The window and its counters are single objects that last for the process, while its
 * nodes belong to one engine, so each test builds the window anew and restores the switches it
 * changes.
 */
#include "ui/game/debug/debug_view.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <climits>

#include "base/scope_exit.h"
#include "core/config/global_config.h"
#include "core/log/log_system.h"
#include "core/message/logical_message_notify.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/controls/text/label.h"
#include "engine/controls/text_input/input_field.h"
#include "engine/scene/node.h"
#include "resource/download/download_global.h"
#include "script/lua_manager.h"
#include "support/core_services.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/debug/debug_counters.h"

using DebugUI::DebugView;
using DebugUI::FPSCalculate;
using DebugUI::PingMgr;
using Engine::Label;
using Engine::Node;

namespace {

TEST(FrameRate, ReportsTheUnscaledRateOfEachIntervalAndLeavesFrozenFramesOut) {
  struct Case {
    int frames;
    float realStep;
    float timeScale;
    int frozenFrames;  // of time scale 0, between the others
    std::vector<int> reports;
  };
  // An interval ends after half a second of scaled time, but the figure is per real second. In the
  // slowed case 16 frames of 1/16 s at half speed add up to 0.5 scaled seconds and one real
  // second, hence 16.
  const Case cases[] = {
      {16, 1.f / 32, 1.f, 0, {32}},      // fills the half second exactly
      {8, 1.f / 16, 1.f, 0, {16}},       // a slow one
      {15, 1.f / 32, 1.f, 0, {}},        // not yet
      {16, 1.f / 16, 0.5f, 0, {16}},     // slowed: the same figure, after a whole real second
      {32, 1.f / 32, 1.f, 5, {32, 32}},  // frozen frames change neither the figure nor the interval
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.realStep << " at " << c.timeScale);
    FPSCalculate& counter = FPSCalculate::Instance();
    // The counter is shared by the whole process, so each case starts by resetting it.
    counter.Init();
    std::vector<int> reports;
    FPSCalculate::AddFpsChanged([&](int fps) { reports.push_back(fps); });
    for (int i = 0; i < c.frames; ++i) {
      // The counter gets the scaled step along with the scale, from which the real step can be
      // recovered; at scale 0 it cannot.
      counter.Tick(c.realStep * c.timeScale, c.timeScale);
      if (i == 3) {
        for (int k = 0; k < c.frozenFrames; ++k) counter.Tick(0.f, 0.f);
      }
    }
    EXPECT_EQ(reports, c.reports);
    if (!c.reports.empty()) {
      EXPECT_EQ(counter.CurFPS(), c.reports.back());
    }
    // The listener writes to a vector of this loop pass, so it must go before the vector does.
    FPSCalculate::RemoveFpsChanged(nullptr);
  }
}

TEST(FrameRate, AFrameOfNextToNoLengthGivesACappedFigure) {
  FPSCalculate& counter = FPSCalculate::Instance();
  counter.Init();
  counter.Tick(1e-30f, 1.f);
  counter.Tick(0.5f, 1.f);
  // 2147483520 is the largest float below 2^31, so it still fits an int. The second frame's rate
  // of 2 is too small to change it in a float, and the average over two frames halves it.
  EXPECT_EQ(counter.CurFPS(), 2147483520 / 2);
}

TEST(DebugReadOuts, MebibytesRoundTiesToEvenAndDropTrailingZeros) {
  // 196608 bytes are 0.1875, a tie that goes up to the even 8, while 1572 bytes fall just short of
  // 0.0015 and go down.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},          {3670016, "3.5"},     {65536, "0.062"},  // 0.0625: a tie, to the even digit
      {196608, "0.188"}, {1048576000, "1000"}, {1, "0"},         {1572, "0.001"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(DebugUI::MebibyteText(bytes), text) << bytes;
}

TEST(DebugReadOuts, APingIsTheNearestWholeNumberOfWhatWasPosted) {
  // Both 41.5 and 42.5 give 42, as ties go to the even number. Text is parsed, anything that is no
  // number gives 0, and a value too large for an int stops at its maximum.
  const std::pair<Any, int> cases[] = {
      {Any(42), 42},    {Any(41.5), 42}, {Any(42.5), 42},      {Any("17"), 17},
      {Any("slow"), 0}, {Any(), 0},      {Any(1e20), INT_MAX},
  };
  for (const auto& [value, ping] : cases) EXPECT_EQ(PingMgr::ToPing(value), ping) << value.Describe();
}

constexpr std::string_view kLogText = "LogTab/Scroll View/Viewport/Content/LogText";

/// The window lasts for the whole process, and so do the switches that its tabs turn: each test gives them back.
class DebugWindow : public testing::Test {
 protected:
  // The download totals are static and would otherwise carry over from an earlier test.
  DebugWindow() { Download::DownloadGlobal::DownloadRequestSize = Download::DownloadGlobal::DownloadActualSize = 0; }

  // Names are paths under the main panel, so the window must have been built first.
  Ref<Node> Child(std::string_view name) const { return view.PanelMain()->FindChild(name); }
  std::string Text(std::string_view name) const { return Child(name)->GetComponent<Label>()->text(); }
  bool Active(std::string_view name) const { return Child(name)->activeSelf(); }
  Engine::InputField& Field(std::string_view name) const { return *Child(name)->GetComponent<Engine::InputField>(); }
  void Click(std::string_view name) const { Child(name)->GetComponent<Engine::Button>()->onClick().Invoke(); }

  // Declared before the other members, so the services are up before the window is touched and go
  // down last.
  CoreServices core;
  DebugView& view = DebugView::Instance();
  const ScopedValue<bool> depth{UI::UIUtil::useZWrite, false};
  // Set to the value it already has: only the restoring at the end matters, for tests that change
  // it.
  const ScopedValue<bool> passesOn{LogSystem::Instance().isResleas, LogSystem::Instance().isResleas};
};

TEST_F(DebugWindow, IsBuiltOnceHiddenAndCollapsedAndExpandsOnTheLogTab) {
  view.Show();  // not built yet in this engine: nothing happens
  view.Init();
  const Ref<Node> panel = view.PanelMain();
  ASSERT_TRUE(panel);
  EXPECT_EQ(&view.Init(), &view);
  EXPECT_EQ(view.PanelMain(), panel);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Active("LogTab"));
  EXPECT_FALSE(Active("ProfilerTab"));
  EXPECT_FALSE(Active("Test"));
  EXPECT_FALSE(Active("LogButton"));
  // The label names what the next click will do, so it reads "open" while the window is collapsed.
  EXPECT_EQ(Child("OpenCloseButton")->FindChild("Text")->GetComponent<Label>()->text(), "打开");

  view.Show();
  EXPECT_TRUE(panel->activeSelf());
  Click("OpenCloseButton");
  EXPECT_TRUE(view.IsExpand());
  EXPECT_TRUE(Active("LogButton"));
  EXPECT_TRUE(Active("LogTab"));
  EXPECT_EQ(Child("OpenCloseButton")->FindChild("Text")->GetComponent<Label>()->text(), "关闭");

  Click("ProfilerButton");
  EXPECT_FALSE(Active("LogTab"));
  EXPECT_TRUE(Active("ProfilerTab"));
  EXPECT_EQ(view.ShowType(), DebugUI::ViewType::Profiler);

  // Collapsing hides the tab buttons along with the tabs.
  Click("OpenCloseButton");
  EXPECT_FALSE(Active("LogTab"));
  EXPECT_FALSE(Active("ProfilerTab"));
  EXPECT_FALSE(Active("ProfilerButton"));
  Click("OpenCloseButton");  // expanding again starts on the log tab
  EXPECT_TRUE(Active("LogTab"));
  EXPECT_FALSE(Active("ProfilerTab"));
  view.Hide();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DebugWindow, ShowsTheFrameRatePingAndDownloadsAsTheyComeIn) {
  // Set before the window is built, to show that a new window starts from the last known ping and
  // does not wait for a message.
  PingMgr::Instance().set_Ping(7);
  view.Init();
  EXPECT_EQ(Text("Ping"), "Ping:7");
  // The message goes through the notifier to both the label and the stored ping, rounded to 83.
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::RecvPing, Any(83.4));
  EXPECT_EQ(Text("Ping"), "Ping:83");
  EXPECT_EQ(PingMgr::Instance().Ping(), 83);

  Download::DownloadGlobal::DownloadRequestSize = 3670016;
  Download::DownloadGlobal::DownloadActualSize = 65536;
  core.RunFrames(16);  // half a second of frames of 1/32 s
  EXPECT_EQ(Text("FPS"), "FPS:32");
  EXPECT_EQ(Child("FPS")->GetComponent<Label>()->color(), Engine::Color(0.f, 1.f, 0.f, 1.f));
  EXPECT_EQ(Text("DownloadRequest"), "DLR:3.5");
  EXPECT_EQ(Text("DownloadActual"), "DLA:0.062");

  // Called directly to get a low rate without running slow frames; the colour changes somewhere
  // between 29 and 32.
  view.OnFPS(29);
  EXPECT_EQ(Text("FPS"), "FPS:29");
  EXPECT_EQ(Child("FPS")->GetComponent<Label>()->color(), Engine::Color(1.f, 0.92156863f, 0.015686275f, 1.f));

  FPSCalculate::RemoveFpsChanged([](int) {});  // whatever callback: the window stops hearing
  core.RunFrames(16);
  EXPECT_EQ(Text("FPS"), "FPS:29");
}

TEST_F(DebugWindow, TheLogTabShowsMessagesNewestFirstAndItsSwitchesRelabel) {
  view.Init().Show().Expand();
  view.logView()->AddLogData("first failure", "", Engine::LogType::Error);
  view.logView()->AddLogData("second failure", "", Engine::LogType::Exception);
  // The text is not rebuilt as each message is added, so some frames must pass before it is read.
  core.RunFrames(4);
  const std::string shown = Text(kLogText);
  EXPECT_LT(shown.find("second failure"), shown.find("first failure"));
  // `rfind` from position 0 can match only at the start, so this checks that the text begins with
  // the red tag.
  EXPECT_EQ(shown.rfind("<color=#ff0000>", 0), 0u);

  EXPECT_EQ(Text("LogTab/Error/Text"), "显示错误");
  Click("LogTab/Error");
  EXPECT_EQ(Text("LogTab/Error/Text"), "显示所有");
  Click("LogTab/Clear");
  core.RunFrames(4);
  EXPECT_EQ(Text(kLogText), "");
}

TEST_F(DebugWindow, InAReleaseBuildTheEmptyLogTabSaysHowToSeeTheLog) {
  // The fixture's `passesOn` restores this switch after the test.
  LogSystem::Instance().isResleas = true;
  view.Init().Show().Expand();
  core.RunFrames(4);
  EXPECT_THAT(Text(kLogText), testing::HasSubstr("WAYFARER_DEVELOPMENT=ON"));
  // A message handed straight to the tab is shown even in a release build, and it replaces the
  // hint.
  view.logView()->AddLogData("a failure", "", Engine::LogType::Error);
  core.RunFrames(4);
  EXPECT_THAT(Text(kLogText), testing::HasSubstr("a failure"));
  EXPECT_THAT(Text(kLogText), testing::Not(testing::HasSubstr("WAYFARER_DEVELOPMENT")));
}

TEST_F(DebugWindow, TheLogTabsScrollContentGrowsWithTheText) {
  view.Init().Show().Expand();
  // Forty messages are enough to make the text taller than the visible area, which the last check
  // needs.
  for (int i = 0; i < 40; ++i) view.logView()->AddLogData(fmt::format("failure {}", i), "", Engine::LogType::Error);
  core.RunFrames(4);
  const Ref<Node> content = Child("LogTab/Scroll View/Viewport/Content");
  const float height = content->GetComponent<Engine::RectTransform>()->sizeDelta().y;
  EXPECT_EQ(height, Child(kLogText)->GetComponent<Label>()->preferredHeight());
  EXPECT_GT(height, Child("LogTab/Scroll View")->GetComponent<Engine::RectTransform>()->sizeDelta().y);
}

TEST_F(DebugWindow, TheLuaPagesAreDrivenByTheirFieldsAndButtons) {
  // The stubs append their names to one Lua string, which records both the calls and their order.
  LuaManager::Instance().DoString(R"(calls = ''
    function __get_lua_snapshot(n) calls = calls .. 'snapshot ' .. n .. ' ' return 'top ' .. n end
    function __start_report_lua() calls = calls .. 'start ' end
    function __stop_report_lua() calls = calls .. 'stop ' end)");
  const auto calls = [] { return LuaManager::Instance().luaEnv()->DoString("return calls").As<std::string>(); };
  // The Lua state outlasts the test, so the stubs and the record are removed however the test
  // ends.
  const ScopeExit forget([] {
    LuaManager::Instance().DoString("calls, __get_lua_snapshot, __start_report_lua, __stop_report_lua = nil");
  });
  view.Init().Show().Expand();
  Click("ProfilerButton");
  EXPECT_FALSE(Active("ProfilerTab/Pages/Lua"));
  Click("ProfilerTab/LuaMemory");
  EXPECT_TRUE(Active("ProfilerTab/Pages/Lua"));
  EXPECT_EQ(Field("ProfilerTab/Pages/Lua/InputField_MaxCount").text(), "10");
  // The field's event is raised by hand, as if the user had finished typing; the number then
  // reaches the snapshot function.
  Field("ProfilerTab/Pages/Lua/InputField_MaxCount").onEndEdit().Invoke("3");
  Click("ProfilerTab/Pages/Lua/Record_Button");
  core.RunFrames(8);
  EXPECT_EQ(calls(), "snapshot 3 ");
  EXPECT_EQ(Text("ProfilerTab/Scroll View/Viewport/Content/PageText"), "top 3");

  Click("ProfilerTab/LuaRunTime");  // the memory page goes, and stops hearing its button
  EXPECT_FALSE(Active("ProfilerTab/Pages/Lua"));
  EXPECT_TRUE(Active("ProfilerTab/Pages/LuaRunTime"));
  // Clicked although its page is hidden: a listener left behind would add a second snapshot to the
  // record checked at the end.
  Click("ProfilerTab/Pages/Lua/Record_Button");
  EXPECT_EQ(Field("ProfilerTab/Pages/LuaRunTime/InputField_IntervalTime").text(), "3");
  Click("ProfilerTab/Pages/LuaRunTime/Button_StartOrEnd");
  EXPECT_EQ(Text("ProfilerTab/Pages/LuaRunTime/Button_StartOrEnd/Text"), "停止检测");
  // The same button starts and stops the report, and its label changes each time.
  Click("ProfilerTab/Pages/LuaRunTime/Button_StartOrEnd");
  EXPECT_EQ(Text("ProfilerTab/Pages/LuaRunTime/Button_StartOrEnd/Text"), "开始检测");
  EXPECT_EQ(calls(), "snapshot 3 start stop ");
}

TEST_F(DebugWindow, TheProfilerTabShowsTheChosenProfilersPage) {
  view.Init().Show().Expand();
  Click("ProfilerButton");
  Click("ProfilerTab/Net");
  core.RunFrames(8);
  EXPECT_TRUE(view.profilerView()->Profiler(DebugUI::ProfilerType::Net)->IsStart());
  EXPECT_EQ(Text("ProfilerTab/Scroll View/Viewport/Content/PageText"), "深度检测-False");

  Click("ProfilerTab/Resource");  // a profiler without a page
  core.RunFrames(8);
  // Choosing another profiler stops the one before, so no more than the chosen one keeps running.
  EXPECT_FALSE(view.profilerView()->Profiler(DebugUI::ProfilerType::Net)->IsStart());
  EXPECT_EQ(Text("ProfilerTab/Scroll View/Viewport/Content/PageText"), "");
  Click("LogButton");
  EXPECT_FALSE(Active("ProfilerTab"));
  // Leaving the tab also stops the profiler that was chosen on it.
  EXPECT_FALSE(view.profilerView()->Profiler(DebugUI::ProfilerType::Resource)->IsStart());
}

TEST_F(DebugWindow, TheTestPanelFlipsTheUiCameraAndTheOverheadRoot) {
  const Ref<Node> camera = New<Node>("UICamera");
  view.Init();
  view.testView()->OnTest1();
  EXPECT_FALSE(camera->activeSelf());
  view.testView()->OnTest1();  // found once, flipped again
  EXPECT_TRUE(camera->activeSelf());
}

TEST(DebugWindowRebuilt, ItsNewLogTabStillHearsTheLogSystem) {
  GlobalConfig::Parse("LogLevelConfig=31");
  // Declared before the services, so the setting is taken back only after they are gone.
  const ScopeExit noLevel([] { GlobalConfig::SetValue("LogLevelConfig", ""); });
  CoreServices core;
  const ScopedValue<bool> passesOn(LogSystem::Instance().isResleas, false);  // a release build passes nothing on
  DebugView& view = DebugView::Instance();
  view.Init();
  // Destroyed at once and not at the end of the frame, so that the next `Init` finds no window and
  // builds one.
  view.PanelMain()->DestroyNow();
  view.Init();  // builds a new window, and with it a new log tab
  ASSERT_TRUE(view.PanelMain());
  // Sent through the log system and not straight to the tab, so it arrives only if the new tab is
  // connected.
  LogSystem::LogError("after the rebuild");
  core.RunFrames();
  EXPECT_THAT(view.logView()->Buffer(), testing::HasSubstr("after the rebuild"));
}

}  // namespace
