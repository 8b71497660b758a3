/*
 * Offers the easing curves by name, or by number through `GetValue`. Callers may pass the enum or
 * a plain integer, and both end in the same lookup. The curves are const and the class declares no
 * fields, so calls do not affect one another.
 */
#pragma once

#include "core/core_singleton.h"

// The numbers run from 0 without gaps and serve as indexes into the table in `GetValue`. Data that
// stores them depends on the order too: a new curve belongs at the end, in both places, or the
// later ones change their meaning.
enum class EEaseType {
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
  // Number 21; it breaks the pattern of in, out and in-out triples, which starts again at 23.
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

/// The easing curves. Each goes from `start` to `end` as `value` goes from 0 to 1. Only `linear` and `spring` clamp it.
class EaseUtils final : public CoreSingleton<EaseUtils> {
 public:
  /// Scripts and data files give the type as a number; an unknown one gives `end`.
  float GetValue(float start, float end, float value, int type) const;
  // Forwards to the integer overload, so a value cast from an unknown number also gives `end`.
  NATIVE float GetValue(float start, float end, float value, EEaseType type) const {
    return GetValue(start, end, value, static_cast<int>(type));
  }

  /// Between two angles in degrees, the short way round.
  float clerp(float start, float end, float value) const;

  // In curves start slowly, Out curves finish slowly, and InOut curves do both, passing the
  // midpoint at value 0.5.
  float easeInQuad(float start, float end, float value) const;
  float easeOutQuad(float start, float end, float value) const;
  float easeInOutQuad(float start, float end, float value) const;
  float easeInCubic(float start, float end, float value) const;
  float easeOutCubic(float start, float end, float value) const;
  float easeInOutCubic(float start, float end, float value) const;
  float easeInQuart(float start, float end, float value) const;
  float easeOutQuart(float start, float end, float value) const;
  float easeInOutQuart(float start, float end, float value) const;
  float easeInQuint(float start, float end, float value) const;
  float easeOutQuint(float start, float end, float value) const;
  float easeInOutQuint(float start, float end, float value) const;
  float easeInSine(float start, float end, float value) const;
  float easeOutSine(float start, float end, float value) const;
  float easeInOutSine(float start, float end, float value) const;
  float easeInExpo(float start, float end, float value) const;
  float easeOutExpo(float start, float end, float value) const;
  float easeInOutExpo(float start, float end, float value) const;
  // The three circular curves need `value` within 0 to 1, at least for the InOut one, which gives
  // NaN outside it.
  float easeInCirc(float start, float end, float value) const;
  float easeOutCirc(float start, float end, float value) const;
  float easeInOutCirc(float start, float end, float value) const;
  float linear(float start, float end, float value) const;
  float spring(float start, float end, float value) const;
  float easeInBounce(float start, float end, float value) const;
  float easeOutBounce(float start, float end, float value) const;
  float easeInOutBounce(float start, float end, float value) const;
  // The back and elastic curves leave the range between `start` and `end` on their way, so a
  // result used as a size or an opacity may need its own limit.
  float easeInBack(float start, float end, float value) const;
  float easeOutBack(float start, float end, float value) const;
  float easeInOutBack(float start, float end, float value) const;
  float easeInElastic(float start, float end, float value) const;
  float easeOutElastic(float start, float end, float value) const;
  float easeInOutElastic(float start, float end, float value) const;
};
