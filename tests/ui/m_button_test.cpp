#include <gtest/gtest.h>

#include "engine/controls/text/label.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/cfg/cfg_record.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/graphic/u_button.h"
#include "ui/framework/graphic/u_toggle.h"
#include "ui/widgets/selectable/m_selectable.h"
#include "ui/widgets/selectable/m_toggle.h"

namespace {

using namespace TestInput;
using Engine::KeyCode;
using UI::MUI::MButton;
using UI::MUI::MImage;
using UI::MUI::MSelectable;
using UI::MUI::MText;
using UI::UiEvent::UiEvtEnum;
using State = UI::MUI::MSelectable::MSelectionState;

struct Buttons : testing::Test, TestCanvas {
  Buttons() : TestCanvas(Engine::Options::Display::Offscreen, 200, 120) {
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
  }
  ~Buttons() override { EXPECT_EQ(log.Errors(), ""); }

  /// A button of that control class at a place, with a label as its first child.
  template <class Control = UI::UControl::UButton>
  Ref<MButton> Button(const Rect& place) {
    const Ref<Engine::Node> box = AddBox(place, nullptr, Color(0.5f, 0.5f, 0.5f));
    box->AddComponent<Control>();
    const Ref<Engine::Node> label = New<Engine::Node>("Label", *box);
    label->AddComponent<Engine::Label>()->set_text("OK");
    label->AddComponent<MText>();
    return box->AddComponent<MButton>();
  }
  /// An image widget that shows a state: a coloured square.
  Ref<MImage> Marker(const Rect& place, const Color& color) {
    return AddBox(place, nullptr, color)->AddComponent<MImage>();
  }

  int clicks = 0;
};

TEST_F(Buttons, APressShrinksTheButtonAndItsBoundWidgetsShowsThePressedWidgetsAndAReleaseOutsideDoesNotClick) {
  const Ref<MButton> button = Button({20, 20, 60, 60});
  const Ref<MImage> normal = Marker({120, 40, 20, 20}, Color::green);
  const Ref<MImage> pressed = Marker({150, 40, 20, 20}, Color::red);
  const Ref<MImage> bound = Marker({120, 80, 20, 20}, Color::blue);
  button->SetStateUI(State::Normal, {normal});
  button->SetStateUI(State::Pressed, {pressed});
  button->SetBindComps(bound);
  button->set_scaleOnDown(0.8f);
  button->AddEventListener(UiEvtEnum::Click, [this](const Ref<UI::UiEvent::UiEvtDataBase>&, const Any&) { ++clicks; });
  ASSERT_TRUE(button->mText());
  EXPECT_EQ(button->text(), "OK");

  RunFrames(2);
  EXPECT_EQ(button->curState(), State::Normal);
  MoveMouse({50, 50});
  KeyDown(KeyCode::Mouse0);
  RunFrames(2);
  Shoot("button_pressed");
  EXPECT_EQ(button->curState(), State::Pressed);
  EXPECT_FLOAT_EQ(button->scaleXYZ(), 0.8f);
  EXPECT_FLOAT_EQ(bound->scaleXYZ(), 0.8f);
  EXPECT_FALSE(normal->visible());
  EXPECT_TRUE(pressed->visible());
  // Shrunk towards its pivot, the bottom left: the top right corner shows the black background.
  EXPECT_EQ(Pixel(75, 75), Color::black);
  EXPECT_NE(Pixel(50, 50), Color::black);

  MoveMouse({190, 110});
  RunFrames(2);
  KeyUp(KeyCode::Mouse0);
  RunFrames(2);
  Shoot("button_released_outside");
  EXPECT_FLOAT_EQ(button->scaleXYZ(), 1.f);
  EXPECT_FLOAT_EQ(bound->scaleXYZ(), 1.f);
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(Pixel(75, 75), Color::black);

  Click({50, 50});
  RunFrames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ADisabledButtonShowsItsDisabledWidgetsAndAPlainButtonHasNoState) {
  const Ref<MButton> button = Button({0, 0, 40, 40});
  const Ref<MImage> normal = Marker({100, 0, 10, 10}, Color::green);
  const Ref<MImage> disabled = Marker({120, 0, 10, 10}, Color::red);
  button->SetStateUI(State::Normal, {normal});
  button->SetStateUI(State::Disabled, {disabled});
  RunFrames(2);
  button->set_selectInteractable(false);
  RunFrames(2);
  EXPECT_EQ(button->curState(), State::Disabled);
  EXPECT_TRUE(disabled->visible());
  EXPECT_FALSE(normal->visible());
  button->set_selectInteractableStr("true");
  RunFrames(2);
  EXPECT_EQ(button->curState(), State::Normal);
  EXPECT_TRUE(normal->visible());
  EXPECT_FALSE(disabled->visible());

  const Ref<MButton> plain = Button<Engine::Button>({50, 0, 40, 40});
  const Ref<MImage> shown = Marker({140, 0, 10, 10}, Color::green);
  plain->SetStateUI(State::Normal, {shown});
  plain->TryAwakeUI();
  RunFrames(2);
  EXPECT_EQ(plain->curState(), State::None);
  EXPECT_FALSE(shown->visible());
}

TEST_F(Buttons, StateSkinUrlsGoBeforeTheLastDot) {
  const Ref<MButton> button = Button({0, 0, 10, 10});
  const struct {
    std::optional<std::string> skin;
    std::string flag;
    std::optional<std::string> url;
  } cases[] = {
      {"icons/a.b/x.png", MSelectable::State_Url_Flag_Press, "icons/a.b/x_p.png"},
      {"icons/x", "_p", std::nullopt},
      {"icons/x.png", "", "icons/x.png"},
      {"", "_h", std::nullopt},
      {std::nullopt, "_h", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(button->GetUrlByUiSkin(c.skin, c.flag), c.url) << c.skin.value_or("none");
}

TEST_F(Buttons, BoundWidgetsStopAtTheFirstAbsentOneAndFollowOnlyRealChanges) {
  const Ref<MButton> button = Button({0, 0, 10, 10});
  const Ref<MImage> a = Marker({20, 0, 5, 5}, Color::red);
  const Ref<MImage> c = Marker({40, 0, 5, 5}, Color::red);
  button->SetBindComps(nullptr, a);
  EXPECT_TRUE(button->bindComps().empty());
  button->SetBindComps(a, nullptr, c);
  ASSERT_EQ(button->bindComps().size(), 1u);

  a->set_visible(false);
  button->set_visible(true);  // already visible: the bound widget is left alone
  EXPECT_FALSE(a->visible());
  button->set_visible(false);
  EXPECT_FALSE(button->visible());
  button->set_visible(true);
  EXPECT_TRUE(a->visible());

  button->set_gameObjActive(false);
  EXPECT_FALSE(a->gameObjActive());
  button->set_gameObjActive(true);
  EXPECT_TRUE(a->gameObjActive());

  // A label placed elsewhere follows the scale; one inside the button scales with it already.
  const Ref<Engine::Node> far = AddBox({60, 0, 10, 10});
  far->AddComponent<Engine::Label>();
  const Ref<MText> label = far->AddComponent<MText>();
  button->set_mText(label);
  button->SetXYZScale(0.5f);
  EXPECT_FLOAT_EQ(label->scaleXYZ(), 0.5f);
  EXPECT_FLOAT_EQ(a->scaleXYZ(), 0.5f);
}

TEST_F(Buttons, ALabellessButtonReadsAnEmptyTextAndIgnoresWrites) {
  const Ref<Engine::Node> box = AddBox({0, 0, 10, 10});
  box->AddComponent<UI::UControl::UButton>();
  const Ref<MButton> button = box->AddComponent<MButton>();
  EXPECT_EQ(button->text(), "");
  button->set_text("x");
  EXPECT_EQ(button->text(), "");
  EXPECT_FALSE(button->uText());
}

TEST_F(Buttons, TheNavigationModeIsTheControlsOwn) {
  const Ref<MButton> button = Button({0, 0, 10, 10});
  EXPECT_EQ(button->navigation().mode, Engine::NavigationMode::Automatic);
  button->set_navigation({Engine::NavigationMode::Vertical});
  EXPECT_EQ(button->uButton()->navigation().mode, Engine::NavigationMode::Vertical);
  EXPECT_EQ(button->navigation().mode, Engine::NavigationMode::Vertical);
}

// A tinted button with a label style and hover texts, and a toggle that styles its background and check mark.
constexpr const char* kSelectableStyles = R"({"uiCfgs": {"uiTypeOptions": {
  "buttonCfgs": {"buttonCfg": [{"cfgID": "ok", "transitionNum": "1", "width": "90", "height": "30",
                                "scaleOnDown": "0.9", "imageTypeNum": "1", "textCfg": {"fontSize": "22"},
                                "colorState": {"normal": "#FF0000", "highlighted": "", "colorMultiplier": "2"}}]},
  "toggleCfgs": {"toggleCfg": [{"cfgID": "tab", "transitionNum": "0", "width": "50",
                                "backgroundCfg": {"width": "40", "height": "20"},
                                "checkMarkCfg": {"width": "16", "imageTypeNum": "3"}}]}}}})";

TEST_F(Buttons, StylesBindTheLabelTheNamedSettingsTheColoursAndTheStateTextsOfButtonsAndToggles) {
  IU::cfgMgr->ParseUiCfgJson(UI::UiCfg::CfgRecord::ReadFile(kSelectableStyles));
  const Ref<MButton> button = Button({0, 0, 10, 10});
  button->set_transitionNum(0);
  button->set_uiCfgID("ok");
  EXPECT_EQ(button->transition(), Engine::Transition::ColorTint);
  EXPECT_EQ(button->colors().normalColor, Color::red);
  EXPECT_EQ(button->colors().colorMultiplier, 2.f);
  EXPECT_EQ(button->colors().selectedColor, Engine::ColorBlock().selectedColor);
  EXPECT_FLOAT_EQ(button->scaleOnDown(), 0.9f);
  EXPECT_EQ(button->imageTypeNum(), 1);
  EXPECT_EQ(button->rectWidth(), 90.f);
  EXPECT_EQ(button->rectHeight(), 30.f);
  EXPECT_EQ(button->mText()->fontSize(), 22);
  // Given texts are kept, empty or not; the states left out have none.
  EXPECT_EQ(button->textState(), (UI::StateBlock{"#FF0000", "", std::nullopt, std::nullopt}));

  const Ref<Engine::Node> box = AddBox({100, 0, 10, 10});
  const Ref<MImage> background = AddBox({0, 0, 10, 10}, box)->AddComponent<MImage>();
  const Ref<MImage> check = AddBox({0, 0, 5, 5}, box)->AddComponent<MImage>();
  const Ref<UI::UControl::UToggle> control = box->AddComponent<UI::UControl::UToggle>();
  control->set_targetGraphic(background->node().GetComponent<Engine::Image>());
  control->set_checkGraphic(check->node().GetComponent<Engine::Image>());
  const Ref<UI::MUI::MToggle> toggle = box->AddComponent<UI::MUI::MToggle>();
  toggle->set_uiCfgID("tab");
  EXPECT_EQ(toggle->rectWidth(), 50.f);
  EXPECT_EQ(background->rectWidth(), 40.f);
  EXPECT_EQ(background->rectHeight(), 20.f);
  EXPECT_EQ(check->rectWidth(), 16.f);
  EXPECT_EQ(check->imageTypeNum(), 3);
  EXPECT_EQ(toggle->transition(), Engine::Transition::None);
  EXPECT_EQ(toggle->textState(), UI::StateBlock::emptyStateBlock) << "no colour state, no state texts";
}

}  // namespace
