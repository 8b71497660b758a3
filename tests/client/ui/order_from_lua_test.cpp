/*
 * Checks panel ordering and screen margins with C++ widgets that are handed to Lua functions. A
 * script returns a function, C++ takes it as a typed Delegate and calls it with its own Refs, then
 * reads the results from the same objects. The first test raises a panel and resizes the screen;
 * the second renumbers a layer's list directly and through a patched step. Screen orientation and
 * the IU callbacks outlive a single script call, so the fixture resets them when a test ends.
 */
#include <gtest/gtest.h>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/platform/application.h"
#include "support/test_client.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_panel_ctrl.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/widgets/container/m_fs_con.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

/// A panel of layer 0 that is one order thick.
class Panel : public UI::MUI::MUIBase, public UI::UICtrl::IUiSortedPanel {
 public:
  int layerNum() const override { return 0; }
  int localSortOrder() const override { return m_order; }
  void set_localSortOrder(int value) override { m_order = value; }
  // The next panel is numbered from this value plus the panel span, so a panel at order 0 with a
  // span of 2 puts its neighbour at 0 + 1 + 2 = 3.
  int localSortOrderMax() const override { return m_order + 1; }

 private:
  // Starts below 0, the order of the lowest panel, so a panel that was not numbered cannot pass
  // for the bottom one.
  int m_order = -1;
};

struct OrderFromLua : testing::Test {
  // The orientation is static state that would carry over into later tests. The callbacks may hold
  // Lua functions, such as the resize handler, so they are released while `client` is still alive;
  // members are destroyed after this body.
  ~OrderFromLua() override {
    Engine::Screen::set_orientation(Engine::ScreenOrientation::AutoRotation);
    IU::ReleaseCallbacks();
    EXPECT_EQ(client.log.Errors(), "");
  }

  template <class W = UI::MUI::MUIBase>
  static Ref<W> Widget(const char* name, Engine::Node* parent = nullptr) {
    const Ref<Engine::Node> node = parent ? New<Engine::Node>(name, *parent) : New<Engine::Node>(name);
    // Stretched to its parent, a widget has offsets that are plain margins, which is what the
    // resize test compares.
    Engine::RectTransform::Of(*node).Stretch();
    return node->AddComponent<W>();
  }

  /// Wide, so that a portrait turn changes its size.
  TestClient client{Engine::Options::Display::None, "", 400, 300};
};

TEST_F(OrderFromLua, ScriptsOrderPanelsAndApplyTheMarginsOnAResize) {
  const Ref<Panel> a = New<Engine::Node>("A")->AddComponent<Panel>();
  const Ref<Panel> b = New<Engine::Node>("B")->AddComponent<Panel>();
  // Layer numbers start at 0, so a layerMaxNum of 1 is enough for panels whose layerNum is 0.
  client
      .Lua(R"(
    return function(a, b)
      local panels = IU.panelCtrl
      panels.layerMaxNum = 1
      panels.panelSpan = 2
      panels:InitLayerPanels()
      panels:AddPanel(a)
      panels:AddPanel(b)
      panels:SetPanelTop(a)
    end
  )")
      .As<Delegate<void(const Ref<UI::MUI::MUIBase>&, const Ref<UI::MUI::MUIBase>&)>>()(a, b);
  // Raising `a` leaves the list as b, a. Then b gets 0, its maximum is 1, and the span of 2 puts
  // `a` at 3.
  EXPECT_EQ(b->localSortOrder(), 0);
  EXPECT_EQ(a->localSortOrder(), 3);
  EXPECT_EQ(a->node().siblingIndex(), 1);

  const Ref<UI::MUI::MUIBase> main = Widget("Main");
  const Ref<UI::MUI::MFSCon> cover = Widget<UI::MUI::MFSCon>("Cover", &main->node());
  client
      .Lua(R"(
    return function(main, cover)
      local screen = IU.screenMgr
      screen.mainUICon = main
      screen:AddFsUI(cover)
      screen.funOnScreenResize = function(w, h)
        resized = w .. "x" .. h
        screen.uiMargrinLTRB = Engine.Vector4(40, 0, 40, 20)
        screen:RefreshFsUiSize()
      end
    end
  )")
      .As<Delegate<void(const Ref<UI::MUI::MUIBase>&, const Ref<UI::MUI::MFSCon>&)>>()(main, cover);
  // Records the landscape size, 400x300, as the one to compare with. The turn to portrait then
  // counts as a change when Update runs, and the script's handler is called with 300x400.
  UI::UICtrl::UIScreenMgr::InitScreenSize(Engine::Screen::width(), Engine::Screen::height());
  Engine::Screen::set_orientation(Engine::ScreenOrientation::Portrait);
  IU::gUpdateMgr->Update();
  EXPECT_EQ(client.Lua("return resized").text(), "300x400");
  // The margins are left, top, right, bottom = 40, 0, 40, 20. The lower corner moves in by (left,
  // bottom), the upper one by (-right, -top).
  EXPECT_EQ(main->offsetMin(), Vector2(40, 20));
  EXPECT_EQ(main->offsetMax(), Vector2(-40, 0));
  // The cover is a child of the inset main widget, so it needs the opposite offsets to reach the
  // screen's edges again.
  EXPECT_EQ(cover->offsetMin(), Vector2(-40, -20));
  EXPECT_EQ(cover->offsetMax(), Vector2(40, 0));
  // fsOffMin.x is -40 and the bottom margin 20, which add up to -20.
  EXPECT_EQ(client.Lua("return IU.screenMgr.fsOffMin.x + IU.screenMgr.uiMargrinBot").real(), -20.0);
}

TEST_F(OrderFromLua, ScriptsRenumberTheLayerListsAndReplaceTheRenumbering) {
  const Ref<Panel> a = New<Engine::Node>("A")->AddComponent<Panel>();
  const Ref<Panel> b = New<Engine::Node>("B")->AddComponent<Panel>();
  // `list` is the manager's live list, not a copy: it is fetched while it reads a, b and is used
  // again after SetPanelTop has reordered it. The last call, with a nil list, must be harmless,
  // and it is not in the record because the patch is gone by then.
  const std::string calls =
      client
          .Lua(R"(
    return function(a, b)
      local panels = IU.panelCtrl
      panels.layerMaxNum = 1
      panels:InitLayerPanels()
      panels:AddPanel(a)
      panels:AddPanel(b)
      local list = panels.m_layerPanels[0]
      assert(panels.m_layerPanels.Count == 1 and list.Count == 2 and list[0] == a and list[1] == b)
      local calls, original = {}
      original = Bridge.Patch(UI.UICtrl.UIPanelCtrl, "ReCalcPanelZ", function(self, layer, panelList, start)
        table.insert(calls, layer .. ":" .. panelList.Count .. ":" .. start)
        original(self, layer, panelList, start)
      end)
      panels:SetPanelTop(a)
      panels.panelSpan = 3
      panels:ReCalcPanelZ(0, list, 1)
      Bridge.Patch(UI.UICtrl.UIPanelCtrl, "ReCalcPanelZ", nil)
      panels:ReCalcPanelZ(0, nil, 0)
      return table.concat(calls, " ")
    end
  )")
          .As<Delegate<std::string(const Ref<UI::MUI::MUIBase>&, const Ref<UI::MUI::MUIBase>&)>>()(a, b);
  // The move renumbers through the replaced step too; the script's own call follows b, now at the bottom.
  EXPECT_EQ(calls, "0:2:0 0:2:1");
  EXPECT_EQ(b->localSortOrder(), 0);
  // Starting from index 1 leaves b at 0 and numbers `a` from b's maximum: 1 + the new span of 3 =
  // 4.
  EXPECT_EQ(a->localSortOrder(), 4);
}

}  // namespace
