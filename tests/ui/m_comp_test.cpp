/*
 * Checks what a widget adds to its node: rectangle values, sibling order, hiding by layer, the
 * creation hook, release and component lookup. Each test builds widgets through the fixture,
 * changes them through one widget's setters and reads the effect back from the same widget, a
 * relative or a clone. A tracing subclass counts hook calls and writes releases into a shared
 * string, so the tests can check how often and in which order things ran. Destruction is deferred,
 * so tests of disposal run one frame before they expect a reference to turn empty.
 */
#include "ui/widgets/core/m_comp.h"

#include <gtest/gtest.h>

#include "engine/controls/canvas/canvas_group.h"
#include "widget_fixture.h"

namespace {

using UI::MUI::MUIBase;

struct WidgetComp : testing::Test, WidgetFixture {
  // Runs after every test body, so an error logged along the way fails a test whose own
  // expectations all held.
  ~WidgetComp() override { EXPECT_EQ(log.Errors(), ""); }

  static int hidden() { return UI::MUI::MComp::unVisibleLayer(); }
};

/// Tells what ran, and in which order, into one shared text.
class TracingWidget : public MUIBase {
 public:
  // Stays null until a test wants the order; Release then skips the record. The string must
  // outlive the release of the widget.
  std::string* trace = nullptr;
  int awakenings = 0;
  int finalChanges = 0;

  void OnAwake() override {
    MUIBase::OnAwake();
    ++awakenings;
  }
  void Release() override {
    MUIBase::Release();
    // The name is still readable here because a disposed node lives until the end of the frame.
    if (trace) trace->append(node().name()).append(" ");
  }

 protected:
  void OnFinalLayerVisibleChange() override {
    MUIBase::OnFinalLayerVisibleChange();
    ++finalChanges;
  }
};

TEST_F(WidgetComp, ReadsAndWritesTheRectangleAsWholeValuesAndOneAxisAtATime) {
  const Ref<MUIBase> parent = Make("Parent");
  parent->set_size({200, 100});
  const Ref<MUIBase> widget = Make("Widget", parent);

  // Stretched across the parent with 10 in from each side: the size delta is negative, the drawn size is not.
  widget->set_anchorMin({0, 0});
  widget->set_anchorMax({1, 1});
  widget->set_offsetLeft(10);
  widget->set_offsetBottom(10);
  widget->set_offsetRight(10);
  widget->set_offsetTop(10);
  // Right and top insets are stored with the opposite sign: 10 in from the right edge is
  // offsetMax.x = -10, and offsetRight turns it back to 10. The size delta is offsetMax minus
  // offsetMin, so -10 - 10 = -20, and the drawn width is 200 - 20 = 180.
  EXPECT_EQ(widget->offsetMax(), Vector2(-10, -10));
  EXPECT_EQ(widget->offsetRight(), 10);
  EXPECT_EQ(widget->size(), Vector2(-20, -20));
  EXPECT_EQ(widget->width(), -20);
  EXPECT_EQ(widget->rectWidth(), 180);
  EXPECT_EQ(widget->rectHeight(), 80);
  // The rectangle is measured from the pivot, here the centre: -0.5 * 180 = -90 and -0.5 * 80 =
  // -40, which puts the top at 40.
  EXPECT_EQ(widget->rectMin(), Vector2(-90, -40));
  EXPECT_EQ(widget->rectMaxY(), 40);

  // One axis changes and the others stay.
  widget->set_anchorMaxX(0.5f);
  EXPECT_EQ(widget->anchorMax(), Vector2(0.5f, 1));
  widget->set_pivotY(0);
  EXPECT_EQ(widget->pivot(), Vector2(0.5f, 0));
  widget->set_localPositionZ(3);
  widget->set_localPositionX(7);
  EXPECT_EQ(widget->localPosition().x, 7);
  EXPECT_EQ(widget->localPositionZ(), 3);
  parent->set_posY(50);
  // posY is the height in the world. The plain sum holds because the parent is neither turned nor
  // scaled.
  EXPECT_EQ(widget->posY(), 50 + widget->localPositionY());
  widget->set_localEulerAnglesZ(90);
  EXPECT_NEAR(widget->localEulerAngles().z, 90, 1e-3f);
  // rotationZ is a quaternion component, not an angle: for 90 degrees it is sin(45 degrees), about
  // 0.707.
  EXPECT_NEAR(widget->rotationZ(), std::sqrt(0.5f), 1e-5f);

  widget->set_scale({2, 3, 1});
  // Reading the common scale gives the x value, 2 of (2, 3, 1), while writing it sets all three
  // axes.
  EXPECT_EQ(widget->scaleXYZ(), 2);
  widget->set_scaleXYZ(0.5f);
  EXPECT_EQ(widget->scale(), Vector3(0.5f, 0.5f, 0.5f));
  widget->set_scaleY(4);
  EXPECT_EQ(widget->scale(), Vector3(0.5f, 4, 0.5f));
}

TEST_F(WidgetComp, PutsTheLowerLeftCornerWhereItIsAsked) {
  const Ref<MUIBase> widget = Make("Widget");
  widget->set_size({40, 20});
  widget->set_pivot({0.25f, 0.5f});
  widget->set_localPositionZ(5);
  widget->SetLeftBottomLocalPosition(100, 200);
  // The position belongs to the pivot, so the pivot's share of the size is added to the corner:
  // 100 + 0.25 * 40 = 110 and 200 + 0.5 * 20 = 210. The depth of 5 must survive.
  EXPECT_EQ(widget->localPosition(), Vector3(110, 210, 5));
  EXPECT_EQ(widget->localPositionX() + widget->rectMinX(), 100);

  const Ref<MUIBase> child = Make("Child", widget);
  child->set_size({40, 20});
  child->set_pivot({0, 1});
  child->SetLeftBottomAnchoredPosition(3, 4);
  // With the pivot at the upper left only the height counts: x stays 3 and y becomes 4 + 1 * 20 =
  // 24.
  EXPECT_EQ(child->anchoredPosition(), Vector2(3, 24));
}

TEST_F(WidgetComp, OrdersItselfAmongItsSiblings) {
  const Ref<MUIBase> parent = Make("Parent");
  const Ref<MUIBase> a = Make("A", parent), b = Make("B", parent), c = Make("C", parent);
  c->SetAsFirstSibling();
  EXPECT_EQ(c->GetSiblingIndex(), 0);
  c->SetAsLastSibling();
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  // The order is A B C again at this point; moving A to index 1 pulls B down to 0.
  a->SetSiblingIndex(1);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
}

TEST_F(WidgetComp, HidesByLayerOnceAndShowsOnTheLayerItWasOn) {
  const Ref<TracingWidget> widget = Make<TracingWidget>("Widget");
  widget->set_layerVisible(false);
  EXPECT_EQ(widget->layer(), hidden());
  EXPECT_FALSE(widget->GetFinalLayerVisible());
  // Hiding a hidden widget is no change, so the hook must not run a second time.
  widget->set_layerVisible(false);
  EXPECT_EQ(widget->finalChanges, 1);

  widget->set_layerVisible(true);
  EXPECT_EQ(widget->layer(), Engine::Layers::UI);
  EXPECT_EQ(widget->finalChanges, 2);
  // Hiding works through the layer alone; the node stays active throughout.
  EXPECT_TRUE(widget->gameObjActive());
}

TEST_F(WidgetComp, NeverTakesTheInvisibleLayerForTheLayerItShowsOn) {
  // Hidden before its creation hook: the node is inactive, so the hook waits for the activation.
  const Ref<Engine::Node> node = New<Engine::Node>("Early");
  node->SetActive(false);
  node->set_layer(Engine::Layers::UI);
  const Ref<TracingWidget> early = node->AddComponent<TracingWidget>();
  early->set_layerVisible(false);
  EXPECT_EQ(early->awakenings, 0);
  node->SetActive(true);
  EXPECT_EQ(early->awakenings, 1);
  early->set_layerVisible(true);
  EXPECT_EQ(early->layer(), Engine::Layers::UI);

  // The same on a layer of its own: it comes back to that layer, not to the default one.
  const Ref<Engine::Node> scene = New<Engine::Node>("EarlyOnScene");
  scene->SetActive(false);
  scene->set_layer(Engine::Layers::Find("UIScene"));
  const Ref<TracingWidget> onScene = scene->AddComponent<TracingWidget>();
  onScene->set_layerVisible(false);
  EXPECT_EQ(onScene->layer(), hidden());
  scene->SetActive(true);
  onScene->set_layerVisible(true);
  EXPECT_EQ(onScene->layer(), Engine::Layers::Find("UIScene"));

  // Woken again while hidden.
  const Ref<TracingWidget> again = Make<TracingWidget>("Again");
  again->set_layer(Engine::Layers::Find("UIScene"));
  again->TryAwakeUI();
  again->set_layerVisible(false);
  // The hook now runs while the node sits on the hidden layer. If it recorded that layer as the
  // one to show on, the widget could never be shown again.
  again->TryAwakeUI();
  // One run comes from the creation in Make and two from the explicit calls.
  EXPECT_EQ(again->awakenings, 3);
  again->set_layerVisible(true);
  EXPECT_EQ(again->layer(), Engine::Layers::Find("UIScene"));

  // Cloned while hidden: the copy shows where its source showed.
  const Ref<MUIBase> source = Make("Source");
  source->set_layer(Engine::Layers::Find("UIScene"));
  source->TryAwakeUI();
  source->set_layerVisible(false);
  const Ref<MUIBase> copy = source->CloneUI(Ref<Engine::Node>(), "Copy");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->layer(), hidden());
  copy->set_layerVisible(true);
  EXPECT_EQ(copy->layer(), Engine::Layers::Find("UIScene"));
}

TEST_F(WidgetComp, RunsItsCreationHookOnceOnActivationAndAgainOnRequest) {
  const Ref<Engine::Node> node = New<Engine::Node>("Widget");
  node->SetActive(false);
  const Ref<TracingWidget> widget = node->AddComponent<TracingWidget>();
  EXPECT_FALSE(widget->isAwake());
  node->SetActive(true);
  EXPECT_TRUE(widget->isAwake());
  node->SetActive(false);
  node->SetActive(true);
  // The second activation does not repeat the hook; an explicit TryAwakeUI does.
  EXPECT_EQ(widget->awakenings, 1);
  widget->TryAwakeUI();
  EXPECT_EQ(widget->awakenings, 2);
}

TEST_F(WidgetComp, DisposingReleasesTheTreeParentsFirstAndLastChildFirstThenDestroysIt) {
  std::string trace;
  const Ref<TracingWidget> root = Make<TracingWidget>("Root");
  const Ref<TracingWidget> a = Make<TracingWidget>("A", root), b = Make<TracingWidget>("B", root);
  const Ref<TracingWidget> a1 = Make<TracingWidget>("A1", a), b1 = Make<TracingWidget>("B1", b);
  // A plain node in between does not stop the walk.
  const Ref<TracingWidget> deep = Make<TracingWidget>("Deep", Plain("Plain", a->node()).get());
  for (const auto& widget : {root, a, b, a1, b1, deep}) widget->trace = &trace;

  root->Dispose();
  // Release runs at once within Dispose, and a parent comes before its children. B was made after
  // A, so its whole branch goes first.
  EXPECT_EQ(trace, "Root B B1 A Deep A1 ");
  EXPECT_TRUE(a1->isReleased());
  EXPECT_TRUE(root);  // destroyed at the end of the frame
  RunFrames(1);
  EXPECT_FALSE(root);
  EXPECT_FALSE(deep);

  // A null argument must be accepted without a failure.
  UI::MUI::MComp::TryReleaseUI(nullptr);
}

TEST_F(WidgetComp, FindsComponentsAndHasNoSkinsOfItsOwn) {
  const Ref<MUIBase> widget = Make("Widget");
  const Ref<Engine::CanvasGroup> group = widget->GetAddComponent<Engine::CanvasGroup>();
  ASSERT_TRUE(group);
  // A second request finds the component already there instead of adding another.
  EXPECT_EQ(widget->GetAddComponent<Engine::CanvasGroup>(), group);
  EXPECT_EQ(widget->node().GetComponents<Engine::CanvasGroup>().size(), 1u);

  EXPECT_FALSE(widget->GetSkinResObj(TypeOf<Engine::CanvasGroup>()));
  EXPECT_FALSE(widget->GetSkinImage("part", "png"));
  EXPECT_FALSE(widget->GetMainTexture());
  EXPECT_FALSE(widget->GetImageByPath("ui/icons/none.png"));

  // As a timer's callback, a component given as the value goes at the end of the frame; other values change nothing.
  widget->LaterDestroyComp(nullptr, Any(3));
  widget->LaterDestroyComp(nullptr, Any());
  widget->LaterDestroyComp(nullptr, Any(group));
  EXPECT_TRUE(group);
  RunFrames(1);
  EXPECT_FALSE(group);
  EXPECT_TRUE(widget);
}

}  // namespace
