#pragma once

#include <string>
#include <vector>

#include "engine/render/material/property_sheet.h"
#include "engine/render/material/shader.h"
#include "engine/render/texture/texture.h"

namespace Engine {

/// A shader with values for it. A declared number that was never set reads as the shader's default. Without a usable
/// shader it draws magenta. It may be made and filled on any one thread.
class Material : public Asset, public PropertySheet {
 public:
  explicit Material(const Ref<Shader>& shader);
  /// A copy, name included.
  explicit Material(const Ref<Material>& source);

  /// The plain white material of a renderer that was given none.
  PROPERTY static Ref<Material> defaultMaterial();

  /// Changing the shader keeps every value.
  PROPERTY const Ref<Shader>& shader() const { return m_shader; }
  void set_shader(const Ref<Shader>& value) { m_shader = value; }
  /// All but the shader and the name.
  void CopyPropertiesFromMaterial(const Material& source);

  /// Whether the shader declares it.
  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

  /// "_Color" and "_MainTex".
  PROPERTY Color color() const;
  void set_color(const Color& value);
  PROPERTY Ref<Texture> mainTexture() const;
  void set_mainTexture(const Ref<Texture>& value);
  PROPERTY Vector2 mainTextureScale() const;
  void set_mainTextureScale(const Vector2& value);
  PROPERTY Vector2 mainTextureOffset() const;
  void set_mainTextureOffset(const Vector2& value);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return HasKeyword(Shader::PropertyToID(keyword)); }
  NATIVE bool HasKeyword(int id) const;

  /// The override, else the shader's tag, else empty. An empty value removes an override.
  std::string_view GetTag(std::string_view tag) const;
  void SetOverrideTag(std::string_view tag, std::string_view value);

  /// Setting -1 goes back to the shader's queue.
  PROPERTY int renderQueue() const;
  void set_renderQueue(int value);
  PROPERTY int passCount() const;

 protected:
  const PropertySheet* Defaults() const override;
  void Dismantle() override { Clear(); }

 private:
  const SubShader* Tier() const { return m_shader ? m_shader->ActiveTier() : nullptr; }

  Ref<Shader> m_shader;
  std::vector<int> m_keywords;
  std::vector<std::pair<std::string, std::string>> m_tags;
  int m_queue = -1;
};

}  // namespace Engine
