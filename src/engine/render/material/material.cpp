/*
 * Keeps a material's own numbers, textures, keyword ids, tag overrides and queue, and turns to the
 * shader for what it does not hold. The getters of the sheet reach the shader's default numbers
 * through Defaults. Tags, queue and pass count come from the shader's active tier, which is looked
 * up on each call, so a change of shader or LOD limit shows in the next answer.
 */
#include "engine/render/material/material.h"

#include <algorithm>
#include <mutex>

#include "engine/render/internal/property_names.h"
#include "engine/render/internal/shader_definition.h"

namespace Engine {

using PropertyNames::kColor;
using PropertyNames::kMainTexture;

Material::Material(const Ref<Shader>& shader) : m_shader(shader) {
  // A null shader is accepted; the material then gets no name here.
  if (shader) set_name(shader->name());
}

Material::Material(const Ref<Material>& source) : m_shader(source->m_shader) {
  set_name(source->name());
  CopyPropertiesFromMaterial(*source);
}

Ref<Material> Material::defaultMaterial() {
  static std::mutex mutex;
  static auto& material = *new Ref<Material>;
  // The lock covers both the test and the making, so two threads cannot each make a default. The
  // reference tests false again once its material is destroyed, and a new one is made.
  const std::lock_guard lock(mutex);
  if (!material) {
    material = New<Material>(Shader::Find("Standard"));
    material->set_name("Default");
  }
  return material;
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  // Assigns the sheet part alone, which leaves the name as it was. Values that the source lacks
  // are dropped, not merged.
  PropertySheet::operator=(source);
  m_keywords = source.m_keywords;
  m_tags = source.m_tags;
  m_queue = source.m_queue;
}

bool Material::HasProperty(int id) const { return m_shader && m_shader->definition().Declares(id); }

Color Material::color() const { return GetColor(kColor); }
void Material::set_color(const Color& value) { SetColor(kColor, value); }
Ref<Texture> Material::mainTexture() const { return GetTexture(kMainTexture); }
void Material::set_mainTexture(const Ref<Texture>& value) { SetTexture(kMainTexture, value); }
Vector2 Material::mainTextureScale() const { return GetTextureScale(kMainTexture); }
void Material::set_mainTextureScale(const Vector2& value) { SetTextureScale(kMainTexture, value); }
Vector2 Material::mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
void Material::set_mainTextureOffset(const Vector2& value) { SetTextureOffset(kMainTexture, value); }

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) m_keywords.push_back(Shader::PropertyToID(keyword));
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(m_keywords, Shader::PropertyToID(keyword)); }

bool Material::HasKeyword(int id) const { return std::ranges::count(m_keywords, id) > 0; }

std::string_view Material::GetTag(std::string_view tag) const {
  for (const auto& [name, value] : m_tags) {
    // The view points into the stored override, so it holds only until that override is replaced
    // or removed.
    if (name == tag) return value;
  }
  const SubShader* tier = Tier();
  if (!tier) return {};
  const auto entry = tier->tags.find(tag);
  return entry == tier->tags.end() ? std::string_view() : entry->second;
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
  std::pair<std::string, std::string> entry(tag, value);  // copied first: `value` may be what `GetTag` gave
  // Removing the old entry first keeps one entry per tag, and is all that an empty value needs.
  std::erase_if(m_tags, [&](const auto& old) { return old.first == entry.first; });
  if (!entry.second.empty()) m_tags.push_back(std::move(entry));
}

int Material::renderQueue() const {
  // 0 counts as an override; only -1 means that none is set.
  if (m_queue >= 0) return m_queue;
  const SubShader* tier = Tier();
  return tier ? tier->queue : RenderQueue::Geometry;
}

// Any value below -1 becomes -1, so -5 also goes back to the shader's queue.
void Material::set_renderQueue(int value) { m_queue = std::clamp(value, -1, RenderQueue::Last); }

int Material::passCount() const {
  const SubShader* tier = Tier();
  return tier ? static_cast<int>(tier->passes.size()) : 0;
}

const PropertySheet* Material::Defaults() const { return m_shader ? &m_shader->definition().defaults : nullptr; }

}  // namespace Engine
