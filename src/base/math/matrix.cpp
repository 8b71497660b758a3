/*
 * The parts of the matrix type that need index checks, GLM or trigonometry. Both libraries'
 * matrices are stored column by column, so the sixteen floats pass between them without
 * rearranging.
 */
#include "base/math/matrix.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "base/error.h"

namespace Engine {
namespace {

int Checked(int index) {
  if (index < 0 || index > 3) throw OutOfRange("matrix index {} is outside 0..3", index);
  return index;
}

Matrix4x4 FromGlm(const glm::mat4& matrix) {
  Matrix4x4 result;
  std::copy_n(glm::value_ptr(matrix), 16, result.m);
  return result;
}

}  // namespace

float Matrix4x4::Get(int row, int column) const { return (*this)(Checked(row), Checked(column)); }

void Matrix4x4::Set(int row, int column, float value) { (*this)(Checked(row), Checked(column)) = value; }

Vector4 Matrix4x4::GetColumn(int index) const {
  const float* column = m + Checked(index) * 4;
  return {column[0], column[1], column[2], column[3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  // A bad index makes the first `Set` throw, before anything is written.
  for (int row = 0; row < 4; ++row) Set(row, index, column[row]);
}

Vector4 Matrix4x4::GetRow(int index) const {
  const float* row = m + Checked(index);
  // Neighbours in a row are four floats apart, since storage runs down the columns.
  return {row[0], row[4], row[8], row[12]};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  for (int column = 0; column < 4; ++column) Set(index, column, row[column]);
}

Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4 result = FromGlm(glm::inverse(glm::make_mat4(m)));
  // Inverting a singular matrix divides by a determinant of 0, which leaves infinities or NaN;
  // these are turned into the zero matrix.
  return std::ranges::all_of(result.m, [](float value) { return std::isfinite(value); }) ? result : zero;
}

// The constructor takes columns, so passing the rows transposes.
Matrix4x4 Matrix4x4::transpose() const { return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)}; }

float Matrix4x4::determinant() const { return glm::determinant(glm::make_mat4(m)); }

Quaternion Matrix4x4::rotation() const {
  // Columns 2 and 1 are where the matrix sends the z and y axes, which serve as forward and up.
  return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

Vector3 Matrix4x4::lossyScale() const {
  const auto length = [this](int column) { return Vector3(GetColumn(column)).magnitude(); };
  // Lengths cannot tell which axis was mirrored, so x takes the sign: a scale of (2, -3, 4) comes
  // back as (-2, 3, 4).
  return {isMirroring() ? -length(0) : length(0), length(1), length(2)};
}

bool Matrix4x4::operator==(const Matrix4x4& other) const {
  for (int column = 0; column < 4; ++column) {
    if (GetColumn(column) != other.GetColumn(column)) return false;
  }
  return true;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
  // Not glm::perspective, which asserts on an aspect that a script may pass.
  const float top = zNear * std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
  // `top` is half the height of the view at the near plane: 90 degrees and `zNear` 1 give 1, and
  // an aspect of 2 then makes the half width 2.
  return FromGlm(glm::frustumRH_NO(-top * aspect, top * aspect, -top, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  return FromGlm(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
}

}  // namespace Engine
