#include <gtest/gtest.h>

#include "engine/controls/graphics/image.h"
#include "engine/controls/layout/rect_utility.h"
#include "engine/controls/selection/scrollbar.h"
#include "engine/controls/selection/slider.h"
#include "engine/controls/selection/toggle.h"
#include "support/test_bundles.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

using namespace TestInput;

struct Selection : testing::Test, TestCanvas {
  Selection() : TestCanvas(Options::Display::None) {}
  ~Selection() override { EXPECT_EQ(log.Errors(), ""); }

  /// A toggle on a box, its check mark inside it, and a record of its changes.
  Ref<Toggle> AddToggle(const std::string& name, const Rect& place) {
    const Ref<Toggle> toggle = AddBox(place)->AddComponent<Toggle>();
    toggle->set_checkGraphic(Add<Image>({5, 5, 10, 10}, &toggle->node()));
    toggle->onValueChanged().AddListener([=, this](bool on) { heard += name + (on ? ":on " : ":off "); });
    return toggle;
  }
  std::string Heard() { return std::exchange(heard, ""); }

  std::string heard;
};

/// What a widget puts between a click and the toggle: it may refuse.
class GuardedToggle : public Toggle {
 public:
  bool allows = true;

 protected:
  void InternalToggle() override {
    if (allows) Toggle::InternalToggle();
  }
};

TEST_F(Selection, AToggleFlipsOnALeftClickOrReturnAndShowsItsCheck) {
  const Ref<Toggle> toggle = AddToggle("t", {0, 0, 40, 40});
  const Ref<Graphic> check = toggle->checkGraphic();
  EXPECT_EQ(check->tint().a, 0.f);
  Click({10, 10}, KeyCode::Mouse1);
  RunFrames(3);
  EXPECT_EQ(Heard(), "");
  Click({10, 10});
  RunFrames(3);
  EXPECT_EQ(Heard(), "t:on ");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_GT(check->tint().a, 0.f);
  EXPECT_LT(check->tint().a, 1.f);
  RunSeconds(0.2f);
  EXPECT_EQ(check->tint().a, 1.f);
  // The click selected it, so Return flips it back; without the fade the check goes at once.
  toggle->set_toggleTransition(ToggleTransition::None);
  KeyDown(KeyCode::Return);
  RunFrames();
  EXPECT_EQ(Heard(), "t:off ");
  EXPECT_EQ(check->tint().a, 0.f);
  toggle->SetIsOnQuietly(true);
  toggle->set_interactable(false);
  Click({10, 10});
  RunFrames(3);
  EXPECT_EQ(Heard(), "");
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(Selection, ASubclassDecidesWhetherAClickToggles) {
  const Ref<GuardedToggle> toggle = AddBox({0, 0, 40, 40})->AddComponent<GuardedToggle>();
  toggle->allows = false;
  Tap({10, 10});
  EXPECT_FALSE(toggle->isOn());
  toggle->allows = true;
  Tap({10, 10});
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(Selection, AGroupKeepsOneOnAndItsMembersMayLeaveWhileItSwitches) {
  const Ref<ToggleGroup> group = root->AddComponent<ToggleGroup>();
  const Ref<Toggle> a = AddToggle("a", {0, 0, 40, 40}), b = AddToggle("b", {50, 0, 40, 40}),
                    c = AddToggle("c", {100, 0, 40, 40});
  for (const Ref<Toggle>& toggle : {a, b, c}) toggle->set_group(group);
  EXPECT_EQ(Heard(), "");
  group->set_enabled(false), group->set_enabled(true);
  EXPECT_EQ(Heard(), "a:on ");

  Tap({60, 10});
  EXPECT_EQ(Heard(), "a:off b:on ");
  EXPECT_EQ(group->TogglesOn(), std::vector<Ref<Toggle>>{b});
  // The member that is on cannot be switched off, by a click or by code.
  Tap({60, 10});
  b->set_isOn(false);
  EXPECT_EQ(Heard(), "");
  EXPECT_TRUE(b->isOn());
  group->set_allowSwitchOff(true);
  Tap({60, 10});
  EXPECT_EQ(Heard(), "b:off ");
  EXPECT_FALSE(group->AnyTogglesOn());

  // While the group switches a off, a takes c out and destroys it.
  a->set_isOn(true);
  a->onValueChanged().AddListener([&](bool on) {
    if (!on) c->node().DestroyNow();
  });
  b->set_isOn(true);
  EXPECT_EQ(Heard(), "a:on a:off b:on ");
  Tap({110, 10});
  EXPECT_EQ(group->FirstToggleOn(), b);
  // A member that joins while on wins, and one that leaves is on its own.
  const Ref<Toggle> d = AddToggle("d", {150, 0, 40, 40});
  d->set_isOn(true);
  d->set_group(group);
  EXPECT_EQ(Heard(), "d:on b:off ");
  d->set_group(nullptr);
  a->set_isOn(true);
  EXPECT_TRUE(d->isOn());
  EXPECT_EQ(Heard(), "a:on ");
}

// A template sets the handle as a field, without the setter that would also make it the target graphic.
TEST_F(Selection, InATemplateTheHandleIsTheTargetGraphicUnlessAnotherIsSet) {
  const auto bundle = OpenBundle("bars.ab", {{"bars.node.json", R"({"children": [
      {"name": "Slider", "components": [{"class": "Image"}, {"class": "Slider", "handle": "Slider/Area/Handle"}],
       "children": [{"name": "Area", "children": [
           {"name": "Handle", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]}]},
      {"name": "Bar", "components": [{"class": "Image"}, {"class": "Scrollbar", "handle": "Bar/Area/Handle"}],
       "children": [{"name": "Area", "children": [
           {"name": "Handle", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]}]},
      {"name": "Pinned", "components": [{"class": "Image"}, {"class": "Scrollbar", "handle": "Pinned/Area/Handle",
       "targetGraphic": "Pinned"}],
       "children": [{"name": "Area", "children": [
           {"name": "Handle", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]}]}]})"}});
  const Ref<Node> bars = bundle->LoadAsset<Node>("bars")->Clone(root);
  const auto handleOf = [&](const std::string& name) {
    return bars->FindChild(name + "/Area/Handle")->GetComponent<Image>();
  };
  EXPECT_EQ(bars->FindChild("Slider")->GetComponent<Slider>()->targetGraphic(), handleOf("Slider"));
  EXPECT_EQ(bars->FindChild("Bar")->GetComponent<Scrollbar>()->targetGraphic(), handleOf("Bar"));
  const Ref<Node> pinned = bars->FindChild("Pinned");
  EXPECT_EQ(pinned->GetComponent<Scrollbar>()->targetGraphic(), pinned->GetComponent<Image>());
}

// Fields that a template sets are stored as they are, so the controls bring their values in when they come on.
TEST_F(Selection, ATemplatesValuesAreBroughtIntoTheirRanges) {
  const auto bundle = OpenBundle("values.ab", {{"values.node.json", R"({"children": [
      {"name": "Slider", "components": [{"class": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 12.5}]},
      {"name": "Bar", "components": [{"class": "Scrollbar", "numberOfSteps": 5, "value": 0.6, "size": 3}]}]})"}});
  const Ref<Node> values = bundle->LoadAsset<Node>("values")->Clone(root);
  EXPECT_EQ(values->FindChild("Slider")->GetComponent<Slider>()->value(), 10);
  const Ref<Scrollbar> bar = values->FindChild("Bar")->GetComponent<Scrollbar>();
  EXPECT_EQ(bar->value(), 0.5f);
  EXPECT_EQ(bar->size(), 1);
}

TEST_F(Selection, AGroupFromATemplateStartsWithItsFirstMemberOn) {
  const auto bundle = OpenBundle("group.ab", {{"group.node.json", R"({"components": [{"class": "ToggleGroup"}],
      "children": [{"name": "A", "components": [{"class": "Toggle", "group": "."}]},
                   {"name": "B", "components": [{"class": "Toggle", "group": "."}]}]})"}});
  const Ref<Node> group = bundle->LoadAsset<Node>("group")->Clone(root);
  RunFrames();
  EXPECT_TRUE(group->FindChild("A")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(group->FindChild("B")->GetComponent<Toggle>()->isOn());
}

struct Slide {
  SlideDirection direction;
  /// Where a press at (25, 75) of the 100 x 100 area puts the value.
  float share;
  Vector2 anchorMin;
  Vector2 anchorMax;
};

struct SliderDrag : Selection {
  /// A 100 x 100 travel area at (50, 50), with a fill and a 10 unit handle.
  SliderDrag() {
    slider = AddBox({50, 50, 100, 100})->AddComponent<Slider>();
    const Ref<Node> fillArea = AddBox({0, 0, 100, 100}, &slider->node());
    const Ref<Node> handleArea = AddBox({0, 0, 100, 100}, &slider->node());
    slider->set_fill(&RectTransform::Of(*AddBox({0, 0, 0, 0}, fillArea)));
    const Ref<Node> handle = AddBox({0, 0, 10, 10}, handleArea, Color::red);
    RectTransform::Of(*handle).set_sizeDelta({10, 10});
    RectTransform::Of(*handle).set_pivot({0.5f, 0.5f});
    slider->set_handle(&RectTransform::Of(*handle));
    slider->onValueChanged().AddListener([this](float value) { values.push_back(value); });
  }

  Ref<Slider> slider;
  std::vector<float> values;
};

struct Sliders : SliderDrag, testing::WithParamInterface<Slide> {};

TEST_P(Sliders, APressMovesTheHandleThereAndTheFillFollows) {
  const Slide slide = GetParam();
  slider->set_direction(slide.direction);
  slider->set_minValue(10);
  slider->set_maxValue(20);
  Press({75, 125});
  RunFrames();
  EXPECT_NEAR(slider->normalizedValue(), slide.share, 1e-4);
  EXPECT_NEAR(slider->value(), 10 + 10 * slide.share, 1e-4);
  EXPECT_EQ(slider->handle()->anchorMin(), slide.anchorMin);
  EXPECT_EQ(slider->handle()->anchorMax(), slide.anchorMax);
  EXPECT_EQ(slider->targetGraphic(), slider->handle()->node().GetComponent<Graphic>());
  const Rect fill = slider->fill()->rect();
  EXPECT_NEAR(fill.width * fill.height, 100 * 100 * slide.share, 0.1);
  Release({75, 125});
  RunFrames();
}

INSTANTIATE_TEST_SUITE_P(Directions, Sliders,
                         testing::Values(Slide{SlideDirection::LeftToRight, 0.25f, {0.25f, 0}, {0.25f, 1}},
                                         Slide{SlideDirection::RightToLeft, 0.75f, {0.25f, 0}, {0.25f, 1}},
                                         Slide{SlideDirection::BottomToTop, 0.75f, {0, 0.75f}, {1, 0.75f}},
                                         Slide{SlideDirection::TopToBottom, 0.25f, {0, 0.75f}, {1, 0.75f}}));

TEST_F(SliderDrag, TheHandleKeepsWhereItWasTakenAndWholeNumbersRound) {
  slider->set_maxValue(10);
  slider->set_value(5);
  values.clear();
  // Taken 3 units right of its centre, at 100: dragging to 126 moves it 23 of the 100 units.
  Press({103, 100});
  RunFrames();
  EXPECT_EQ(slider->value(), 5);
  Move({113, 100});
  RunFrames();
  Move({126, 100});
  RunFrames();
  EXPECT_NEAR(slider->value(), 7.3f, 1e-4);
  slider->set_wholeNumbers(true);
  EXPECT_EQ(slider->value(), 7);
  Move({300, 100});
  RunFrames();
  Release({300, 100});
  RunFrames();
  EXPECT_EQ(slider->value(), 10);
  slider->set_value(10);
  slider->SetValueQuietly(2);
  slider->set_minValue(4);
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[2], 7);
  EXPECT_EQ(values.back(), 4);
}

TEST_F(SliderDrag, WholeNumbersStayInsideARangeWhoseEndsAreNotWhole) {
  slider->set_minValue(0.5f);
  slider->set_maxValue(2.5f);
  slider->set_wholeNumbers(true);
  struct Case {
    float written, kept;
  };
  for (const Case& c : {Case{0.5f, 1}, Case{2.5f, 2}, Case{-4, 1}, Case{1.4f, 1}, Case{9, 2}}) {
    slider->set_value(c.written);
    EXPECT_EQ(slider->value(), c.kept) << c.written;
  }
  // No whole number lies between the ends: the value keeps to the range.
  slider->set_minValue(0.2f);
  slider->set_maxValue(0.7f);
  slider->set_value(0);
  EXPECT_GE(slider->value(), 0.2f);
  EXPECT_LE(slider->value(), 0.7f);
}

struct Scrollbars : Selection {
  /// A horizontal bar of 100 x 20 at (50, 50); the handle fills what its anchors give it.
  Scrollbars() {
    scrollbar = AddBox({50, 50, 100, 20})->AddComponent<Scrollbar>();
    const Ref<Node> area = AddBox({0, 0, 100, 20}, &scrollbar->node());
    const Ref<Node> handle = AddBox({0, 0, 0, 0}, area, Color::red);
    RectTransform::Of(*handle).set_sizeDelta(Vector2::zero);
    scrollbar->set_handle(&RectTransform::Of(*handle));
    scrollbar->set_size(0.25f);
  }
  Rect HandleOnScreen() const {
    const RectTransform& handle = *scrollbar->handle();
    const Vector3 min = handle.node().TransformPoint(Vector3(handle.rect().min()));
    return {RectTransformUtility::WorldToScreenPoint(camera, min), handle.rect().size()};
  }

  Ref<Scrollbar> scrollbar;
};

TEST_F(Scrollbars, TheHandleShowsTheShareInViewAndWhere) {
  scrollbar->set_value(0.5f);
  EXPECT_EQ(HandleOnScreen(), Rect(87.5f, 50, 25, 20));
  scrollbar->set_direction(SlideDirection::RightToLeft);
  scrollbar->set_value(1);
  EXPECT_EQ(HandleOnScreen(), Rect(50, 50, 25, 20));
  scrollbar->set_numberOfSteps(5);
  scrollbar->set_value(0.6f);
  EXPECT_EQ(scrollbar->value(), 0.5f);
}

TEST_F(Scrollbars, ADragMovesTheHandleAndAPressBesideItPages) {
  // The handle spans 50 to 75; a press at 140 pages a quarter to the right.
  Press({140, 60});
  RunFrames();
  EXPECT_EQ(scrollbar->value(), 0.25f);
  Release({140, 60});
  RunFrames();
  // Taken at 70, left of its centre, and dragged 30 right: 30 of the 75 units that it can travel.
  Press({70, 60});
  RunFrames();
  Move({85, 60});
  RunFrames();
  Move({100, 60});
  RunFrames();
  EXPECT_NEAR(scrollbar->value(), 0.25f + 30 / 75.f, 1e-5);
  Move({400, 60});
  RunFrames();
  EXPECT_EQ(scrollbar->value(), 1);
  EXPECT_EQ(HandleOnScreen().xMax(), 150);
}

}  // namespace
}  // namespace Engine
