/*
 * Opens the debug window's profiler tab from Lua, clicks its buttons through the tab's own
 * handlers, and checks the resulting labels, pages and sizes on the engine nodes. The fixture's
 * script sets up the UI manager, screen, updates and layers before it shows the window, and keeps
 * the tab in a global for the tests' later scripts. Nodes are then found by name from the tab's
 * root.
 */
#include <gtest/gtest.h>

#include "engine/controls/layout/rect_transform.h"
#include "engine/controls/text/label.h"
#include "engine/controls/text_input/input_field.h"
#include "engine/scene/node.h"
#include "support/test_client.h"
#include "ui/game/debug/debug_view.h"
#include "ui/game/debug/memory_profiler.h"

namespace {

/// The debug window opened on its profiler tab by a script, over the game's UI as an entry script builds it.
struct ProfilerTabFromLua : testing::Test {
  ProfilerTabFromLua() {
    // The loop fills layers 0 to 3, matching layerMaxNum = 4, with orders 0, 100, 200 and 300.
    // `tab` is deliberately not local, since later client.Lua calls are chunks of their own.
    client.Lua(R"(
      GIU.uiMgr:Init()
      local screen = GIU.screenMgr
      screen:Init()
      GIU.gUpdateMgr:StartUpdate()
      local panels = GIU.panelCtrl
      panels.layerMaxNum = 4
      panels:Init()
      for i = 0, 3 do panels:SetLayerTf(i, panels:CreateUILayer("Layer" .. i, screen.mainUICon, i * 100)) end
      local window = DebugUI.DebugView.Instance:Init():Show()
      window:Expand()
      window:OnShowProfiler()
      tab = window.profilerView
    )");
    // A constructor cannot use ASSERT macros, which return from the function, so a missing window
    // is recorded as a failure and `root` becomes null rather than being reached through it.
    const Ref<Engine::Node> window = DebugUI::DebugView::Instance().PanelMain();
    EXPECT_TRUE(window);
    root = window ? window->FindChild("ProfilerTab") : nullptr;
    EXPECT_TRUE(root);
  }
  ~ProfilerTabFromLua() override { EXPECT_EQ(client.log.Errors(), ""); }

  /// The node at a path of names under the tab, or none.
  Ref<Engine::Node> At(std::initializer_list<std::string_view> path) const {
    Ref<Engine::Node> node = root;
    // Once a name is not found, node stays null for the rest of the path; an empty path gives the
    // root itself.
    for (const std::string_view name : path) node = node ? node->FindChild(name) : nullptr;
    return node;
  }
  template <class Control>
  Ref<Control> Part(std::initializer_list<std::string_view> path) const {
    const Ref<Engine::Node> node = At(path);
    return node ? node->GetComponent<Control>() : nullptr;
  }

  TestClient client;
  // Declared after `client`, so this reference is let go before the client is destroyed.
  Ref<Engine::Node> root;
};

TEST_F(ProfilerTabFromLua, TheNetButtonShowsTheDepthCheckState) {
  const Ref<Engine::Label> label = Part<Engine::Label>({"Net", "Text"});
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "深度检测-False");
  // OnNetClick flips the state each time. The resource click in between must leave the label
  // alone, so True here comes from the net click.
  client.Lua("tab:OnNetClick() tab:OnResourceClick()");
  EXPECT_EQ(label->text(), "深度检测-True");
  client.Lua("tab:OnNetClick()");
  EXPECT_EQ(label->text(), "深度检测-False");
}

TEST_F(ProfilerTabFromLua, TheMemoryPageTakesItsCountAndItsReportSizesTheScrolledContent) {
  client.Lua("tab:OnMemoryClick()");
  const Ref<Engine::Node> page = At({"Pages", "Memory"});
  const Ref<Engine::InputField> field = Part<Engine::InputField>({"Pages", "Memory", "InputField_MaxCount"});
  ASSERT_TRUE(page && field);
  EXPECT_TRUE(page->activeInHierarchy());
  EXPECT_EQ(field->text(), "10");
  field->set_text("3");
  // Opening and closing an edit makes the field report its end, as when a user finishes typing;
  // the page is then expected to hold the new count.
  field->ActivateInputField();
  field->DeactivateInputField();
  // The cast is unchecked, so it relies on the entry for ProfilerType::Memory being a
  // MemoryProfiler.
  const auto& memory = static_cast<const DebugUI::MemoryProfiler&>(
      *DebugUI::DebugView::Instance().profilerView()->Profiler(DebugUI::ProfilerType::Memory));
  EXPECT_EQ(memory.MaxCount(), 3);

  // The report is read after a second of frames, which gives the page time to write its text and
  // size the content.
  client.RunSeconds(1.f);
  const Ref<Engine::Label> text = Part<Engine::Label>({"Scroll View", "Viewport", "Content", "PageText"});
  const Ref<Engine::Node> content = At({"Scroll View", "Viewport", "Content"});
  ASSERT_TRUE(text && content);
  EXPECT_EQ(text->text().substr(0, 6), "Total:");
  // The field's preferred height is its text's, with the field's padding around the text.
  const Ref<Engine::Label>& typed = field->textComponent();
  const float padding =
      Engine::RectTransform::Of(field->node()).rect().height - Engine::RectTransform::Of(typed->node()).rect().height;
  // The height is the report's text, plus the count field (its text and padding), plus a fixed 30.
  // The expected value is worked out from the live controls, so it holds for whatever length the
  // report has.
  EXPECT_FLOAT_EQ(Engine::RectTransform::Of(*content).sizeDelta().y,
                  text->preferredHeight() + typed->preferredHeight() + padding + 30.f);

  // Choosing another page must hide the memory page, not just show the new one over it.
  client.Lua("tab:OnLuaMemoryClick()");
  EXPECT_FALSE(page->activeInHierarchy());
}

}  // namespace
