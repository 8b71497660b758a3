/*
 * Fixes the results of the scalar helpers, curves, gradients and the random source, mainly at
 * their edges: halves, infinities, steps of no time and keys that share a time. The random state
 * is shared by its callers, so that test sets a seed first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "base/math/curve.h"
#include "base/math/gradient.h"
#include "base/math/random.h"

namespace Engine {
namespace {

TEST(Scalar, RoundsHalvesToEvenAndConvertsSafely) {
  EXPECT_EQ(Math::RoundToInt(0.5f), 0);
  EXPECT_EQ(Math::RoundToInt(1.5f), 2);
  EXPECT_EQ(Math::RoundToInt(-2.5f), -2);
  EXPECT_EQ(Math::ToInt(1e20f), INT_MAX);
  EXPECT_EQ(Math::ToInt(-Math::Infinity), INT_MIN);
  EXPECT_EQ(Math::ToInt(NAN), 0);
  // Channels are clamped before scaling; 0.5 * 255 = 127.5 rounds to the even 128, and NaN becomes
  // 0.
  EXPECT_EQ(Color32(Color(-1, 0.5f, 7, NAN)), Color32(0, 128, 255, 0));
}

TEST(Scalar, SmoothDampArrivesWithoutOvershootAndSurvivesAZeroStep) {
  float angle = 350, velocity = 0;
  for (int frame = 0; frame < 200; ++frame) {
    // The short way from 350 to 20 leads up through 360 to 380. Every second step takes no time,
    // where a division by it would give NaN and fail the checks below.
    const float next = Math::SmoothDampAngle(angle, 20, velocity, 0.2f, 60, frame % 2 ? 0.f : 0.03f);
    ASSERT_GE(next, angle);
    // At a top speed of 60 a step of 0.03 may add at most 1.8.
    ASSERT_LE(next, std::min(380.f, angle + 60 * 0.03f));
    angle = next;
  }
  EXPECT_NEAR(angle, 380, 1e-2);
}

TEST(Curve, WrapsEachEndByItsOwnMode) {
  AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.5f);
  EXPECT_EQ(curve.Evaluate(9), 10);
  curve.preWrapMode = WrapMode::Loop;
  curve.postWrapMode = WrapMode::PingPong;
  // The curve climbs by 5 per unit from 1 to 3. Looping moves 0.5 to 2.5, which gives 7.5;
  // ping-pong mirrors 4.5 at the end to 1.5, which gives 2.5.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 7.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(4.5f), 2.5f);
  EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
}

TEST(Curve, TakesOddKeys) {
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
  // Both keys share a time, so the loop has a length of 0 and must not divide by it.
  AnimationCurve instant({Keyframe(1, 2), Keyframe(1, 5)});
  instant.postWrapMode = WrapMode::Loop;
  EXPECT_EQ(instant.Evaluate(3), 5);
  EXPECT_EQ(instant.AddKey(1, 9), -1);
  EXPECT_EQ(AnimationCurve({Keyframe(0, 0), Keyframe(2, 8), Keyframe(1, 3)}).Evaluate(1), 3);
  // An infinite tangent makes a step: the value holds until the next key.
  EXPECT_EQ(AnimationCurve({Keyframe(0, 1, 0, Math::Infinity), Keyframe(1, 2)}).Evaluate(0.9f), 1);
}

TEST(Gradient, BlendsColourAndAlphaSeparately) {
  Gradient gradient;
  EXPECT_EQ(gradient.Evaluate(0.3f), Color::white);
  // Given out of order on purpose. Before the first key, at 0.25, the colour stays red while the
  // alpha follows its own keys.
  gradient.colorKeys = {{Color::blue, 0.75f}, {Color::red, 0.25f}};
  gradient.alphaKeys = {{0, 0}, {1, 1}};
  EXPECT_EQ(gradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(gradient.Evaluate(0.1f), Color(1, 0, 0, 0.1f));
  gradient.mode = GradientMode::Fixed;
  // Without blending, 0.3 takes the colour of the next key, the one at 0.75.
  EXPECT_EQ(gradient.Evaluate(0.3f), Color::blue);
}

TEST(Random, RepeatsFromASavedStateAndKeepsItsRanges) {
  Random::InitState(7);
  const RandomState saved = Random::state();
  const float first = Random::value();
  EXPECT_NE(Random::value(), first);
  Random::set_state(saved);
  EXPECT_EQ(Random::value(), first);

  std::set<int> rising, falling;
  for (int i = 0; i < 200; ++i) {
    rising.insert(Random::Range(-1, 2));
    falling.insert(Random::Range(2, -1));
    EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1, 1e-5);
    EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
  }
  // The first bound can come up and the second cannot, in either direction: counting down from 2
  // towards -1 stops at 0.
  EXPECT_EQ(rising, (std::set{-1, 0, 1}));
  EXPECT_EQ(falling, (std::set{0, 1, 2}));
  EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
}  // namespace Engine
