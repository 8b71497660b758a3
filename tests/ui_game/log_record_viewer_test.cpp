/*
 * Exercises the log record panel end to end: messages written through Log are collected by the
 * singleton viewer while the engine runs frames, and the tests then read its record list or the
 * ImGui windows that it lays out. The viewer outlives each test, so tests that look at records
 * call Clear first, and those that switch the panel on switch it off again.
 */
#include "ui/game/debug/log_record_viewer.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "core/config/global_config.h"
#include "engine/render/immediate/immediate_gui.h"
#include "support/test_engine.h"

using Engine::Log;

namespace {

class RecordViewer : public testing::Test {
 protected:
  TestEngine engine;
  LogRecordViewer& viewer = LogRecordViewer::Instance();
};

TEST_F(RecordViewer, KeepsTheLastRecordsOfTheLog) {
  viewer.Clear();
  for (int i = 0; i < 205; ++i) Log::Info(fmt::format("line {}", i));
  Log::Write(Engine::LogType::Error, "broken", "at here");
  engine.RunFrames();
  const auto& records = viewer.Records();
  ASSERT_EQ(records.size(), LogRecordViewer::kMaxRecords);
  EXPECT_EQ(records.front().text, "line 6");
  EXPECT_EQ(records.back().text, "broken");
  EXPECT_EQ(records.back().stack, "at here");
  EXPECT_EQ(records.back().type, Engine::LogType::Error);
}

TEST_F(RecordViewer, ThePanelIsDrawnOnlyWhileAskedFor) {
  // The check is relative, because other drawers may be registered already.
  const int before = Engine::ImmediateGui::drawerCount();
  viewer.set_isShowRecordPanel(true);
  EXPECT_EQ(Engine::ImmediateGui::drawerCount(), before + 1);
  engine.RunFrames(2);  // draws without a failure
  viewer.set_isShowRecordPanel(false);
  EXPECT_EQ(Engine::ImmediateGui::drawerCount(), before);
}

TEST_F(RecordViewer, ThePanelShowsALongRecordAndItsStackWhole) {
  // 900 lines of 9 bytes, as the text and as the stack: the list lays out every line of both, none cut at a few KB.
  std::string record;
  for (int i = 0; i < 900; ++i) record += fmt::format("line {:03}\n", i);
  // Without the last line break the record has exactly 900 lines, and no empty one behind them.
  record.pop_back();
  viewer.Clear();
  Log::Write(Engine::LogType::Error, record, record);
  viewer.set_isShowRecordPanel(true);
  engine.RunFrames(3);
  viewer.set_isShowRecordPanel(false);

  const ImGuiWindow* panel = ImGui::FindWindowByName("Log records");
  ASSERT_NE(panel, nullptr);
  const ImGuiWindow* list = nullptr;
  // ImGui keeps a window's measurements after it stops being drawn, so the list can still be found
  // here as the child of the panel.
  for (const ImGuiWindow* each : ImGui::GetCurrentContext()->Windows) {
    if (each->ParentWindow == panel) list = each;
  }
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->ContentSize.y, 2 * 900 * panel->FontWindowScale * ImGui::GetCurrentContext()->FontSize)
      << "every line of the text and of the stack";
}

TEST_F(RecordViewer, TheAccessCodeOpensNothingUnlessItIsSet) {
  int opened = 0;
  LogRecordViewer::OpenConfigPanel = [&] { ++opened; };
  GlobalConfig::SetValue(LogRecordViewer::kAccessCodeKey, "");
  EXPECT_FALSE(viewer.TryAccessCode(""));

  GlobalConfig::SetValue(LogRecordViewer::kAccessCodeKey, "7391");
  EXPECT_FALSE(viewer.TryAccessCode("7390"));
  EXPECT_FALSE(viewer.TryAccessCode(""));
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(viewer.TryAccessCode("7391"));
  EXPECT_EQ(opened, 1);
  // The handler captures a local variable by reference, so it must not outlive this test.
  LogRecordViewer::OpenConfigPanel = nullptr;
}

}  // namespace
