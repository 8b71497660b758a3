/*
 * Pins down the conventions of the vector, quaternion, matrix and shape types with values that can
 * be worked out by hand. A quarter turn about y takes forward to right, and a projection looks
 * along negative z. Much of the rest concerns input without a natural answer, such as zero
 * vectors, opposite directions, flat scales and parallel rays, for which the types must give a
 * defined result.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/math/geometry.h"

namespace Engine {
namespace {

// A NaN on either side fails too, since no comparison with it is true.
testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  if (Vector3::Distance(a, b) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << a.x << ", " << a.y << ", " << a.z;
}

TEST(Vector, TinyLengthsCountAsZero) {
  // A length of 1e-5 still counts as zero here, while twice that has a direction. Equality has a
  // limit of the same order.
  EXPECT_TRUE(Vector3(1e-5f, 0, 0).normalized().Equals(Vector3::zero));
  EXPECT_TRUE(Vector3(2e-5f, 0, 0).normalized().Equals(Vector3::right));
  EXPECT_TRUE(Vector3(9e-6f, 0, 0) == Vector3::zero);
  EXPECT_FALSE(Vector3(2e-5f, 0, 0) == Vector3::zero);
  EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.f);
}

TEST(Vector, TurningSurvivesZeroAndOppositeVectors) {
  // Direction and length blend separately: halfway from 1 to 3 the length is 2, at 45 degrees, so
  // both axes get 2 * 0.70711.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right * 3, 0.5f), {1.41421f, 0, 1.41421f}));
  // Factors beyond 1 stop at the target.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 7), Vector3::right));
  // Zero has no direction to turn from, so the blend runs straight.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero, Vector3::right, 0.5f), {0.5f, 0, 0}));
  // An about-turn stays level, so that a creature does not somersault.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f), Vector3::right));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::up, Vector3::down, 1), Vector3::down));
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::zero, Vector3::up, 1, 0.25f), {0, 0.25f, 0}));
  // Pi / 6 is 30 degrees, which gives -sin 30 = -0.5 and cos 30 = 0.86603. The length stays 1, as
  // it may change by 0, although the target is 5 long.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::left * 5, Math::Pi / 6, 0), {-0.5f, 0, 0.86603f}));
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90, 1e-4);
}

TEST(Quaternion, EulerAnglesApplyZThenXThenY) {
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down));
  // The z turn takes right to up, the x turn takes up to forward, and the y turn takes forward
  // back to right. Any other order ends elsewhere.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 90) * Vector3::right, Vector3::right));
  // Angles are read back from 0 up to 360, so -10 becomes 350. At a pitch of 90 or -90 the y and z
  // turns share an axis: z reads as 0 and y takes both, 50 - 20 = 30 or 50 + 20 = 70.
  const Vector3 cases[][2] = {{{10, 20, 30}, {10, 20, 30}},  {{-10, -20, 360}, {350, 340, 0}},
                              {{0, 180, 0}, {0, 180, 0}},    {{90, 50, 20}, {90, 30, 0}},
                              {{-90, 50, 20}, {270, 70, 0}}, {{89.9f, 40, 0}, {89.9f, 40, 0}}};
  for (const auto& [given, read] : cases) EXPECT_TRUE(Near(Quaternion::Euler(given).eulerAngles(), read, 0.02f));
}

TEST(Quaternion, LookRotationSurvivesZeroAndVertical) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  // Up and down are the hard cases, as they run along the usual up axis and leave the sideways
  // direction open.
  for (const Vector3& way : {Vector3::up, Vector3::down, Vector3::back, Vector3(1, 2, -3).normalized()}) {
    EXPECT_TRUE(Near(Quaternion::LookRotation(way * 4) * Vector3::forward, way));
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward, way) * Vector3::forward, way));
  }
  // Looking along a slope must not roll: the right side stays level.
  EXPECT_NEAR((Quaternion::LookRotation({1, 2, -3}) * Vector3::right).y, 0, 1e-6);
}

TEST(Quaternion, BlendsTakeTheShortWayAndNormalise) {
  const Quaternion from = Quaternion::Euler(0, 350, 0);
  const Quaternion to = Quaternion::Euler(0, 30, 0);
  // The short way from 350 to 30 is 40 degrees through 0, so the middle is 10; the long way would
  // give 190.
  EXPECT_NEAR(Quaternion::Slerp(from, to, 0.5f).eulerAngles().y, 10, 1e-3);
  EXPECT_NEAR(Quaternion::Lerp(from, to, 0.5f).eulerAngles().y, 10, 1e-3);
  EXPECT_NEAR(Quaternion::Slerp(from, to, 2).eulerAngles().y, 30, 1e-3);
  // 350 + 15 = 365, read as 5.
  EXPECT_NEAR(Quaternion::RotateTowards(from, to, 15).eulerAngles().y, 5, 1e-3);
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
  EXPECT_EQ(Quaternion(0, 180, 0, 0).normalized(), Quaternion::Euler(0, 180, 0));
}

TEST(Matrix, ComposesAndDecomposes) {
  const Quaternion turn = Quaternion::Euler(20, 130, -40);
  // One negative factor mirrors the pose. A mirrored matrix can be split into turn and scale in
  // several ways, so the sign is on x, where the decomposition is expected to report it.
  const Vector3 scale(-2, 3, 4), offset(5, 6, 7), point(1, -2, 3);
  const Matrix4x4 pose = Matrix4x4::TRS(offset, turn, scale);
  EXPECT_TRUE(Near(pose.MultiplyPoint(point), offset + turn * Vector3::Scale(scale, point)));
  EXPECT_EQ(pose, Matrix4x4::Translate(offset) * Matrix4x4::Rotate(turn) * Matrix4x4::Scale(scale));
  EXPECT_EQ(pose * pose.inverse(), Matrix4x4::identity);
  EXPECT_TRUE(Near(pose.lossyScale(), scale));
  EXPECT_NEAR(Quaternion::Angle(pose.rotation(), turn), 0, 1e-3);
  EXPECT_EQ(pose.Get(1, 3), 6);
  // A scale that flattens an axis cannot be undone, and the zero matrix stands for that.
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
  EXPECT_THROW(pose.GetColumn(4), OutOfRange);
}

TEST(Geometry, FrustumKeepsWhatIsPartlyInside) {
  const Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 0.1f, 5000);
  // With 90 degrees and an aspect of 2, the view at depth 0.1 is 0.1 high and 0.2 wide to each
  // side, so this is the upper right corner of the near plane.
  EXPECT_TRUE(Near(projection.MultiplyPoint({0.2f, 0.1f, -0.1f}), {1, 1, -1}));
  const Frustum frustum(projection);
  // At depth 10 the view reaches 20 sideways and 10 up.
  EXPECT_TRUE(frustum.Contains({19, 9, -10}));
  EXPECT_FALSE(frustum.Contains({21, 0, -10}));
  EXPECT_FALSE(frustum.Contains({0, 0, 1}));
  EXPECT_FALSE(frustum.Contains({0, 0, -5100}));
  // The centre is outside, but a width of 4 brings the near side to 19, within the 20.
  EXPECT_TRUE(frustum.Intersects(Bounds({21, 0, -10}, {4, 1, 1})));
}

TEST(Geometry, RaysMeetBoxesAndPlanes) {
  const Bounds box =
      Bounds({}, {2, 2, 4}).Transformed(Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one));
  float distance = 0;
  EXPECT_TRUE(box.IntersectRay(Ray({}, {3, 0, 0}), distance));
  // The quarter turn lays the length of 4 along x, so the box spans 8 to 12. The ray's direction
  // of length 3 does not shorten the distance.
  EXPECT_NEAR(distance, 8, 1e-4);
  EXPECT_FALSE(box.IntersectRay(Ray({}, Vector3::left), distance));
  EXPECT_FALSE(box.IntersectRay(Ray({0, 2, 0}, Vector3::right), distance));

  // The normal is given with length 3, yet the distance from 5 down to 2 must come out as 3.
  const Plane ground(Vector3::up * 3, Vector3(0, 2, 0));
  EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, Vector3::down), distance));
  EXPECT_EQ(distance, 3);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, Vector3::right), distance));
}

}  // namespace
}  // namespace Engine
