#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/math/color.h"
#include "base/math/matrix.h"
#include "base/ref.h"

namespace Engine {

class Texture;

/// Values for a shader's uniforms, by name or by the id that `Shader::PropertyToID` gives. Any name can be set; one
/// that was not reads as zero or none. Floats, integers, colours and vectors share one slot per name.
class PropertySheet {
 public:
  PropertySheet() = default;
  NATIVE PropertySheet(const PropertySheet&) = default;
  NATIVE PropertySheet& operator=(const PropertySheet&) = default;
  virtual ~PropertySheet() = default;

  void SetFloat(int id, float value) { SetVector(id, {value, 0.f, 0.f, 0.f}); }
  void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
  void SetColor(int id, const Color& value) { SetVector(id, value.ToVector4()); }
  void SetVector(int id, const Vector4& value);
  void SetMatrix(int id, const Matrix4x4& value);
  void SetVectorArray(int id, const std::vector<Vector4>& values);
  void SetTexture(int id, const Ref<Texture>& value);
  void SetTextureScale(int id, const Vector2& scale);
  void SetTextureOffset(int id, const Vector2& offset);

  void SetFloat(std::string_view name, float value) { SetFloat(Id(name), value); }
  void SetInt(std::string_view name, int value) { SetInt(Id(name), value); }
  void SetColor(std::string_view name, const Color& value) { SetColor(Id(name), value); }
  void SetVector(std::string_view name, const Vector4& value) { SetVector(Id(name), value); }
  void SetMatrix(std::string_view name, const Matrix4x4& value) { SetMatrix(Id(name), value); }
  void SetVectorArray(std::string_view name, const std::vector<Vector4>& values) { SetVectorArray(Id(name), values); }
  void SetTexture(std::string_view name, const Ref<Texture>& value) { SetTexture(Id(name), value); }
  void SetTextureScale(std::string_view name, const Vector2& scale) { SetTextureScale(Id(name), scale); }
  void SetTextureOffset(std::string_view name, const Vector2& offset) { SetTextureOffset(Id(name), offset); }

  float GetFloat(int id) const { return GetVector(id).x; }
  int GetInt(int id) const { return Math::ToInt(GetFloat(id)); }
  Color GetColor(int id) const { return Color(GetVector(id)); }
  Vector4 GetVector(int id) const;
  Matrix4x4 GetMatrix(int id) const;
  Ref<Texture> GetTexture(int id) const;
  /// (1, 1) unless set.
  Vector2 GetTextureScale(int id) const;
  Vector2 GetTextureOffset(int id) const;

  float GetFloat(std::string_view name) const { return GetFloat(Id(name)); }
  int GetInt(std::string_view name) const { return GetInt(Id(name)); }
  Color GetColor(std::string_view name) const { return GetColor(Id(name)); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Id(name)); }
  Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Id(name)); }
  Ref<Texture> GetTexture(std::string_view name) const { return GetTexture(Id(name)); }
  Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Id(name)); }
  Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Id(name)); }

  /// Forgets one value, or all. The memory is kept for the next use.
  void Remove(int id);
  void Clear();
  PROPERTY bool isEmpty() const { return m_vectors.empty() && m_arrays.empty() && m_textures.empty(); }

  /// What was set under `id`: one vector, the four columns of a matrix, an array, or nothing.
  NATIVE std::span<const Vector4> FindNumbers(int id) const;
  /// Null when none was set, or it is destroyed.
  NATIVE Texture* FindTexture(int id) const;

 protected:
  /// What the getters fall back to.
  virtual const PropertySheet* Defaults() const { return nullptr; }

 private:
  template <class Value>
  struct Entry {
    int id;
    Value value;
  };

  static int Id(std::string_view name);
  std::span<const Vector4> NumbersOrDefault(int id) const;
  Vector4 ScaleOffset(int textureId) const;
  void SetArray(int id, std::span<const Vector4> values);

  std::vector<Entry<Vector4>> m_vectors;
  std::vector<Entry<std::vector<Vector4>>> m_arrays;
  std::vector<Entry<Ref<Texture>>> m_textures;
};

/// Values that override a material's for one renderer or one draw. Whoever is given a block copies it.
class MaterialPropertyBlock : public Object, public PropertySheet {};

}  // namespace Engine
