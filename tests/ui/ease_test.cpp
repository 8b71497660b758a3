/*
 * Holds the UI's easing functions to the logic layer's, kind by kind, both through the common
 * GetValue and through the method named after the kind. A kind's number is its place in the table
 * of methods.
 */
#include <gtest/gtest.h>

#include "ui/framework/tween/ease_utils.h"

namespace {

using UiEase = UI::UICtrl::Tween::EEaseType;
using UI::UICtrl::Tween::EaseUtils;

TEST(UiEases, EveryKindIsTheLogicLayersCurveUnderItsOwnName) {
  using Named = float (EaseUtils::*)(float, float, float) const;
  // In the order of the enumeration, so that a name wired to the wrong curve shows.
  const Named named[] = {&EaseUtils::easeInQuad,     &EaseUtils::easeOutQuad,     &EaseUtils::easeInOutQuad,
                         &EaseUtils::easeInCubic,    &EaseUtils::easeOutCubic,    &EaseUtils::easeInOutCubic,
                         &EaseUtils::easeInQuart,    &EaseUtils::easeOutQuart,    &EaseUtils::easeInOutQuart,
                         &EaseUtils::easeInQuint,    &EaseUtils::easeOutQuint,    &EaseUtils::easeInOutQuint,
                         &EaseUtils::easeInSine,     &EaseUtils::easeOutSine,     &EaseUtils::easeInOutSine,
                         &EaseUtils::easeInExpo,     &EaseUtils::easeOutExpo,     &EaseUtils::easeInOutExpo,
                         &EaseUtils::easeInCirc,     &EaseUtils::easeOutCirc,     &EaseUtils::easeInOutCirc,
                         &EaseUtils::linear,         &EaseUtils::spring,          &EaseUtils::easeInBounce,
                         &EaseUtils::easeOutBounce,  &EaseUtils::easeInOutBounce, &EaseUtils::easeInBack,
                         &EaseUtils::easeOutBack,    &EaseUtils::easeInOutBack,   &EaseUtils::easeInElastic,
                         &EaseUtils::easeOutElastic, &EaseUtils::easeInOutElastic};
  const EaseUtils& ui = EaseUtils::Instance();
  int kind = 0;
  for (const Named method : named) {
    // Many curves agree at 0, 0.5 and 1, so the times avoid those. The comparison is exact, not
    // within a tolerance.
    for (const float t : {0.1f, 0.35f, 0.8f}) {
      // The leading :: is needed, since the plain name means the UI's class here.
      const float expected = ::EaseUtils::Instance().GetValue(2.f, 7.f, t, kind);
      EXPECT_EQ(ui.GetValue(2.f, 7.f, t, static_cast<UiEase>(kind)), expected) << kind;
      EXPECT_EQ((ui.*method)(2.f, 7.f, t), expected) << kind;
    }
    ++kind;
  }
  // A table that lost an entry would still pass the loop.
  EXPECT_EQ(kind, 32);
  EXPECT_EQ(ui.GetValue(2.f, 7.f, 0.3f, static_cast<UiEase>(40)), 7.f) << "an unknown kind gives the end";
  // At time 0 the curve gives 1024 x 2^-10 = 1, not 0.
  EXPECT_FLOAT_EQ(ui.easeInExpo(0.f, 1024.f, 0.f), 1.f) << "the exponential curves miss their ends, as always";
  // From 350 to 10 degrees the short way is 20 upwards, so halfway is 360; the result is not
  // wrapped to 0.
  EXPECT_EQ(ui.clerp(350.f, 10.f, 0.5f), 360.f);
}

}  // namespace
