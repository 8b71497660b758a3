/*
 * Checks what widgets inherit from `MUIBase`: the searches for parent, panel, render layer and
 * root canvas, the visibility and hit flags, sibling order, cloning and the release of user data.
 * Small subclasses override just the hooks that a search asks, and the tests build node trees from
 * them with the fixture's `Make`. Panel, render layer and root canvas are remembered once found,
 * so in several tests an early getter call is part of the setup and the order of reads matters.
 */
#include "ui/widgets/core/m_ui_base.h"

#include <gtest/gtest.h>

#include "engine/controls/canvas/canvas_group.h"
#include "widget_fixture.h"

namespace {

using UI::UiTypeEnmu;
using UI::MUI::MUIBase;

struct WidgetBase : testing::Test, WidgetFixture {
  ~WidgetBase() override { EXPECT_EQ(log.Errors(), ""); }
};

/// Stand-ins for the containers that end the searches for a panel, a render layer and the root canvas.
class PanelWidget : public MUIBase {
 public:
  PanelWidget() : MUIBase(UiTypeEnmu::panel) {}
  // Answering with itself ends the search that climbs from the widgets below.
  Ref<MUIBase> mParentPanel() override { return this; }
};

class LayerWidget : public MUIBase {
 public:
  LayerWidget() : MUIBase(UiTypeEnmu::mlayer) {}
  // Answers none instead of asking its own parent, which hides even a panel further up from the
  // widgets below it.
  Ref<MUIBase> mParentPanel() override { return nullptr; }
};

class RenderLayerWidget : public MUIBase {
 public:
  RenderLayerWidget() : MUIBase(UiTypeEnmu::con) {}
  std::vector<std::string> quickFound;

 protected:
  bool IsRenderLayer() const override { return true; }
  // Keeps the names of the widgets that registered, so a test can tell who did and who did not.
  void RegisterQuickFind(MUIBase& widget) override { quickFound.push_back(widget.node().name()); }
};

class CanvasWidget : public MUIBase {
 public:
  CanvasWidget() : MUIBase(UiTypeEnmu::canvas) {}

 protected:
  bool IsCanvas() const override { return true; }
};

class QuickWidget : public MUIBase {
 public:
  // Opts in to the registration that `OnEditorExport` makes with the render layer.
  bool needRegisterQuickFind() override { return true; }
};

TEST_F(WidgetBase, KnowsItsTypeCode) {
  EXPECT_EQ(Make("Plain")->uiTypeEnmu(), UiTypeEnmu::none);
  // Pins the number itself, so a reordering that shifts `panel` from 14 or `maxnum` from 40 fails
  // here.
  EXPECT_EQ(Make<PanelWidget>("Panel")->uiType(), 14);
  EXPECT_EQ(Make<CanvasWidget>("Canvas")->uiTypeEnmu(), UiTypeEnmu::canvas);
  EXPECT_EQ(static_cast<int>(UiTypeEnmu::maxnum), 40);
}

TEST_F(WidgetBase, FindsItsLogicalParentPanelAndRenderLayerThroughWidgetsOnly) {
  // The tree is a single line, Canvas > Outer > Panel > Inner > Item > Plain > Cut, so a search
  // that stops too early or climbs too far gives a different widget.
  const Ref<CanvasWidget> canvas = Make<CanvasWidget>("Canvas");
  const Ref<RenderLayerWidget> outer = Make<RenderLayerWidget>("Outer", canvas);
  const Ref<PanelWidget> panel = Make<PanelWidget>("Panel", outer);
  const Ref<RenderLayerWidget> inner = Make<RenderLayerWidget>("Inner", panel);
  const Ref<MUIBase> item = Make("Item", inner);
  const Ref<MUIBase> cut = Make("Cut", Plain("Plain", item->node()).get());

  EXPECT_EQ(item->mParent(), inner);
  EXPECT_EQ(item->mParentPanel(), panel);
  EXPECT_EQ(item->parentRender(), inner);
  EXPECT_EQ(inner->parentRender(), outer);  // the nearest above, never itself
  EXPECT_EQ(panel->mParentPanel(), panel);
  // Only the canvas is above `Outer`, and it is neither a panel nor a render layer, so both
  // searches run out.
  EXPECT_FALSE(outer->mParentPanel());
  EXPECT_FALSE(outer->parentRender());

  // A plain node breaks the chain.
  EXPECT_FALSE(cut->mParent());
  EXPECT_FALSE(cut->mParentPanel());
  EXPECT_FALSE(cut->parentRender());

  // A layer ends the search for a panel.
  const Ref<MUIBase> inLayer = Make("InLayer", Make<LayerWidget>("Layer", panel));
  EXPECT_FALSE(inLayer->mParentPanel());
}

TEST_F(WidgetBase, KeepsItsPanelAndRenderLayerWhenMovedButFollowsItsNewParent) {
  const Ref<PanelWidget> first = Make<PanelWidget>("First"), second = Make<PanelWidget>("Second");
  const Ref<RenderLayerWidget> layer = Make<RenderLayerWidget>("Layer", second);
  const Ref<MUIBase> item = Make("Item", first);
  // This read is needed: it fixes `First` as the remembered panel. The search for a render layer
  // finds none, and that result is not kept.
  EXPECT_EQ(item->mParentPanel(), first);
  EXPECT_FALSE(item->parentRender());

  item->set_mParent(layer);
  EXPECT_EQ(item->node().parent().get(), &layer->node());
  EXPECT_EQ(item->mParent(), layer);
  EXPECT_EQ(item->mParentPanel(), first);
  EXPECT_EQ(item->parentRender(), layer);  // it had none, so it looks

  // Moved through the node, past `set_mParent`: the parent still follows, but the render layer
  // found earlier stays until `RefreshParentRender` searches again, and above `First` there is
  // none.
  item->node().SetParent(&first->node());
  EXPECT_EQ(item->mParent(), first);
  EXPECT_EQ(item->parentRender(), layer);
  item->RefreshParentRender();
  EXPECT_FALSE(item->parentRender());

  // Links are weak: a panel that is gone reads as none and is looked for again.
  item->node().SetParent(&second->node());
  // The item was moved out first, since destroying `First` would otherwise take it along.
  first->node().DestroyNow();
  EXPECT_EQ(item->mParentPanel(), second);

  item->set_mParent(nullptr);
  EXPECT_FALSE(item->node().parent());
  EXPECT_FALSE(item->mParent());
}

TEST_F(WidgetBase, SharesTheFirstRootCanvasFoundUntilItIsGone) {
  const Ref<CanvasWidget> root = Make<CanvasWidget>("Root");
  const Ref<MUIBase> item = Make("Item", Make("Con", root));
  const Ref<CanvasWidget> other = Make<CanvasWidget>("Other");
  const Ref<MUIBase> elsewhere = Make("Elsewhere", other);

  // This read decides the shared answer. `Elsewhere` sits under `Other`, yet gets `Root`, because
  // the canvas is remembered once for the widgets together and not per tree.
  EXPECT_EQ(item->uiRoot(), root);
  EXPECT_EQ(elsewhere->uiRoot(), root);
  root->node().DestroyNow();
  // With the shared canvas gone, the next widget to ask searches above itself and its find becomes
  // the shared one. That is why `Alone`, with no canvas above it, gets `Other` too.
  EXPECT_EQ(elsewhere->uiRoot(), other);
  EXPECT_EQ(Make("Alone")->uiRoot(), other);
}

TEST_F(WidgetBase, RegistersForQuickFindWithItsRenderLayer) {
  const Ref<RenderLayerWidget> layer = Make<RenderLayerWidget>("Layer");
  const Ref<MUIBase> ordinary = Make("Ordinary", layer);
  const Ref<QuickWidget> quick = Make<QuickWidget>("Quick", layer);
  ordinary->OnEditorExport();
  quick->OnEditorExport();
  // With no render layer above, the export has nobody to register with and must pass without an
  // error in the log.
  Make<QuickWidget>("Unlayered")->OnEditorExport();
  EXPECT_EQ(layer->quickFound, std::vector<std::string>{"Quick"});
}

TEST_F(WidgetBase, FindsTheWidgetsOfNamedChildren) {
  const Ref<MUIBase> root = Make("Root");
  const Ref<Engine::Node> plain = Plain("Bare", root->node());
  const Ref<MUIBase> deep = Make("Deep", plain.get());
  const Ref<MUIBase> path = Make("Leaf", deep);

  // Without the deep search a plain name matches direct children only, and `Deep` is one level
  // further down.
  EXPECT_FALSE(root->FindChild("Deep", false));
  EXPECT_EQ(root->FindChild("Deep", true), deep);
  // A path goes by node names, so it may pass through `Bare`, which has no widget, although the
  // search for a parent stops at such a node.
  EXPECT_EQ(root->FindChild("Bare/Deep/Leaf", false), path);
  EXPECT_FALSE(root->FindChild("Bare", true));  // found, but no widget
  EXPECT_FALSE(root->FindChild("", true));
}

TEST_F(WidgetBase, AddsACanvasGroupOnlyOnceItLeavesTheDefaults) {
  const Ref<MUIBase> widget = Make("Widget");
  widget->set_alpha(1);
  widget->set_interactable(true);
  widget->set_alphaVisible(true);
  EXPECT_FALSE(widget->canvasGroup());
  EXPECT_FALSE(widget->node().GetComponent<Engine::CanvasGroup>());

  // Clamped to 1, which is the default, so there is still no reason to add a group; -2 is clamped
  // to 0 in the same way.
  widget->set_alpha(1.5f);
  EXPECT_EQ(widget->alpha(), 1);
  EXPECT_FALSE(widget->canvasGroup());
  widget->set_alpha(-2);
  EXPECT_EQ(widget->alpha(), 0);
  widget->set_alpha(0.5f);
  const Ref<Engine::CanvasGroup> group = widget->canvasGroup();
  ASSERT_TRUE(group);

  struct Step {
    const char* what;
    void (*act)(MUIBase&);
    float alpha;
    bool interactable, blocks;
  };
  // The steps run in order on one widget, each starting from the state the last one left. Hiding
  // by alpha does not overwrite the widget's own alpha, so showing again brings back 0.5. The
  // group's flags are the widget's flags only while something can be seen: at alpha 0 both are
  // false although `interactable` is on, and at alpha 1 with hits off they are true and false.
  const Step steps[] = {
      {"alpha 0.5", [](MUIBase&) {}, 0.5f, true, true},
      {"hidden by alpha", [](MUIBase& w) { w.set_alphaVisible(false); }, 0, false, false},
      {"shown again", [](MUIBase& w) { w.set_alphaVisible(true); }, 0.5f, true, true},
      {"not interactable", [](MUIBase& w) { w.set_interactable(false); }, 0.5f, false, true},
      {"interactable at alpha 0", [](MUIBase& w) { w.set_interactable(true), w.set_alpha(0); }, 0, false, false},
      {"no hits", [](MUIBase& w) { w.set_alpha(1), w.set_blocksRaycasts(false); }, 1, true, false},
  };
  for (const Step& step : steps) {
    step.act(*widget);
    EXPECT_EQ(group->alpha(), step.alpha) << step.what;
    EXPECT_EQ(group->interactable(), step.interactable) << step.what;
    EXPECT_EQ(group->blocksRaycasts, step.blocks) << step.what;
  }
  widget->set_blocksRaycasts(true);
  EXPECT_EQ(widget->canvasGroup(), group);  // it stays, back at the defaults
  // However often the values changed, the one group was reused.
  EXPECT_EQ(widget->node().GetComponents<Engine::CanvasGroup>().size(), 1u);
}

TEST_F(WidgetBase, ActivatesItsNodeByTheFlagAsItWasBeforeTheChange) {
  const Ref<MUIBase> widget = Make("Widget");
  EXPECT_TRUE(widget->visible());

  // Hiding an inactive widget activates it at alpha 0.
  widget->set_gameObjActive(false);
  // The flag already reads false after the deactivation, so the next write repeats its value. It
  // must act all the same: a setter that returned early on an equal value would leave the node
  // inactive.
  EXPECT_FALSE(widget->alphaVisible());
  widget->set_alphaVisible(false);
  EXPECT_TRUE(widget->gameObjActive());
  EXPECT_FALSE(widget->alphaVisible());
  EXPECT_EQ(widget->canvasGroup()->alpha(), 0);

  // Showing an inactive widget whose flag is off only sets the flag; a second show activates it.
  widget->set_gameObjActive(false);
  widget->set_visible(true);
  EXPECT_FALSE(widget->gameObjActive());
  EXPECT_FALSE(widget->visible());
  widget->set_visible(true);
  EXPECT_TRUE(widget->gameObjActive());
  EXPECT_TRUE(widget->visible());
  EXPECT_EQ(widget->canvasGroup()->alpha(), 1);

  // Woken while inactive, it counts as hidden by alpha.
  const Ref<MUIBase> asleep = Make("Asleep");
  asleep->set_gameObjActive(false);
  asleep->TryAwakeUI();
  EXPECT_FALSE(asleep->canvasGroup()->blocksRaycasts);
  // Activating the node does not undo this; the flag stays off until it is written.
  asleep->set_gameObjActive(true);
  EXPECT_FALSE(asleep->alphaVisible());
}

TEST_F(WidgetBase, ShowingByLayerTakesHitsAgainWhateverWasSetBefore) {
  const Ref<MUIBase> widget = Make("Widget");
  widget->set_layerVisible(false);
  EXPECT_FALSE(widget->blocksRaycasts());
  EXPECT_FALSE(widget->canvasGroup()->blocksRaycasts);
  // Written while the layer is hidden, this is not remembered: showing the layer sets the flag to
  // true. A caller that wants no hits has to write false again after showing.
  widget->set_blocksRaycasts(false);
  widget->set_layerVisible(true);
  EXPECT_TRUE(widget->blocksRaycasts());
  EXPECT_TRUE(widget->canvasGroup()->blocksRaycasts);
  EXPECT_TRUE(widget->alphaVisible());  // the two ways of hiding are independent
}

TEST_F(WidgetBase, ReadsFlagsAsTexts) {
  const Ref<MUIBase> widget = Make("Widget");
  // Only the exact texts "1" and "true" count as true; the comparison respects case, and nil means
  // false. Each row goes through both setters.
  const std::pair<std::optional<std::string>, bool> cases[] = {{"1", true},  {"true", true}, {"True", false},
                                                               {"0", false}, {"", false},    {std::nullopt, false}};
  for (const auto& [text, value] : cases) {
    widget->set_interactableStr(text);
    widget->set_blocksRaycastsStr(text);
    EXPECT_EQ(widget->interactable(), value) << text.value_or("nil");
    EXPECT_EQ(widget->blocksRaycasts(), value) << text.value_or("nil");
  }
  // The last row wrote nil, and nil is what the text getter returns, not "false".
  EXPECT_EQ(widget->interactableStr(), std::nullopt);
  widget->set_interactable(true);
  EXPECT_EQ(widget->interactableStr(), "true");
}

TEST_F(WidgetBase, DisablesChildWidgetsDownToOnesThatAlreadyHadTheValue) {
  const Ref<MUIBase> root = Make("Root");
  const Ref<MUIBase> child = Make("Child", root), grandchild = Make("Grandchild", child);
  const Ref<MUIBase> already = Make("Already", root), below = Make("Below", already);
  const Ref<MUIBase> pastPlain = Make("PastPlain", Plain("Plain", root->node()).get());
  already->set_disable(true);
  // The write above also went down to `Below`, so it is set back here to get a disabled parent
  // with an enabled child. The assertion guards that starting point.
  below->set_disable(false);
  ASSERT_FALSE(below->disable());

  root->set_disable(true);
  EXPECT_FALSE(root->enabled());
  EXPECT_TRUE(child->disable());
  EXPECT_TRUE(grandchild->disable());
  EXPECT_FALSE(grandchild->enabled());
  EXPECT_FALSE(pastPlain->disable());  // not through a plain node
  EXPECT_FALSE(below->disable());      // `Already` had the value, so the walk stopped there

  // `Already` was disabled on its own before the root was, but that is not remembered: enabling
  // the root enables it as well.
  root->set_disable(false);
  EXPECT_TRUE(grandchild->enabled());
  EXPECT_FALSE(already->disable());
}

TEST_F(WidgetBase, MovesNextToASiblingWidgetOnly) {
  struct Case {
    const char* mover;
    bool above;
    const char* target;
    const char* order;
  };
  // Starting from A B C, "above" puts the mover directly after its target in the child order and
  // "below" directly before it. C above A gives A C B, and A below C gives B A C. `Stranger` has
  // another parent, so the order stays as it was.
  const Case cases[] = {
      {"C", true, "A", "A C B"},  {"A", false, "C", "B A C"},       {"A", true, "C", "B C A"},
      {"C", false, "A", "C A B"}, {"A", true, "Stranger", "A B C"},
  };
  for (const Case& c : cases) {
    const Ref<MUIBase> parent = Make("Parent");
    Make("A", parent), Make("B", parent), Make("C", parent);
    const Ref<MUIBase> stranger = Make("Stranger", Make("Other"));
    const auto find = [&](const std::string& name) {
      return name == "Stranger" ? stranger : parent->FindChild(name, false);
    };
    c.above ? find(c.mover)->SetAboveUI(find(c.target)) : find(c.mover)->SetBelowUI(find(c.target));
    // A null target must change nothing, so this runs in each case before the order is read.
    find(c.mover)->SetAboveUI(nullptr);
    std::string order;
    for (const auto& child : parent->node().children()) order += (order.empty() ? "" : " ") + child->name();
    EXPECT_EQ(order, c.order) << c.mover << (c.above ? " above " : " below ") << c.target;
  }
}

TEST_F(WidgetBase, PutsItsPivotOnAnotherWidgetsWithinThePanel) {
  const Ref<PanelWidget> panel = Make<PanelWidget>("Panel");
  const Ref<MUIBase> a = Make("A", panel), target = Make("Target", a);
  const Ref<MUIBase> b = Make("B", panel), mover = Make("Mover", b);
  a->set_localPosition({10, 20, 0});
  target->set_localPosition({5, 5, 0});
  b->set_localPosition({-30, 0, 0});
  target->set_size({60, 40});
  target->set_pivot({0, 0});

  mover->CopyPosProFrom(target);
  // The target's pivot is at (10 + 5, 20 + 5) = (15, 25) in the panel. The mover's parent is at
  // (-30, 0), so the same point is (15 + 30, 25 - 0) = (45, 25) for the mover.
  EXPECT_EQ(mover->localPosition(), Vector3(45, 25, 0));
  EXPECT_EQ(mover->size(), Vector2(60, 40));
  EXPECT_EQ(mover->pivot(), Vector2(0, 0));
  // The local positions differ because the parents do; the world positions must agree.
  EXPECT_EQ(mover->node().position(), target->node().position());

  // Outside a panel there is no common space to convert through, so both calls leave the position
  // alone.
  const Ref<MUIBase> orphan = Make("Orphan");
  orphan->set_localPosition({1, 2, 3});
  orphan->SetPivotToUi(target);
  orphan->CopyPosProFrom(target);
  EXPECT_EQ(orphan->localPosition(), Vector3(1, 2, 3));
}

TEST_F(WidgetBase, ClonesWhatItsFieldsHoldButNotItsStateOrUserData) {
  const Ref<MUIBase> panel = Make<PanelWidget>("Panel");
  const Ref<MUIBase> source = Make("Source", panel);
  const Ref<MUIBase> child = Make("Child", source);
  source->set_size({30, 40});
  source->set_alpha(0.25f);
  source->set_interactable(false);
  source->set_disable(true);
  source->set_uiUserData(Any(std::string("mine")));
  // Also fills the child's remembered panel, the link that its copy is expected to carry later.
  ASSERT_EQ(child->mParentPanel(), panel);
  // Released before cloning, so that the copy's `isReleased` can show that this state is not taken
  // over.
  source->Release();

  const Ref<MUIBase> copy = source->CloneUI(panel, "Copy");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->node().name(), "Copy");
  EXPECT_EQ(copy->node().parent().get(), &panel->node());
  EXPECT_EQ(copy->size(), Vector2(30, 40));
  EXPECT_EQ(copy->alpha(), 0.25f);
  EXPECT_FALSE(copy->interactable());
  EXPECT_TRUE(copy->disable());
  // Its own canvas group, set as its source's.
  ASSERT_TRUE(copy->canvasGroup());
  // Sharing the source's group would let a change of alpha on one widget show on the other.
  EXPECT_NE(copy->canvasGroup(), source->canvasGroup());
  EXPECT_EQ(&copy->canvasGroup()->node(), &copy->node());
  EXPECT_EQ(copy->canvasGroup()->alpha(), 0.25f);

  // Woken afresh, not released, and without the scripts' data.
  EXPECT_TRUE(copy->isAwake());
  EXPECT_FALSE(copy->isReleased());
  EXPECT_TRUE(copy->uiUserData().empty());

  // The cached links come along; those inside the tree point into the copy.
  const Ref<MUIBase> copiedChild = copy->FindChild("Child", false);
  ASSERT_TRUE(copiedChild);
  EXPECT_EQ(copiedChild->mParent(), copy);
  EXPECT_EQ(copiedChild->mParentPanel(), panel);

  EXPECT_EQ(source->CloneUI(source, "")->node().name(), "Source");
  // The source was its own target parent: `Child` and the one new copy make 2, so the copy did not
  // end up inside itself.
  EXPECT_EQ(source->node().childCount(), 2);
}

TEST_F(WidgetBase, LetsGoOfTheScriptsDataWhenDestroyed) {
  // Data that holds the widget in turn, as a script's table or closure would.
  struct Holder : Object {
    // A strong reference back to the widget closes a ring, widget to data to widget, which
    // reference counts alone would not free.
    Ref<MUIBase> widget;
  };
  const Ref<MUIBase> widget = Make("Widget");
  Ref<Holder> holder = New<Holder>();
  holder->widget = widget;
  const Weak<Holder> watch = holder;
  widget->set_uiUserData(Any(Ref<Object>(holder)));
  // From here only the widget keeps the holder alive, which the assertion confirms; without that
  // the final check would prove nothing.
  holder = nullptr;
  ASSERT_TRUE(watch);

  widget->Dispose();
  // One frame passes before the weak reference is read, so that work the disposal puts off can
  // finish.
  RunFrames(1);
  EXPECT_FALSE(watch);
}

}  // namespace
