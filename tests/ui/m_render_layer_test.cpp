/*
 * Tests how render layers derive their sort order, pass on visibility and find widgets by name. A
 * layer registers with the layer above it on creation, and a change of order or visibility travels
 * down these registrations until a layer is released. Small subclasses stand in for a panel and
 * count recomputations. Name searches have three sources with a fixed precedence, which the last
 * test sets against each other with two widgets of one name.
 */
#include "ui/widgets/container/m_render_layer.h"

#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace {

using UI::MUI::MRenderLayer;
using UI::MUI::MUIBase;

// Errors logged during a test are failures too.
struct RenderOrder : testing::Test, WidgetFixture {
  ~RenderOrder() override { EXPECT_EQ(log.Errors(), ""); }
};

/// Stand-ins for a panel, which orders from its parent render layer and is its own panel, and for a layer of
/// panels, which ends the search for a panel.
class PanelLayer : public MRenderLayer {
 public:
  PanelLayer() : MRenderLayer(UI::UiTypeEnmu::panel) {}
  Ref<MUIBase> mParentPanel() override { return this; }

 protected:
  // This makes the panel add its parent's order to its own: 100 + 10 = 110 in the first test.
  bool OrdersFromParentRender() const override { return true; }
};

class CountingLayer : public MRenderLayer {
 public:
  // Counts the call and then does the real work, so the sort order stays correct while the tests
  // watch for needless recomputation.
  void CalcSortOrder() override {
    ++computed;
    MRenderLayer::CalcSortOrder();
  }
  int computed = 0;
};

TEST_F(RenderOrder, LayersAddThePanelsOrderAndTheLocalOrdersBetween) {
  const Ref<MRenderLayer> root = Make<MRenderLayer>("Root");
  root->set_localSortOrder(100);
  const Ref<PanelLayer> panel = Make<PanelLayer>("Panel", root);
  panel->set_localSortOrder(10);
  const Ref<MRenderLayer> direct = Make<MRenderLayer>("Direct", panel);
  direct->set_localSortOrder(2);
  const Ref<MRenderLayer> between = Make<MRenderLayer>("Between", panel);
  between->set_localSortOrder(3);
  const Ref<MRenderLayer> deep = Make<MRenderLayer>("Deep", between);
  deep->set_localSortOrder(2);
  // Each value is the panel's 110 plus the local orders below it: 110 + 2, 110 + 3, and 110 + 3 +
  // 2 for the deep one.
  EXPECT_EQ(panel->sortOrder(), 110);
  EXPECT_EQ(direct->sortOrder(), 112);
  EXPECT_EQ(between->sortOrder(), 113);
  EXPECT_EQ(deep->sortOrder(), 115);

  // A change passes down the registered subtree.
  root->set_localSortOrder(200);
  EXPECT_EQ(panel->sortOrder(), 210);
  EXPECT_EQ(deep->sortOrder(), 215);

  // Without a panel above, the local orders of all layers above add up.
  const Ref<MRenderLayer> loose = Make<MRenderLayer>("Loose", root);
  const Ref<MRenderLayer> inner = Make<MRenderLayer>("Inner", loose);
  loose->set_localSortOrder(4);
  inner->set_localSortOrder(1);
  // 200 + 4 + 1.
  EXPECT_EQ(inner->sortOrder(), 205);

  inner->set_localSortOrder(5);
  inner->RefreshLocalPosZ();
  // The depth is the negated local order, not the absolute order.
  EXPECT_EQ(inner->localPositionZ(), -5);
}

TEST_F(RenderOrder, RegistersOnceAndReleasedLayersHearNoMore) {
  const Ref<MRenderLayer> root = Make<MRenderLayer>("Root");
  const Ref<CountingLayer> child = Make<CountingLayer>("Child", root);
  // Creation already computes the order, so the tests compare with this baseline and not with
  // zero.
  const int afterCreation = child->computed;
  root->RegisterRenderLayer(child);
  EXPECT_EQ(child->computed, afterCreation);
  // The layer had registered itself on creation, so the second call adds no entry and recomputes
  // nothing.
  EXPECT_EQ(root->renderChildren().size(), 1u);

  root->set_localSortOrder(root->localSortOrder());  // the same value recomputes nothing
  EXPECT_EQ(child->computed, afterCreation);
  root->set_localSortOrder(7);
  EXPECT_EQ(child->sortOrder(), 7);

  // After its release the child keeps the last state it heard: order 7, not 9, and still visible.
  child->Release();
  root->set_localSortOrder(9);
  root->set_layerVisible(false);
  EXPECT_EQ(child->sortOrder(), 7);
  EXPECT_TRUE(child->GetFinalLayerVisible());
}

TEST_F(RenderOrder, HidingALayerHidesItsRegisteredSubtreeAndShowingRestoresOwnFlags) {
  const Ref<MRenderLayer> root = Make<MRenderLayer>("Root");
  const Ref<MRenderLayer> shown = Make<MRenderLayer>("Shown", root);
  const Ref<MRenderLayer> hiddenOwn = Make<MRenderLayer>("HiddenOwn", root);
  const Ref<MRenderLayer> grandChild = Make<MRenderLayer>("GrandChild", shown);
  // Hidden by its own flag before the parent changes, so that showing the parent can be seen to
  // leave it hidden.
  hiddenOwn->set_layerVisible(false);

  root->set_layerVisible(false);
  for (const Ref<MRenderLayer>& layer : {shown, grandChild}) {
    EXPECT_EQ(layer->layer(), UI::MUI::MComp::unVisibleLayer()) << layer->node().name();
    EXPECT_FALSE(layer->blocksRaycasts());
    // The parent changes the effective state only. The own flag stays true, and that is what lets
    // the layer come back later.
    EXPECT_TRUE(layer->layerVisible());
  }
  root->set_layerVisible(true);
  EXPECT_EQ(grandChild->layer(), Engine::Layers::UI);
  EXPECT_TRUE(grandChild->blocksRaycasts());
  EXPECT_EQ(hiddenOwn->layer(), UI::MUI::MComp::unVisibleLayer());
}

TEST_F(RenderOrder, ADeepFindAsksTheQuickFindListThenTheRegisteredLayersThenTheNodes) {
  const Ref<MRenderLayer> root = Make<MRenderLayer>("Root");
  const Ref<MUIBase> box = Make("Box", root);
  const Ref<MUIBase> target = Make("Target", box);
  const Ref<MUIBase> leaf = Make("Leaf", box);
  const Ref<MRenderLayer> layer = Make<MRenderLayer>("Layer", root);
  const Ref<MUIBase> decoy = Make("Target", layer);
  // Both widgets match, but this one sits in a registered layer, and those are searched before
  // plain nodes.
  EXPECT_EQ(root->FindChild("Target", true), decoy);
  EXPECT_EQ(root->FindChild("Layer", true), layer);
  // No registered layer holds this name, so the walk through the nodes finds it.
  EXPECT_EQ(root->FindChild("Leaf", true), leaf);
  // The shallow search does not reach it, as it is not a direct child.
  EXPECT_FALSE(root->FindChild("Target", false));

  // The list comes from the template; the map is built when the layer wakes.
  root->RegisterQuickFind(*target);
  // A repeated registration must do no harm.
  root->RegisterQuickFind(*target);
  root->TryAwakeUI();
  // The quick-find list now comes first, so the same name gives the other widget.
  EXPECT_EQ(root->FindChild("Target", true), target);
}

}  // namespace
