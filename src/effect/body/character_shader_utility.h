#pragma once

#include <string_view>

#include "base/ref.h"

namespace Engine {
class Material;
}

namespace CharacterShader {

/// The three looks of the character shaders. Switching one on switches the other two off. An absent material has none,
/// and is left alone.
class CharacterShaderUtility {
 public:
  static constexpr std::string_view MonsterShaderName = "KyvShader/Character/Monster";
  static constexpr std::string_view PlayerShaderName = "KyvShader/Character/Player";
  static constexpr std::string_view Kyv_CHARACTER_DISSOLVE = "Kyv_CHARACTER_DISSOLVE";
  static constexpr std::string_view Kyv_CHARACTER_GROW = "Kyv_CHARACTER_GROW";
  static constexpr std::string_view Kyv_CHARACTER_COVER = "Kyv_CHARACTER_COVER";

  static void SetDissEnable(const Ref<Engine::Material>& material, bool enable);
  static void SetGrowEnable(const Ref<Engine::Material>& material, bool enable);
  static void SetCoverEnable(const Ref<Engine::Material>& material, bool enable);
  static bool isDissEnable(const Ref<Engine::Material>& material);
  static bool isGrowEnable(const Ref<Engine::Material>& material);
  static bool isCoverEnable(const Ref<Engine::Material>& material);
};

}  // namespace CharacterShader

using CharacterShader::CharacterShaderUtility;
