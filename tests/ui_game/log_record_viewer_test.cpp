#include "ui/game/debug/log_record_viewer.h"

#include <gtest/gtest.h>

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
  const int before = Engine::ImmediateGui::drawerCount();
  viewer.set_isShowRecordPanel(true);
  EXPECT_EQ(Engine::ImmediateGui::drawerCount(), before + 1);
  engine.RunFrames(2);  // draws without a failure
  viewer.set_isShowRecordPanel(false);
  EXPECT_EQ(Engine::ImmediateGui::drawerCount(), before);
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
  LogRecordViewer::OpenConfigPanel = nullptr;
}

}  // namespace
