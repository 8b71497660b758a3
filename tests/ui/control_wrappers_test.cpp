#include <gtest/gtest.h>

#include "support/test_canvas.h"
#include "ui/framework/graphic/u_button.h"
#include "ui/framework/graphic/u_graphic_con.h"
#include "ui/framework/graphic/u_toggle.h"

namespace {

using namespace UI::UControl;
using MSelectionState = UI::MUI::MSelectable::MSelectionState;
using namespace TestInput;
using Engine::KeyCode;

/// What the button and toggle widgets will do: note each state the control reports, and allow or refuse a switch.
class StandInWidget : public Engine::Component, public IToggleWidget {
 public:
  void OnMStateChange() override {
    if (!button && !toggle) return;  // told while it is being set up
    const MSelectionState state = button ? button->umState() : toggle->umState();
    if (heard.empty() || heard.back() != state) heard.push_back(state);
  }
  bool IsInteractable() override { return allows; }

  Ref<UButton> button;
  Ref<UToggle> toggle;
  std::vector<MSelectionState> heard;
  bool allows = true;
};

struct ControlWrappers : testing::Test, TestCanvas {
  ControlWrappers() : TestCanvas(Engine::Options::Display::None) {}
  ~ControlWrappers() override { EXPECT_EQ(log.Errors(), ""); }

  /// The widget goes on the node first, as the editor puts it, so the control finds it when it is created.
  template <class Control>
  std::pair<Ref<Control>, Ref<StandInWidget>> AddWithWidget(const Rect& place = {0, 0, 40, 40}) {
    const Ref<Engine::Node> box = AddBox(place);
    const Ref<StandInWidget> widget = box->AddComponent<StandInWidget>();
    const Ref<Control> control = box->AddComponent<Control>();
    return {control, widget};
  }
};

TEST_F(ControlWrappers, AButtonReportsEachStateToItsWidgetByName) {
  auto [button, widget] = AddWithWidget<UButton>();
  widget->button = button;
  RunFrames();
  EXPECT_EQ(button->umState(), MSelectionState::Normal);
  MoveMouse({10, 10});
  RunFrames();
  KeyDown(KeyCode::Mouse0);
  RunFrames();
  KeyUp(KeyCode::Mouse0);
  MoveMouse({100, 100});
  RunFrames();
  button->set_interactable(false);
  RunFrames();
  // The click left it selected, which the widget shows as highlighted. Disabled is 4 to the engine and 3 to the
  // widget: a translation by number would give Selected.
  EXPECT_EQ(widget->heard, (std::vector{MSelectionState::Highlighted, MSelectionState::Pressed,
                                        MSelectionState::Highlighted, MSelectionState::Disabled}));
  EXPECT_EQ(button->umState(), MSelectionState::Disabled);
  EXPECT_NE(static_cast<int>(button->state()), static_cast<int>(button->umState())) << "told by name, not number";
}

TEST_F(ControlWrappers, AToggleAsksItsWidgetAndOnlyTheLeftButtonSwitchesIt) {
  auto [toggle, widget] = AddWithWidget<UToggle>();
  widget->toggle = toggle;
  RunFrames();
  widget->allows = false;
  Click({10, 10});
  RunFrames(2);
  EXPECT_FALSE(toggle->isOn());
  widget->allows = true;
  Click({10, 10}, KeyCode::Mouse1);
  RunFrames(2);
  EXPECT_FALSE(toggle->isOn());
  Click({10, 10});
  RunFrames(2);
  EXPECT_TRUE(toggle->isOn());
  KeyDown(KeyCode::Return);  // the click selected it
  RunFrames();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_NE(std::find(widget->heard.begin(), widget->heard.end(), MSelectionState::Pressed), widget->heard.end());
}

TEST_F(ControlWrappers, ControlsWithoutAWidgetOrWhoseWidgetIsGoneStillWork) {
  const Ref<UToggle> plain = AddBox({0, 0, 40, 40})->AddComponent<UToggle>();
  auto [toggle, widget] = AddWithWidget<UToggle>({100, 100, 40, 40});
  widget->toggle = toggle;
  RunFrames();
  ASSERT_EQ(toggle->mToggle(), widget.get());
  widget->allows = false;
  widget->Destroy();
  RunFrames();
  EXPECT_EQ(toggle->mToggle(), nullptr);
  Tap({10, 10});
  Tap({110, 110});
  EXPECT_TRUE(plain->isOn());
  EXPECT_TRUE(toggle->isOn());

  // A widget that is handed over later links; a component that is no widget unlinks.
  const Ref<StandInWidget> late = plain->node().AddComponent<StandInWidget>();
  late->toggle = plain;
  plain->set_mToggle(late);
  plain->set_interactable(false);
  EXPECT_EQ(late->heard, std::vector{MSelectionState::Disabled});
  plain->set_mToggle(plain);
  EXPECT_EQ(plain->mToggle(), nullptr);
}

TEST(GraphicCon, NeverDrawsButTakesPresses) {
  TestCanvas stage;
  const Ref<UPanel> panel = stage.Add<UPanel>({50, 50, 100, 100}, nullptr, Color::red);
  const Ref<Engine::Button> button = panel->node().AddComponent<Engine::Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  stage.RunFrames(2);
  panel->set_color(Color::green);
  panel->SetAllDirty();
  stage.RunFrames(2);
  EXPECT_EQ(TestCanvas::Pixel(100, 100), Color::black);
  stage.Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
