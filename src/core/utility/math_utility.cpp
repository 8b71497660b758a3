/*
 * Stateless maths for angles, boxes, rotations and packed colours. The box edges are built from
 * the box corners, whose index bits choose the sides. Rotations come from Euler angles by way of a
 * quaternion, or from an axis and an angle in radians by direct calculation. Colour functions work
 * byte by byte, apart from the grey and the unpacking, which go through floats.
 */
#include "core/utility/math_utility.h"

#include <algorithm>
#include <iterator>

#include "base/math/random.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"

using Engine::Math;

float MathUtility::AngleDistance(float current, float old) {
  // At most one turn is added or taken away: 10 against 350 becomes 370, and 350 against 10
  // becomes -10. A difference of exactly 180 changes nothing.
  const float difference = current - old;
  if (difference < -180.f) return current + 360.f;
  return difference > 180.f ? current - 360.f : current;
}

Vector3 MathUtility::AlignVector(const Vector3& vector, float align) {
  // `align` must not be 0, since it divides. Flooring goes down for negatives too: with 2, the
  // value 5 becomes 4 and -3 becomes -4.
  const Vector3 cells = vector / align;
  return Vector3(std::floor(cells.x), std::floor(cells.y), std::floor(cells.z)) * align;
}

Rect MathUtility::ConvertToPixels(const Rect& rect, int width, int height, bool round) {
  // Edges are scaled rather than sizes, so two rectangles that share an edge still share it after
  // rounding.
  const auto scale = [round](float edge, int size) { return round ? Math::Round(edge * size) : edge * size; };
  return Rect::MinMaxRect(scale(rect.xMin(), width), scale(rect.yMin(), height), scale(rect.xMax(), width),
                          scale(rect.yMax(), height));
}

float MathUtility::GetProjectScale(const Engine::Camera& camera, const Vector3& position) {
  constexpr float kReferenceDepth = 10.f;
  const Engine::Node& eye = camera.node();
  const Vector2 centre(camera.pixelWidth() * 0.5f, camera.pixelHeight() * 0.5f);
  // One unit to the right at the reference depth, in pixels from the centre, is the measure that
  // counts as 1. A perspective camera gives about 0.5 at twice that depth.
  const Vector2 reference(camera.WorldToScreenPoint(eye.position() + eye.forward() * kReferenceDepth + eye.right()));
  const float length =
      Vector3::Distance(camera.WorldToScreenPoint(position), camera.WorldToScreenPoint(position + eye.right()));
  return length / Vector2::Distance(reference, centre);
}

Vector3 MathUtility::GetBoundsVertex(const Bounds& box, int index) {
  if (index < 0 || index > 7) return Vector3::zero;
  const Vector3 min = box.min(), max = box.max();
  // Index 5 is binary 101, which picks the upper x, the lower y and the upper z.
  return {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
}

void MathUtility::GetBoundsEdge(int index, const Bounds& box, Vector3& from, Vector3& to) {
  // Pairs of `GetBoundsVertex` indices. A walk round a face goes 0, 1, 3, 2, since neighbouring
  // corners differ in one bit only.
  constexpr int kCorners[][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                 {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
  from = to = Vector3::zero;
  if (index < 0 || index >= std::ssize(kCorners)) return;
  from = GetBoundsVertex(box, kCorners[index][0]);
  to = GetBoundsVertex(box, kCorners[index][1]);
}

Bounds MathUtility::MultiplyBounds(const Bounds& box, const Matrix4x4& matrix) { return box.Transformed(matrix); }

Vector3 MathUtility::EulerAngleToDirection(const Vector3& angles) {
  return Quaternion::Euler(angles) * Vector3::forward;
}

void MathUtility::MatrixRotation(Matrix4x4& matrix, const Vector3& angles) {
  // This replaces the whole matrix, translation included, unlike `MatrixRotationAxis`.
  matrix = Matrix4x4::Rotate(Quaternion::Euler(angles));
}

void MathUtility::MatrixRotationAxis(Matrix4x4& matrix, const Vector3& axis, float radians) {
  const Vector3 unit = axis.normalized();
  const float cosine = std::cos(radians), sine = std::sin(radians);
  const auto turn = [&](const Vector3& v) {
    // Rodrigues' formula: the part of `v` along the axis stays, and the rest turns about it. The
    // axis may have any length but zero.
    return Vector4(v * cosine + Vector3::Cross(unit, v) * sine + unit * (Vector3::Dot(unit, v) * (1.f - cosine)));
  };
  // The columns are the turned base vectors. The old translation is read before the assignment
  // overwrites it.
  matrix = {turn(Vector3::right), turn(Vector3::up), turn(Vector3::forward), Vector4(matrix.position(), 1.f)};
}

Vector3 MathUtility::TransformPlane(const Matrix4x4& matrix, const Vector3& vector) {
  return matrix.transpose().MultiplyPoint3x4(vector);
}

void MathUtility::FindBestAxisVectors(const Vector3& normal, Vector3& axis1, Vector3& axis2) {
  const Vector3 size = Vector3::Abs(normal);
  // Starting from an axis that is not the dominant one keeps `start` from being parallel to the
  // normal, which would leave nothing to normalize. For (0, 0, 1) the start is right, and the
  // results are (1, 0, 0) and (0, -1, 0).
  const Vector3 start = size.z > size.x && size.z > size.y ? Vector3::right : Vector3::forward;
  axis1 = (start - normal * Vector3::Dot(start, normal)).normalized();
  axis2 = Vector3::Cross(axis1, normal);
}

Color32 MathUtility::MultiplyColor(const Color32& a, const Color32& b) {
  // 255 acts as one, and the division drops the fraction: 128 times 128 gives 64. The product is
  // an int, so it does not overflow the byte.
  const auto times = [](int x, int y) { return static_cast<uint8_t>(x * y / 255); };
  return {times(a.r, b.r), times(a.g, b.g), times(a.b, b.b), times(a.a, b.a)};
}

Color32 MathUtility::ColorToGray(const Color32& color) {
  // The cap at 1 holds the result to 255, the most a byte can take.
  const auto gray = static_cast<uint8_t>(Math::RoundToInt(std::min(Color(color).grayscale(), 1.f) * 255.f));
  return {gray, gray, gray, 255};
}

Color32 MathUtility::Color32Range(const Color32& a, const Color32& b) {
  const auto draw = [](int min, int max) { return static_cast<uint8_t>(Engine::Random::Range(min, max)); };
  const uint8_t alpha = draw(a.a, b.a);  // first, so that a seed keeps giving the same colours
  // A braced list is evaluated from left to right, so the draws stay in the order alpha, red,
  // green, blue.
  return {draw(a.r, b.r), draw(a.g, b.g), draw(a.b, b.b), alpha};
}

Color MathUtility::UintToColor(uint32_t argb) {
  const auto channel = [argb](int shift) { return (argb >> shift & 0xFF) * (1.f / 255.f); };
  // The shifts pick red, green, blue and alpha in the order the colour takes them: 0x80FF0000
  // gives red 1 and alpha of about 0.5.
  return {channel(16), channel(8), channel(0), channel(24)};
}
