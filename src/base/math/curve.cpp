/*
 * Evaluates curves made of keys with a slope on either side, and edits those keys. The editing
 * methods rely on the keys being in order of time, which `set_keys` establishes and `AddKey`
 * preserves by inserting in place. `Evaluate` first brings the time into the range of the keys,
 * then finds the two keys around it and blends them with a cubic.
 */
#include "base/math/curve.h"

#include <algorithm>

#include "base/error.h"
#include "base/math/scalar.h"

namespace Engine {
namespace {

float Wrap(float time, float start, float end, WrapMode mode) {
  if (mode == WrapMode::Loop) return start + Math::Repeat(time - start, end - start);
  if (mode == WrapMode::PingPong) return start + Math::PingPong(time - start, end - start);
  return Math::Clamp(time, start, end);
}

float Hermite(const Keyframe& from, const Keyframe& to, float time) {
  // An infinite slope on either side makes a step: the earlier value holds until the next key's
  // time is reached.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1.f - t;
  // The smooth step is the cubic with flat ends, and the second term adds the slopes, scaled by
  // `span` because they are per unit of time. Keys (0, 0) and (2, 4) with slopes of 2 give 0.625 +
  // 0.375 = 1 at time 0.5, which is on the straight line.
  return Math::SmoothStep(from.value, to.value, t) + span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero; a slope of 0 leaves a plain step between the two values.
  const float slope = timeStart == timeEnd ? 0.f : (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  // NaN compares false with everything, which would break the ordering that the sort relies on.
  std::erase_if(keys, [](const Keyframe& key) { return std::isnan(key.time); });
  // Stable, because the order of keys that share a time decides which value comes before the jump
  // and which after.
  std::ranges::stable_sort(keys, {}, &Keyframe::time);
  m_keys = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto place = std::ranges::find_if(m_keys, [&](const Keyframe& other) { return other.time >= key.time; });
  if (std::isnan(key.time) || (place != m_keys.end() && place->time == key.time)) return -1;
  const int index = static_cast<int>(place - m_keys.begin());
  m_keys.insert(place, key);
  return index;
}

int AnimationCurve::AddKey(float time, float value) {
  const int index = AddKey(Keyframe(time, value));
  if (index < 0) return index;
  for (int i = std::max(index - 1, 0); i <= std::min(index + 1, length() - 1); ++i) SmoothSlope(i);
  return index;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) throw OutOfRange("no key {} in a curve of {}", index, length());
  m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SmoothSlope(int index) {
  // Clamping the indices makes the slope one-sided at either end, and 0 for a lone key. For keys
  // (0, 0), (1, 2), (2, 2) the middle slope is (2 - 0) / (2 - 0) = 1.
  const Keyframe& before = m_keys[std::max(index - 1, 0)];
  const Keyframe& after = m_keys[std::min(index + 1, length() - 1)];
  const float slope = after.time > before.time ? (after.value - before.value) / (after.time - before.time) : 0.f;
  m_keys[index].inTangent = m_keys[index].outTangent = slope;
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.f;
  // Scene files write the keys directly, in any order.
  if (!std::ranges::is_sorted(m_keys, {}, &Keyframe::time)) {
    AnimationCurve sorted = *this;
    sorted.set_keys(m_keys);
    return sorted.Evaluate(time);
  }
  const float start = m_keys.front().time;
  const float end = m_keys.back().time;
  // Only times strictly outside are wrapped, so a looping curve still gives its last key's value
  // exactly at `end`. With keys over 0..2, a time of 2.5 loops to 0.5 and ping-pongs to 1.5.
  if (time < start || time > end) time = Wrap(time, start, end, time < start ? preWrapMode : postWrapMode);

  // The first key later than `time`, so the pair given to `Hermite` has a span above zero even
  // where keys share a time.
  const auto next = std::ranges::upper_bound(m_keys, time, {}, &Keyframe::time);
  if (next == m_keys.end()) return m_keys.back().value;
  if (next == m_keys.begin()) return next->value;
  return Hermite(*(next - 1), *next, time);
}

}  // namespace Engine
