/*
 * Tests the profiler tab, where choosing a page stops the running one and starts the new one, and
 * the depth switch, a page whose start and stop flip the process-wide useZWrite flag. The first
 * fixture creates only the view and reads which pages run. The second builds real widgets on a
 * canvas to see whose materials are refreshed when the flag changes. Both put the flag back,
 * because it outlives a test.
 */
#include "ui/game/debug/profiler_view.h"

#include <gtest/gtest.h>

#include "base/scope_exit.h"
#include "engine/controls/graphics/graphic.h"
#include "engine/render/material/material.h"
#include "engine/render/material/shader.h"
#include "game_canvas.h"
#include "support/core_services.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/debug/memory_profiler.h"
#include "ui/widgets/graphic/m_image.h"

using DebugUI::NetProfiler;
using DebugUI::ProfilerType;
using DebugUI::ProfilerView;

namespace {

class ProfilerTab : public testing::Test {
 protected:
  // One digit for each profiler in enum order, 1 for a running one: "1000000" means that only the
  // first, Lua memory, runs, and "0000001" only the last, memory.
  std::string Running() const {
    std::string running;
    for (int i = 0; i < static_cast<int>(ProfilerType::Count); ++i) {
      running += view->Profiler(static_cast<ProfilerType>(i))->IsStart() ? '1' : '0';
    }
    return running;
  }
  // The cast is unchecked, so it holds only while the view keeps a MemoryProfiler under this enum
  // value.
  auto& Memory() const { return static_cast<DebugUI::MemoryProfiler&>(*view->Profiler(ProfilerType::Memory)); }
  auto& Net() const { return static_cast<NetProfiler&>(*view->Profiler(ProfilerType::Net)); }

  CoreServices core;
  /// The depth switch is the whole process's.
  const ScopedValue<bool> depth{UI::UIUtil::useZWrite, false};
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
  // As many frames as gave the page its text above, so a timer left behind would fill it again.
  core.RunFrames(20);
  EXPECT_EQ(Memory().Text(), "") << "its timer is gone";

  // A second click on the running page leaves it running; it is no toggle.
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
  // Choosing another page stops the depth switch, and stopping is what sets the flag to true.
  view->OnResourceClick();
  EXPECT_TRUE(UI::UIUtil::useZWrite);
  EXPECT_EQ(Net().Label(), "深度检测-True");
  view->OnNetClick();
  EXPECT_FALSE(UI::UIUtil::useZWrite);
  EXPECT_EQ(Net().Label(), "深度检测-False");
}

struct DepthSwitch : testing::Test, GameCanvas {
  // Stopping the switch leaves the flag true, so it is reset whatever state the test ended in.
  ~DepthSwitch() override { UI::UIUtil::useZWrite = false; }
};

TEST_F(DepthSwitch, EachTurnRefreshesTheMaterialsOfTheWidgetsBelowTheUiRoot) {
  // Widgets at two depths, the deeper one under a node without a widget, and a plain graphic beside them, all drawn
  // with a material that their widgets would not choose.
  Engine::Node& root = *GIU::screenMgr->GetuiRootNode();
  const auto top = Widget<UI::MUI::MImage>(root, {0, 0}, {100, 100}, Color::white);
  const Ref<Engine::Node> between = Box(top->node(), {0, 0}, {50, 50}, Color::white);
  const auto deep = Widget<UI::MUI::MImage>(*between, {0, 0}, {20, 20}, Color::white);
  const Ref<Engine::Graphic> plain = Box(root, {200, 0}, {50, 50}, Color::white)->GetComponent<Engine::Graphic>();
  const auto stray = New<Engine::Material>(Engine::Shader::Find("Effect/AlphaBlended"));
  const std::vector<Ref<Engine::Graphic>> graphics = {top->graphic(), between->GetComponent<Engine::Graphic>(),
                                                      deep->graphic(), plain};
  // One digit for each graphic in the order of the list above, 1 where the stray material is still
  // in place.
  const auto drawnStray = [&] {
    std::string drawn;
    for (const Ref<Engine::Graphic>& graphic : graphics) drawn += graphic->material() == stray ? '1' : '0';
    return drawn;
  };

  NetProfiler net;
  for (const bool running : {false, true}) {
    // The stray material is put back each turn, otherwise the second refresh would have nothing
    // visible to replace.
    for (const Ref<Engine::Graphic>& graphic : graphics) graphic->set_material(stray);
    running ? net.Start() : net.Stop();
    EXPECT_EQ(UI::UIUtil::useZWrite, !running);
    // Only the images' own graphics, first and third, get a new material. The node between them is
    // passed through but keeps its own, as does the plain graphic.
    EXPECT_EQ(drawnStray(), "0101") << (running ? "started" : "stopped");
  }
  // A null root must be accepted.
  net.RefreshZTest(nullptr);
}

}  // namespace
