/*
 * Runs the same checks of colour, distance and alpha flag against both MShadow and MOutline, each
 * test on a fresh component. Values go in through one form (text, packed integer, colour or
 * vector) and are read back through others, so the setters and getters are checked against the
 * same stored state.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "support/test_canvas.h"
#include "ui/framework/graphic/ui_effect.h"

namespace {

using namespace UI::UControl;

template <class Effect>
struct UiEffect : testing::Test, TestCanvas {
  UiEffect() : TestCanvas(Engine::Options::Display::None) {}
  // Initialised after the TestCanvas base, which AddBox needs.
  const Ref<Effect> effect = AddBox({0, 0, 10, 10})->AddComponent<Effect>();
};
using Effects = testing::Types<MShadow, MOutline>;
TYPED_TEST_SUITE(UiEffect, Effects);

TYPED_TEST(UiEffect, ColoursAreSetFromRgbAndGivenBackWithTheirAlpha) {
  auto& effect = *this->effect;
  effect.set_effectAlpha(0.5f);
  effect.set_effectRGBStr("#FF8000");
  EXPECT_EQ(effect.effectRGB(), Color(1.f, 128 / 255.f, 0.f, 0.5f));
  // The setters take RRGGBB while the getters give RRGGBBAA: alpha 0.5 is 127.5 of 255, rounded up
  // to 0x80.
  EXPECT_EQ(effect.effectRGBStr(), "0xFF800080");
  EXPECT_EQ(effect.effectRGBInt(), static_cast<int32_t>(0xFF800080)) << "the top bit makes it negative";
  effect.set_effectRGBInt(0x12000080);  // only the low 24 bits are a colour
  EXPECT_EQ(effect.effectRGB(), Color(0.f, 0.f, 128 / 255.f, 0.5f));
  effect.set_effectAlpha(0.f);
  effect.set_effectRGBStr("0X00ff00");
  // The packed forms do not round-trip: green goes in as 0x00FF00 and comes out as 0x00FF0000,
  // whose low 24 bits would set red.
  EXPECT_EQ(effect.effectRGBInt(), 0x00FF0000);
  EXPECT_EQ(effect.effectRGBStr(), "0xFF0000") << "no leading zeros";
  // No text means white, and the alpha of 0 stays.
  effect.set_effectRGBStr(std::nullopt);
  EXPECT_EQ(effect.effectRGB(), Color(1.f, 1.f, 1.f, 0.f));
  effect.set_effectRGB({0.f, 0.f, 1.f, 1.f});
  EXPECT_EQ(effect.effectRGB(), Color(0.f, 0.f, 1.f, 0.f));
  EXPECT_THROW(effect.set_effectRGBStr("red"), FormatError);
  EXPECT_EQ(effect.effectRGB(), Color(0.f, 0.f, 1.f, 0.f)) << "a refused text changes nothing";
}

TYPED_TEST(UiEffect, DistanceComponentsAndTheAlphaFlagChangeAlone) {
  auto& effect = *this->effect;
  effect.set_effectDistance({1.f, -1.f});
  effect.set_effectDisX(2.f);
  EXPECT_EQ(effect.effectDistance(), Vector2(2.f, -1.f));
  effect.set_effectDisY(3.f);
  EXPECT_EQ(effect.effectDistance(), Vector2(2.f, 3.f));
  EXPECT_EQ(effect.effectDisX(), 2.f);

  // Only the exact texts "1" and "true" switch the flag on. "yes" and "True" each follow an
  // accepted text, so they must clear the flag, not just leave it.
  for (const auto& [text, on] : std::vector<std::pair<std::optional<std::string>, bool>>{
           {"1", true}, {"yes", false}, {"true", true}, {"True", false}, {std::nullopt, false}}) {
    effect.set_useGraphicAlphaStr(text);
    EXPECT_EQ(effect.useGraphicAlpha(), on) << text.value_or("none");
    // Off is given back as no text, not as "false".
    EXPECT_EQ(effect.useGraphicAlphaStr(), on ? std::optional<std::string>("true") : std::nullopt);
  }
}

TYPED_TEST(UiEffect, WidgetsFindItByItsMarkAndKind) {
  const Ref<Engine::Component> component = this->effect;
  const auto* mark = dynamic_cast<const IUiEffectComp*>(component.get());
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->compCfgTag(), TypeParam::CompCfgTag);
  EXPECT_EQ(MShadow::CompCfgTag, "MShadow");
  EXPECT_EQ(MOutline::CompCfgTag, "MOutline");
}

}  // namespace
