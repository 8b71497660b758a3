/*
 * Computes eased values between two numbers. `GetValue` picks a curve from a table by its number,
 * and each curve scales a shape that runs from about 0 to about 1 by `end - start`, then adds
 * `start`. The helpers at the top hold the shapes that several curves share. Nothing is stored
 * between calls, and the curves can be called directly too. `clerp` stands apart: it blends angles
 * and has no number in the table.
 */
#include "logic/utility/ease_utils.h"

#include <cmath>
#include <iterator>

#include "base/math/scalar.h"

namespace {

constexpr float kPi = Engine::Math::Pi;
// Sets how far the back curves swing past their ends: with this value `easeInBack` dips about 10%
// of the change below `start`, near t = 0.42.
constexpr float kOvershoot = 1.70158f;

template <int N>
float Power(float x) {
  float result = x;
  for (int i = 1; i < N; ++i) result *= x;
  return result;
}

// Height of a unit circle's arc at `x`, which must lie within -1 to 1: beyond that the root is of
// a negative number and gives NaN.
float Arc(float x) { return std::sqrt(1.f - x * x); }

/// Four parabolas, each lower than the last.
float Bounce(float t) {
  // The floors 0, 0.75, 0.9375 and 0.984375 are chosen with the middles so that neighbouring hops
  // meet at 1. At t = 0.7272 the second gives 7.5625 * 0.1818² + 0.75 = 1, and so does the third.
  const auto hop = [t](float middle, float floor) { return 7.5625f * (t - middle) * (t - middle) + floor; };
  if (t < 0.36363637f) return hop(0.f, 0.f);
  if (t < 0.72727275f) return hop(0.54545456f, 0.75f);
  if (t < 2.5 / 2.75) return hop(0.8181818f, 0.9375f);
  return hop(0.95454544f, 0.984375f);
}

// A sine whose strength changes as 2^(growth * t). The shift by a quarter period makes it -1 at t
// = 0, which the elastic curves rely on to join their resting value.
float Vibration(float t, float growth) {
  constexpr float kPeriod = 0.3f;
  return std::exp2(growth * t) * std::sin((t - kPeriod / 4.f) * (2.f * kPi) / kPeriod);
}

}  // namespace

float EaseUtils::GetValue(float start, float end, float value, int type) const {
  using EaseFunc = float (EaseUtils::*)(float, float, float) const;
  // The order must match `EEaseType` entry by entry, since its numbers are the indexes here.
  static constexpr EaseFunc kCurves[] = {
      &EaseUtils::easeInQuad,     &EaseUtils::easeOutQuad,     &EaseUtils::easeInOutQuad,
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
  // `std::ssize` is signed, so a negative type is compared as such and falls through to `end`.
  return type >= 0 && type < std::ssize(kCurves) ? (this->*kCurves[type])(start, end, value) : end;
}

// Takes the way across 0 when the plain difference exceeds 180 either way. From 350 to 10 it adds
// 20 * value, so halfway is 360 and the end is 370: the result is not wrapped back into 0 to 360.
float EaseUtils::clerp(float start, float end, float value) const {
  const float change = end - start;
  if (change < -180.f) return start + (360.f - start + end) * value;
  if (change > 180.f) return start - (360.f - end + start) * value;
  return start + change * value;
}

float EaseUtils::easeInQuad(float start, float end, float t) const { return (end - start) * t * t + start; }

float EaseUtils::easeOutQuad(float start, float end, float t) const { return -(end - start) * t * (t - 2.f) + start; }

float EaseUtils::easeInOutQuad(float start, float end, float t) const {
  const float u = 2.f * t;
  if (u < 1.f) return (end - start) / 2.f * u * u + start;
  // The second half is the same parabola upside down. At t = 0.75, u is 1.5 and the result is
  // 0.875 of the change.
  return -(end - start) / 2.f * ((u - 1.f) * (u - 3.f) - 1.f) + start;
}

float EaseUtils::easeInCubic(float start, float end, float t) const { return (end - start) * Power<3>(t) + start; }

float EaseUtils::easeOutCubic(float start, float end, float t) const {
  return (end - start) * (Power<3>(t - 1.f) + 1.f) + start;
}

float EaseUtils::easeInOutCubic(float start, float end, float t) const {
  const float u = 2.f * t;
  // Shifting by 2 makes the second cube run from -1 to 0, so both halves give 1 at u = 1 and meet
  // at half the change.
  return (end - start) / 2.f * (u < 1.f ? Power<3>(u) : Power<3>(u - 2.f) + 2.f) + start;
}

float EaseUtils::easeInQuart(float start, float end, float t) const { return (end - start) * Power<4>(t) + start; }

float EaseUtils::easeOutQuart(float start, float end, float t) const {
  // An even power loses the sign of t - 1, so unlike the cubic the whole term is negated: t = 0.5
  // gives -(0.0625 - 1) = 0.9375.
  return -(end - start) * (Power<4>(t - 1.f) - 1.f) + start;
}

float EaseUtils::easeInOutQuart(float start, float end, float t) const {
  const float u = 2.f * t;
  return (end - start) / 2.f * (u < 1.f ? Power<4>(u) : 2.f - Power<4>(u - 2.f)) + start;
}

float EaseUtils::easeInQuint(float start, float end, float t) const { return (end - start) * Power<5>(t) + start; }

float EaseUtils::easeOutQuint(float start, float end, float t) const {
  return (end - start) * (Power<5>(t - 1.f) + 1.f) + start;
}

float EaseUtils::easeInOutQuint(float start, float end, float t) const {
  const float u = 2.f * t;
  return (end - start) / 2.f * (u < 1.f ? Power<5>(u) : Power<5>(u - 2.f) + 2.f) + start;
}

float EaseUtils::easeInSine(float start, float end, float t) const {
  return -(end - start) * std::cos(t * (kPi / 2.f)) + (end - start) + start;
}

float EaseUtils::easeOutSine(float start, float end, float t) const {
  return (end - start) * std::sin(t * (kPi / 2.f)) + start;
}

float EaseUtils::easeInOutSine(float start, float end, float t) const {
  return -(end - start) / 2.f * (std::cos(kPi * t) - 1.f) + start;
}

float EaseUtils::easeInExpo(float start, float end, float t) const {
  // Exact at t = 1, while at t = 0 it stands at 2^-10 of the change, about 0.001.
  return (end - start) * std::exp2(10.f * (t - 1.f)) + start;
}

float EaseUtils::easeOutExpo(float start, float end, float t) const {
  return (end - start) * (1.f - std::exp2(-10.f * t)) + start;
}

float EaseUtils::easeInOutExpo(float start, float end, float t) const {
  const float u = 2.f * t - 1.f;
  // Here u runs from -1 to 1, and both branches give 1 at u = 0.
  return (end - start) / 2.f * (u < 0.f ? std::exp2(10.f * u) : 2.f - std::exp2(-10.f * u)) + start;
}

float EaseUtils::easeInCirc(float start, float end, float t) const { return -(end - start) * (Arc(t) - 1.f) + start; }

float EaseUtils::easeOutCirc(float start, float end, float t) const { return (end - start) * Arc(t - 1.f) + start; }

float EaseUtils::easeInOutCirc(float start, float end, float t) const {
  const float u = 2.f * t;
  return (end - start) / 2.f * (u < 1.f ? 1.f - Arc(u) : Arc(u - 2.f) + 1.f) + start;
}

float EaseUtils::linear(float start, float end, float t) const {
  return (end - start) * Engine::Math::Clamp01(t) + start;
}

float EaseUtils::spring(float start, float end, float t) const {
  // The clamp also keeps `1.f - s` from going negative, for which `std::pow` with 2.2 gives NaN.
  const float s = Engine::Math::Clamp01(t);
  const float wobble = std::sin(s * kPi * (0.2f + 2.5f * s * s * s)) * std::pow(1.f - s, 2.2f);
  // At s = 1 the wobble and the extra factor both vanish, leaving exactly `end`. At s = 0.5 the
  // shape is already about 1.05, past the end.
  return start + (end - start) * ((wobble + s) * (1.f + 1.2f * (1.f - s)));
}

float EaseUtils::easeInBounce(float start, float end, float t) const {
  const float change = end - start;
  // The falling bounce played backwards and upside down: 1 - Bounce(1 - t).
  return change - change * Bounce(1.f - t) + start;
}

float EaseUtils::easeOutBounce(float start, float end, float t) const { return (end - start) * Bounce(t) + start; }

float EaseUtils::easeInOutBounce(float start, float end, float t) const {
  const float change = end - start;
  // Runs from 0 rather than `start`, so that halving scales the change alone.
  if (t < 0.5f) return easeInBounce(0.f, change, 2.f * t) * 0.5f + start;
  return change * Bounce(2.f * t - 1.f) * 0.5f + change * 0.5f + start;
}

float EaseUtils::easeInBack(float start, float end, float t) const {
  return (end - start) * t * t * ((kOvershoot + 1.f) * t - kOvershoot) + start;
}

float EaseUtils::easeOutBack(float start, float end, float t) const {
  const float u = t - 1.f;
  return (end - start) * (u * u * ((kOvershoot + 1.f) * u + kOvershoot) + 1.f) + start;
}

float EaseUtils::easeInOutBack(float start, float end, float t) const {
  // Each half covers half the change, so the overshoot is enlarged to keep the dip near 10% of the
  // whole change.
  constexpr float overshoot = kOvershoot * 1.525f;
  const float u = 2.f * t, w = u - 2.f;
  if (u < 1.f) return (end - start) / 2.f * (u * u * ((overshoot + 1.f) * u - overshoot)) + start;
  return (end - start) / 2.f * (w * w * ((overshoot + 1.f) * w + overshoot) + 2.f) + start;
}

float EaseUtils::easeInElastic(float start, float end, float t) const {
  // The vibration has not quite died out at its far end, about 0.0005 of the change, so both ends
  // are answered exactly.
  if (t == 0.f || t == 1.f) return start + (end - start) * t;
  return -(end - start) * Vibration(t - 1.f, 10.f) + start;
}

float EaseUtils::easeOutElastic(float start, float end, float t) const {
  if (t == 0.f || t == 1.f) return start + (end - start) * t;
  return (end - start) * Vibration(t, -10.f) + (end - start) + start;
}

float EaseUtils::easeInOutElastic(float start, float end, float t) const {
  if (t == 0.f || t == 1.f) return start + (end - start) * t;
  const float change = end - start, u = 2.f * t - 1.f;
  // At u = 0 the vibration is -1, so both branches meet at half the change.
  if (u < 0.f) return -0.5f * change * Vibration(u, 10.f) + start;
  return 0.5f * change * Vibration(u, -10.f) + change + start;
}
