#pragma once

#include <tiny_gltf.h>

#include "base/math/matrix.h"
#include "engine/assets/internal/loaders.h"

namespace Engine::Gltf {

/// A parsed glTF file. The parser checks almost no index or offset, so everything is read through this class, which
/// throws `FormatError` for what lies outside the file.
class Document {
 public:
  explicit Document(SourceFile& file);

  const tinygltf::Model& model() const { return m_model; }

  /// An accessor's elements, each of `least` to `most` numbers; those it lacks are `padding`.
  std::vector<Vector4> ReadVectors(int accessor, int least, int most, float padding = 0.f);
  std::vector<float> ReadFloats(int accessor);
  std::vector<int> ReadIndices(int accessor);
  std::vector<Matrix4x4> ReadMatrices(int accessor);
  std::span<const uint8_t> BytesOf(const tinygltf::Image& image) const;

  /// Counts memory that the import takes. A small file can use the same data any number of times.
  void Charge(size_t bytes);

 private:
  std::span<const uint8_t> ViewBytes(int view) const;
  /// All numbers of an accessor whose elements have `least` to `most` of them.
  std::vector<double> ReadNumbers(int accessor, int least, int most);

  tinygltf::Model m_model;
  size_t m_charged = 0;
};

template <class T>
const T& At(const std::vector<T>& items, int64_t index, std::string_view what) {
  if (index < 0 || index >= std::ssize(items)) throw FormatError("there is no {} {}", what, index);
  return items[index];
}

/// The name, or "<kind> <index>" when it has none.
inline std::string NameOr(const std::string& name, std::string_view kind, size_t index) {
  return name.empty() ? fmt::format("{} {}", kind, index) : name;
}

// glTF is right-handed. Negating x makes it ours, and leaves a model facing +z.
inline Vector4 ConvertVector(const Vector4& v) { return {-v.x, v.y, v.z, v.w}; }
inline Vector4 ConvertRotation(const Vector4& q) { return {q.x, -q.y, -q.z, q.w}; }
inline Matrix4x4 ConvertMatrix(const Matrix4x4& matrix) {
  constexpr Matrix4x4 mirror = Matrix4x4::Scale({-1.f, 1.f, 1.f});
  return mirror * matrix * mirror;
}
inline Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }

/// glTF's factors and vertex colours are linear, and ours are in gamma space.
inline Vector4 ConvertColor(const Vector4& c) {
  const auto gamma = [](float linear) { return std::pow(std::max(linear, 0.f), 1.f / 2.2f); };
  return {gamma(c.x), gamma(c.y), gamma(c.z), c.w};
}

/// The numbers of a JSON property over a default.
inline Vector4 VectorOr(const std::vector<double>& numbers, const Vector4& fallback) {
  const auto at = [&](size_t i, float other) { return i < numbers.size() ? static_cast<float>(numbers[i]) : other; };
  return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z), at(3, fallback.w)};
}

}  // namespace Engine::Gltf
