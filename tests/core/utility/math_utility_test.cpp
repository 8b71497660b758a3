/*
 * Checks the maths helpers against values that can be worked out by hand: rotations, box edges and
 * corners, colour packing and pixel alignment, then the integer vector and rectangle with their
 * parsing and number formats. Where two helpers should agree, one result is compared with the
 * other instead of with a constant.
 */
#include "core/utility/math_utility.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "core/utility/integer_geometry.h"

using QzTools::RectInt;
using QzTools::Vector2Int;

namespace {

using M = MathUtility;

TEST(MathUtility, RotationsAgreeWithEachOther) {
  EXPECT_EQ(M::EulerAngleToDirection({0, 90, 0}), Vector3::right);
  EXPECT_EQ(M::AngleDistance(350, 10), -10);
  // The result is the first angle shifted by a whole turn to lie near the second, not the gap
  // between them: 350 next to 10 becomes -10, and 10 next to 350 becomes 370.
  EXPECT_EQ(M::AngleDistance(10, 350), 370);

  Matrix4x4 euler, axis = Matrix4x4::Translate({1, 2, 3});
  M::MatrixRotation(euler, {30, 0, 0});
  // The axis need not have length one. Only the rotation part of the matrix is overwritten, so the
  // translation put in beforehand survives.
  M::MatrixRotationAxis(axis, {5, 0, 0}, 30 * Engine::Math::Deg2Rad);
  EXPECT_EQ(axis, Matrix4x4::Translate({1, 2, 3}) * euler);
  EXPECT_EQ(M::TransformPlane(euler, euler.MultiplyVector(Vector3::one)), Vector3::one);
  // With a zero axis just the cosine on the diagonal is left, and the 30 degree turn that the
  // matrix held is gone.
  M::MatrixRotationAxis(euler, Vector3::zero, 1.f);
  EXPECT_EQ(euler, Matrix4x4::Scale(Vector3::one * std::cos(1.f)));

  Vector3 first, second;
  M::FindBestAxisVectors(Vector3::forward, first, second);
  EXPECT_EQ(first, Vector3::right);
  EXPECT_EQ(second, Vector3::down);
}

TEST(MathUtility, EveryEdgeOfABoxRunsAlongOneAxis) {
  const Bounds box = Bounds::MinMax({0, 0, 0}, {1, 2, 4});
  // The first eight edges alternate between x and y, the last four run along z. Index 12 is past
  // the end and must give two equal points.
  const float lengths[] = {1, 2, 1, 2, 1, 2, 1, 2, 4, 4, 4, 4, 0};
  Vector3 from, to, sum;
  for (int index = 0; index <= 12; ++index) {
    M::GetBoundsEdge(index, box, from, to);
    EXPECT_EQ(Vector3::Distance(from, to), lengths[index]) << index;
    sum += from + to;
  }
  // Each corner ends three edges, so the 24 end points average to the centre. This also needs
  // index 12 to have added only zeros.
  EXPECT_EQ(sum / 24, box.center);
  EXPECT_EQ(M::GetBoundsVertex(box, 5), Vector3(1, 0, 4));
}

TEST(MathUtility, ColoursAndPixels) {
  // 128 * 128 / 255 is 64.25, cut to 64.
  EXPECT_EQ(M::MultiplyColor({255, 128, 0, 255}, {255, 128, 0, 255}), Color32(255, 64, 0, 255));
  // Red weighs about 0.3, giving 76, and the result is opaque even though the input's alpha is 0.
  EXPECT_EQ(M::ColorToGray({255, 0, 0, 0}), Color32(76, 76, 76, 255));
  // Alpha goes into the top byte, followed by red, green and blue.
  EXPECT_EQ(M::Color32ToUnit({0x11, 0x22, 0x33, 0x44}), 0x44112233u);
  EXPECT_EQ(M::UintToColor(0xFF0000FF), Color::blue);
  // The upper end is left out, so 1 to 2 can only give 1; equal ends, as in blue, give that value.
  EXPECT_EQ(M::Color32Range({1, 2, 3, 4}, {2, 3, 3, 5}), Color32(1, 2, 3, 4));
  // The edges are rounded, not the width: 2.5 goes to 2 and 7.5 to 8, so the width is 6 rather
  // than 5.
  EXPECT_EQ(M::ConvertToPixels({0.25f, 0, 0.5f, 1}, 10, 4, true), Rect(2, 0, 6, 4));
  // Steps are taken downwards for negative numbers too: -0.5 goes to -2, not to 0.
  EXPECT_EQ(M::AlignVector({-0.5f, 3.9f, 4}, 2), Vector3(-2, 2, 4));
}

TEST(IntegerGeometry, RectanglesLeaveTheirFarEdgesOut) {
  RectInt rect(0, 0, 10, 5);
  EXPECT_TRUE(rect.Contains(9, 4));
  EXPECT_FALSE(rect.Contains(10, 0));
  EXPECT_FALSE(rect.Overlaps({10, 0, 20, 5}));
  rect.MoveToXY({2, 3});
  rect.InflateRect(1, 2);
  // The four numbers are edges, not a size. Moving gives (2, 3, 12, 8), and growing by 1 and 2 on
  // both sides gives (1, 1, 13, 10), an area of 12 * 9.
  EXPECT_EQ(rect, RectInt(1, 1, 13, 10));
  EXPECT_EQ(rect.Area(), 108);
  // Each edge is rounded down by itself: -0.5 to -1, 0.5 to 0, 1.5 to 1 and 2.5 to 2.
  EXPECT_EQ(RectInt(Rect(-0.5f, 0.5f, 2, 2)), RectInt(-1, 0, 1, 2));
  // Sums wrap around at the end of the int range instead of failing.
  EXPECT_EQ(Vector2Int(INT32_MAX, 0) + Vector2Int::one, Vector2Int(INT32_MIN, 1));
  EXPECT_EQ(Vector2Int::one.Size(), 1);
  EXPECT_EQ(Vector2Int(3, -4).Size(), 5);
  EXPECT_EQ(Vector2Int(50000, 50000).Size(), 70710) << "squares past the range of an int still measure";
  EXPECT_THROW(Vector2Int::one[2], OutOfRange);
}

TEST(IntegerGeometry, TextsNeedALeadingField) {
  const RectInt rect = RectInt::TryParse("r,1,2,30,40");
  EXPECT_EQ(rect.ToString(), "(1, 2,30,40)");
  // The rectangle's own text does not read back: its first field, \"(1\", is skipped as a label,
  // which leaves three numbers where four are needed.
  EXPECT_EQ(RectInt::TryParse(rect.ToString()), RectInt::zero);
  EXPECT_EQ(Vector2Int::TryParse("p,-3,26").ToString("D3"), "(-003, 026)");
  EXPECT_EQ(Vector2Int(-1, 26).ToString("X"), "(FFFFFFFF, 1A)");
}

TEST(IntegerGeometry, FieldsTakeEveryStandardNumberFormat) {
  // The format applies to each coordinate by itself. A width is a minimum, so -1 in x4 still shows
  // all eight hex digits; P multiplies by 100; C puts negative amounts in brackets; G2 turns to an
  // exponent once the number has more digits than the two allowed, as 12345 does and 12 does not.
  const struct {
    const char* format;
    int x, y;
    const char* text;
  } cases[] = {
      {"D", 7, -7, "(7, -7)"},
      {"x4", 255, -1, "(00ff, ffffffff)"},
      {"F", 1234567, -3, "(1234567.00, -3.00)"},
      {"F0", 5, 0, "(5, 0)"},
      {"N", 1234567, -1000, "(1,234,567.00, -1,000.00)"},
      {"N1", 999, 1000, "(999.0, 1,000.0)"},
      {"P0", 12, -1, "(1,200 %, -100 %)"},
      {"C", 1500, -2, "(\u00a41,500.00, (\u00a42.00))"},
      {"E", 123456, -5, "(1.234560E+005, -5.000000E+000)"},
      {"e2", 0, 1000, "(0.00e+000, 1.00e+003)"},
      {"G", -42, 1000000, "(-42, 1000000)"},
      {"G2", 12345, 12, "(1.2E+04, 12)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Vector2Int(c.x, c.y).ToString(c.format), c.text) << c.format;
  // The lowest int has no positive counterpart in an int, so its sign cannot be removed by plain
  // negation.
  EXPECT_EQ(Vector2Int(INT32_MIN, 0).ToString("N0"), "(-2,147,483,648, 0)");
  EXPECT_THROW(Vector2Int::one.ToString("Q"), FormatError);
  EXPECT_EQ(RectInt(1, 2, 3, 4).ToString("D2"), "(01, 02,03,04)");
}

}  // namespace
