/*
 * Exercises the panel controller on a freshly started UI: layers go into numbered slots, and node
 * templates are cloned under a layer, a widget or the overhead canvas. The fixture's constructor
 * runs the start-up and keeps the controller that it made, and its destructor fails a test that
 * left an error in the log. Slots exist only after a layer count has been set and `Init` has run,
 * so a test that addresses a layer by number does both first.
 */
#include <gtest/gtest.h>

#include "engine/controls/layout/rect_transform.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_panel_ctrl.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/container/m_panel.h"

namespace {

using Engine::Node;

struct GamePanels : testing::Test, TestEngine {
  GamePanels() {
    // Made before `PreInit`, which takes the camera of this name as the UI's own.
    New<Node>("UICamera")->AddComponent<Engine::Camera>();
    GIU::panelCtrl = nullptr;  // a controller of its own, whose layer count no other test has set
    GIU::PreInit();
    GIU::screenMgr->Init();
    panels = GIU::panelCtrl;
  }
  ~GamePanels() override { EXPECT_EQ(log.Errors(), ""); }

  /// A template: a root with `Root` on it and a part named "title" with a plain widget.
  template <class Root>
  static Ref<Node> Template(const std::string& name) {
    const auto root = New<Node>(name);
    Engine::RectTransform::Of(*root);
    root->AddComponent<Root>();
    const auto title = New<Node>("title", *root);
    Engine::RectTransform::Of(*title);
    title->AddComponent<UI::MUI::MUIBase>();
    return root;
  }

  /// Made by the start-up of the constructor.
  Ref<UIGPanelCtrl> panels;
};

TEST_F(GamePanels, LayersHaveSlotsOnlyForTheCountSetBeforeInit) {
  // A fresh controller has no layer count yet, and `Init` refuses to run without one.
  EXPECT_THROW(panels->Init(), InvalidOperation);
  panels->set_layerMaxNum(6);
  panels->Init();
  const Ref<UI::MUI::MLayer> layer = panels->CreateUILayer("Layer2", GIU::screenMgr->mainUICon(), 400);
  // Six slots are numbered 0 to 5, so -1 and 6 are the nearest indices outside them; setting
  // either is ignored without an exception.
  for (const int index : {-1, 6}) panels->SetLayerTf(index, layer);
  panels->SetLayerTf(2, nullptr);
  EXPECT_FALSE(panels->GetLayerTf(6));
  EXPECT_FALSE(panels->GetLayerTf(2));
  panels->SetLayerTf(2, layer);
  panels->SetLayerTf(3, panels->CreateUILayer("Info", GIU::screenMgr->mainUICon(), 500));
  EXPECT_EQ(panels->GetLayerTf(2).get(), &layer->node());
  EXPECT_EQ(panels->GetInfoLayerTf()->name(), "Info");

  // Raised afterwards, the count makes no new slots.
  panels->set_layerMaxNum(10);
  // Index 8 is below the new count of 10 but beyond the six slots made by `Init`, so the layer is
  // dropped.
  panels->SetLayerTf(8, layer);
  EXPECT_FALSE(panels->GetLayerTf(8));
  EXPECT_EQ(panels->uiLayers()->Count(), 6);
}

TEST_F(GamePanels, ANewLayerFillsItsParentAtItsOrder) {
  const Ref<UI::MUI::MUIBase> container = GIU::screenMgr->mainUICon();
  const Ref<UI::MUI::MLayer> layer = panels->CreateUILayer("Layer", container, 400);
  RunFrames();
  EXPECT_EQ(layer->localSortOrder(), 400);
  EXPECT_EQ(layer->node().parent().get(), &container->node());
  EXPECT_FLOAT_EQ(layer->rectWidth(), container->rectWidth());
  EXPECT_FLOAT_EQ(layer->rectHeight(), container->rectHeight());
}

TEST_F(GamePanels, TemplatesAreClonedIntoALayerAWidgetOrTheOverheadCanvas) {
  panels->set_layerMaxNum(4);
  panels->Init();
  const Ref<UI::MUI::MLayer> layer = panels->CreateUILayer("Layer2", GIU::screenMgr->mainUICon(), 200);
  panels->SetLayerTf(2, layer);

  const Ref<UI::MUI::MPanel> bag = panels->TryLoadPanel(Template<UI::MUI::MPanel>("Bag"), 2);
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->layerNum(), 2);
  EXPECT_EQ(bag->node().parent().get(), &layer->node());
  // The root carries a plain widget and no panel, so the result is null, although the clone has
  // already been put under the layer beside `Bag`.
  EXPECT_FALSE(panels->TryLoadPanel(Template<UI::MUI::MUIBase>("Plain"), 2));
  EXPECT_EQ(layer->node().childCount(), 2) << "a copy without a panel stays";

  // Given a part's name, the call returns that part of the clone, placed directly under `bag` and
  // not under a copy of `Shop`.
  const Ref<UI::MUI::MUIBase> title = panels->TryLoadPanel(Template<UI::MUI::MPanel>("Shop"), bag, "title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->node().name(), "title");
  EXPECT_EQ(title->node().parent().get(), &bag->node());

  const Ref<UI::MUI::MPanel> head = panels->TryLoadFloatOrHeadInfoPanel(Template<UI::MUI::MPanel>("HeadInfoView"));
  ASSERT_TRUE(head);
  // Outside the numbered layers a panel's layer number is -1.
  EXPECT_EQ(head->layerNum(), -1);
  EXPECT_EQ(head->node().parent().get(), &GIU::screenMgr->uiSceneRoot->node());
}

}  // namespace
