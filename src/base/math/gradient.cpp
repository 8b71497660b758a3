/*
 * Evaluates a gradient by sampling its colour keys and its opacity keys separately, then putting
 * the sampled opacity into the sampled colour.
 */
#include "base/math/gradient.h"

namespace Engine {
namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, Value Key::*value, float time, GradientMode mode) {
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const Key& key : keys) {
    if (key.time < time) {
      // One pass finds the nearest key on each side, so the keys need no sorting. Among earlier
      // keys that share a time the last one wins, among later ones the first.
      if (!before || key.time >= before->time) before = &key;
    } else if (!after || key.time < after->time) {
      after = &key;
    }
  }
  if (!after) return before ? before->*value : Key().*value;
  if (!before || mode == GradientMode::Fixed) return after->*value;
  return before->*value + (after->*value - before->*value) * Math::InverseLerp(before->time, after->time, time);
}

}  // namespace

Gradient::Gradient(const Color& from, const Color& to)
    : colorKeys{{from, 0.f}, {to, 1.f}}, alphaKeys{{from.a, 0.f}, {to.a, 1.f}} {}

Color Gradient::Evaluate(float time) const {
  return Sample(colorKeys, &GradientColorKey::color, time, mode)
      .WithAlpha(Sample(alphaKeys, &GradientAlphaKey::alpha, time, mode));
}

}  // namespace Engine
