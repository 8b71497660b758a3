#include "ui/game/debug/profiler_view.h"

#include <gtest/gtest.h>

#include "support/core_services.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/debug/memory_profiler.h"

using DebugUI::NetProfiler;
using DebugUI::ProfilerType;
using DebugUI::ProfilerView;

namespace {

class ProfilerTab : public testing::Test {
 protected:
  std::string Running() const {
    std::string running;
    for (int i = 0; i < static_cast<int>(ProfilerType::Count); ++i) {
      running += view->Profiler(static_cast<ProfilerType>(i))->IsStart() ? '1' : '0';
    }
    return running;
  }
  auto& Memory() const { return static_cast<DebugUI::MemoryProfiler&>(*view->Profiler(ProfilerType::Memory)); }
  auto& Net() const { return static_cast<NetProfiler&>(*view->Profiler(ProfilerType::Net)); }

  CoreServices core;
  Ref<ProfilerView> view = New<ProfilerView>();
};

TEST_F(ProfilerTab, AtMostTheChosenProfilerRuns) {
  view->Show();
  EXPECT_EQ(Running(), "0000000");
  view->OnMemoryClick();
  core.RunFrames(20);
  EXPECT_EQ(Running(), "0000001");
  EXPECT_NE(Memory().Text(), "");

  view->OnLuaMemoryClick();
  EXPECT_EQ(Running(), "1000000");
  EXPECT_EQ(Memory().Text(), "");
  core.RunFrames(20);
  EXPECT_EQ(Memory().Text(), "") << "its timer is gone";

  view->OnLuaMemoryClick();
  EXPECT_EQ(Running(), "1000000");
  view->Hide();
  EXPECT_EQ(Running(), "0000000");
  EXPECT_EQ(view->Profiler(ProfilerType::None), nullptr);
}

TEST_F(ProfilerTab, TheDepthSwitchClearsTheFlagWhileItRuns) {
  EXPECT_EQ(Net().Label(), "深度检测-False");
  view->OnNetClick();
  EXPECT_FALSE(UI::UIUtil::useZWrite);
  view->OnResourceClick();
  EXPECT_TRUE(UI::UIUtil::useZWrite);
  EXPECT_EQ(Net().Label(), "深度检测-True");
  view->OnNetClick();
  EXPECT_FALSE(UI::UIUtil::useZWrite);
  EXPECT_EQ(Net().Label(), "深度检测-False");
}

}  // namespace
