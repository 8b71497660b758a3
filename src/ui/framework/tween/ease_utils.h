/*
 * Gives UI code the logic layer's easing curves under the UI's own names. A caller either names a
 * curve by calling its method or passes an `EEaseType` to `GetValue`, which hands its number to
 * the shared table. Both ways end in `Curves()`, and no state is kept here, so results depend only
 * on the arguments. The order of the enumerators is therefore part of the contract with the logic
 * layer.
 */
#pragma once

#include "logic/utility/ease_utils.h"

namespace UI::UICtrl::Tween {

/// The UI's names for the easing curves. They are numbered as the logic layer's, whose table draws them.
enum class EEaseType {
  // Numbering starts at 0 and runs without gaps up to 31. A new curve has to take the same place
  // in both enumerations, because only the number crosses over.
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  // Number 21, after seven families of three.
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
};

// Compares two fixed points, 21 and 31, so an entry added or removed before either on one side
// alone stops the build. Two names swapped between those points would still compile. The leading
// `::` matters: without it the UI's enumeration would be compared with itself and the check would
// always pass.
static_assert(static_cast<int>(EEaseType::linear) == static_cast<int>(::EEaseType::linear) &&
              static_cast<int>(EEaseType::easeInOutElastic) == static_cast<int>(::EEaseType::easeInOutElastic));

/// The easing curves under the UI's names; each goes from `start` to `end` as `value` goes from 0 to 1. The curves are
/// the logic layer's: there is one table of them. The exponential ones miss their ends by a thousandth, which tweens
/// that scripts have tuned rely on.
class EaseUtils final : public CoreSingleton<EaseUtils> {
 public:
  /// An unknown type gives `end`.
  float GetValue(float start, float end, float value, EEaseType type) const {
    // The cast is needed because the two enumerations are distinct types; `easeOutCubic`, for
    // example, travels as 4.
    return Curves().GetValue(start, end, value, static_cast<int>(type));
  }
  /// Between two angles in degrees, the short way round.
  float clerp(float start, float end, float value) const { return Curves().clerp(start, end, value); }

  // In the usual sense of these names, "in" starts slowly, "out" ends slowly and "inOut" does
  // both. From 0 to 100 at `value` 0.5, the quadratic three give 25, 75 and 50.
  float easeInQuad(float start, float end, float value) const { return Curves().easeInQuad(start, end, value); }
  float easeOutQuad(float start, float end, float value) const { return Curves().easeOutQuad(start, end, value); }
  float easeInOutQuad(float start, float end, float value) const { return Curves().easeInOutQuad(start, end, value); }
  float easeInCubic(float start, float end, float value) const { return Curves().easeInCubic(start, end, value); }
  float easeOutCubic(float start, float end, float value) const { return Curves().easeOutCubic(start, end, value); }
  float easeInOutCubic(float start, float end, float value) const { return Curves().easeInOutCubic(start, end, value); }
  float easeInQuart(float start, float end, float value) const { return Curves().easeInQuart(start, end, value); }
  float easeOutQuart(float start, float end, float value) const { return Curves().easeOutQuart(start, end, value); }
  float easeInOutQuart(float start, float end, float value) const { return Curves().easeInOutQuart(start, end, value); }
  float easeInQuint(float start, float end, float value) const { return Curves().easeInQuint(start, end, value); }
  float easeOutQuint(float start, float end, float value) const { return Curves().easeOutQuint(start, end, value); }
  float easeInOutQuint(float start, float end, float value) const { return Curves().easeInOutQuint(start, end, value); }
  float easeInSine(float start, float end, float value) const { return Curves().easeInSine(start, end, value); }
  float easeOutSine(float start, float end, float value) const { return Curves().easeOutSine(start, end, value); }
  float easeInOutSine(float start, float end, float value) const { return Curves().easeInOutSine(start, end, value); }
  // Code that needs the exact end after an exponential curve has to write it itself: over a span
  // of 1000, a thousandth is a visible 1.
  float easeInExpo(float start, float end, float value) const { return Curves().easeInExpo(start, end, value); }
  float easeOutExpo(float start, float end, float value) const { return Curves().easeOutExpo(start, end, value); }
  float easeInOutExpo(float start, float end, float value) const { return Curves().easeInOutExpo(start, end, value); }
  float easeInCirc(float start, float end, float value) const { return Curves().easeInCirc(start, end, value); }
  float easeOutCirc(float start, float end, float value) const { return Curves().easeOutCirc(start, end, value); }
  float easeInOutCirc(float start, float end, float value) const { return Curves().easeInOutCirc(start, end, value); }
  float linear(float start, float end, float value) const { return Curves().linear(start, end, value); }
  float spring(float start, float end, float value) const { return Curves().spring(start, end, value); }
  float easeInBounce(float start, float end, float value) const { return Curves().easeInBounce(start, end, value); }
  float easeOutBounce(float start, float end, float value) const { return Curves().easeOutBounce(start, end, value); }
  float easeInOutBounce(float start, float end, float value) const {
    return Curves().easeInOutBounce(start, end, value);
  }
  // Back and elastic curves overshoot by design, so results may lie outside `start` and `end`
  // although `value` stays between 0 and 1. A property with a hard limit needs its own clamp.
  float easeInBack(float start, float end, float value) const { return Curves().easeInBack(start, end, value); }
  float easeOutBack(float start, float end, float value) const { return Curves().easeOutBack(start, end, value); }
  float easeInOutBack(float start, float end, float value) const { return Curves().easeInOutBack(start, end, value); }
  float easeInElastic(float start, float end, float value) const { return Curves().easeInElastic(start, end, value); }
  float easeOutElastic(float start, float end, float value) const { return Curves().easeOutElastic(start, end, value); }
  float easeInOutElastic(float start, float end, float value) const {
    return Curves().easeInOutElastic(start, end, value);
  }

 private:
  // The `::` picks the logic layer's class. Inside this class the bare name means the class
  // itself, and the call would not reach the table.
  static const ::EaseUtils& Curves() { return ::EaseUtils::Instance(); }
};

}  // namespace UI::UICtrl::Tween
