/*
 * Maps three looks onto shader keywords of a material. The setters go through `Switch` and the
 * queries through `IsOn`; the keywords on the material are the whole state, so nothing needs to be
 * kept in step here.
 */
#include "effect/body/character_shader_utility.h"

#include "engine/render/material/material.h"

using Engine::Material;

namespace CharacterShader {
namespace {

// Switching off touches only the named keyword. If grow has replaced dissolve, a late call to
// switch dissolve off leaves grow on.
void Switch(const Ref<Material>& material, std::string_view keyword, bool enable) {
  if (!material) return;
  if (!enable) return material->DisableKeyword(keyword);
  // All three are cleared without asking which is on. This has to come before `EnableKeyword`, or
  // it would clear the new look too.
  material->DisableKeyword(CharacterShaderUtility::Kyv_CHARACTER_DISSOLVE);
  material->DisableKeyword(CharacterShaderUtility::Kyv_CHARACTER_GROW);
  material->DisableKeyword(CharacterShaderUtility::Kyv_CHARACTER_COVER);
  material->EnableKeyword(keyword);
}

bool IsOn(const Ref<Material>& material, std::string_view keyword) {
  return material && material->IsKeywordEnabled(keyword);
}

}  // namespace

void CharacterShaderUtility::SetDissEnable(const Ref<Material>& material, bool enable) {
  Switch(material, Kyv_CHARACTER_DISSOLVE, enable);
}
void CharacterShaderUtility::SetGrowEnable(const Ref<Material>& material, bool enable) {
  Switch(material, Kyv_CHARACTER_GROW, enable);
}
void CharacterShaderUtility::SetCoverEnable(const Ref<Material>& material, bool enable) {
  Switch(material, Kyv_CHARACTER_COVER, enable);
}

bool CharacterShaderUtility::isDissEnable(const Ref<Material>& material) {
  return IsOn(material, Kyv_CHARACTER_DISSOLVE);
}
bool CharacterShaderUtility::isGrowEnable(const Ref<Material>& material) { return IsOn(material, Kyv_CHARACTER_GROW); }
bool CharacterShaderUtility::isCoverEnable(const Ref<Material>& material) {
  return IsOn(material, Kyv_CHARACTER_COVER);
}

}  // namespace CharacterShader
