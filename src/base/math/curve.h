#pragma once

#include <vector>

#include "base/annotations.h"

namespace Engine {

/// What happens to time outside a curve or clip. Curves hold their end value for all but `Loop` and `PingPong`.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// A point of a curve with the slopes on its two sides. An infinite slope makes a step.
struct Keyframe {
  STORED float time = 0.f;
  STORED float value = 0.f;
  STORED float inTangent = 0.f;
  STORED float outTangent = 0.f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value, float inTangent = 0.f, float outTangent = 0.f)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

/// A Hermite curve. Keys may share a time, and are kept in order of time however they are given.
struct AnimationCurve {
  STORED WrapMode preWrapMode = WrapMode::ClampForever;
  STORED WrapMode postWrapMode = WrapMode::ClampForever;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  PROPERTY const std::vector<Keyframe>& keys() const { return m_keys; }
  void set_keys(std::vector<Keyframe> keys);
  PROPERTY int length() const { return static_cast<int>(m_keys.size()); }

  /// Gives the new key's index, or -1 when its time is taken.
  int AddKey(const Keyframe& key);
  /// Also smooths the slopes of the key and its neighbours.
  int AddKey(float time, float value);
  void RemoveKey(int index);

  /// 0 without keys.
  float Evaluate(float time) const;

 private:
  void SmoothSlope(int index);

  STORED std::vector<Keyframe> m_keys;
};

}  // namespace Engine
