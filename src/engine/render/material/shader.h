#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/material/property_sheet.h"
#include "engine/scene/asset.h"

namespace Engine {

struct ShaderDefinition;
struct SubShader;

/// A named recipe for drawing: properties, tags and passes. docs/shaders.md gives the file format.
class Shader : public Asset {
 public:
  /// The text of a file that a shader refers to, by the name it uses; nothing when there is no such file.
  using FileReader = std::function<std::optional<std::string>(const std::string& name)>;

  /// A shader made by `Parse` that is still alive, else a built-in one, else none. Safe on any thread.
  static Ref<Shader> Find(std::string_view name);
  /// Reads a `.shader` text. Files that `readFile` lacks are looked for among the built-in ones. Safe on any thread;
  /// throws `FormatError`.
  NATIVE static Ref<Shader> Parse(std::string_view json, const FileReader& readFile);
  NATIVE Shader(std::string_view name, std::shared_ptr<const ShaderDefinition> definition);

  /// Never 0 or -1, and the same for the whole run.
  static int PropertyToID(std::string_view name);

  /// Whether one of its tiers is allowed, and compiles on this device.
  PROPERTY bool isSupported() const;
  /// Tiers above either limit are skipped. A shader's own limit of -1 leaves it to the global one.
  PROPERTY int maximumLOD() const { return m_maximumLod; }
  void set_maximumLOD(int value) { m_maximumLod = value; }
  PROPERTY static int globalMaximumLOD();
  static void set_globalMaximumLOD(int value);

  /// Global keywords add to those of every material.
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  /// Values for every material that does not hold the name itself. They outlive scenes.
  NATIVE static PropertySheet& globals();
  static void SetGlobalFloat(int id, float value) { globals().SetFloat(id, value); }
  static void SetGlobalInt(int id, int value) { globals().SetInt(id, value); }
  static void SetGlobalColor(int id, const Color& value) { globals().SetColor(id, value); }
  static void SetGlobalVector(int id, const Vector4& value) { globals().SetVector(id, value); }
  static void SetGlobalMatrix(int id, const Matrix4x4& value) { globals().SetMatrix(id, value); }
  static void SetGlobalTexture(int id, const Ref<Texture>& value) { globals().SetTexture(id, value); }
  static void SetGlobalFloat(std::string_view name, float value) { globals().SetFloat(name, value); }
  static void SetGlobalInt(std::string_view name, int value) { globals().SetInt(name, value); }
  static void SetGlobalColor(std::string_view name, const Color& value) { globals().SetColor(name, value); }
  static void SetGlobalVector(std::string_view name, const Vector4& value) { globals().SetVector(name, value); }
  static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value) { globals().SetMatrix(name, value); }
  static void SetGlobalTexture(std::string_view name, const Ref<Texture>& value) { globals().SetTexture(name, value); }
  static float GetGlobalFloat(std::string_view name) { return globals().GetFloat(name); }
  static Color GetGlobalColor(std::string_view name) { return globals().GetColor(name); }
  static Vector4 GetGlobalVector(std::string_view name) { return globals().GetVector(name); }
  static Matrix4x4 GetGlobalMatrix(std::string_view name) { return globals().GetMatrix(name); }
  static Ref<Texture> GetGlobalTexture(std::string_view name) { return globals().GetTexture(name); }

  // For the renderer.
  NATIVE const ShaderDefinition& definition() const { return *m_definition; }
  /// The first allowed tier, or null.
  NATIVE const SubShader* ActiveTier() const;
  /// The first allowed tier whose `tag` has this value, or null.
  NATIVE const SubShader* TierWithTag(std::string_view tag, std::string_view value) const;
  NATIVE static bool HasGlobalKeyword(int id);

 private:
  bool Allows(const SubShader& tier) const;

  std::shared_ptr<const ShaderDefinition> m_definition;
  int m_maximumLod = -1;
};

}  // namespace Engine
