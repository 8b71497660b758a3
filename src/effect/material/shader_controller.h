#pragma once

#include <string_view>

#include "base/ref.h"

namespace Engine {
class Node;
}

/// Scrolls a texture on a child of an effect, to the offset (0, `value`). Whatever is missing is ignored.
class ShaderController {
 public:
  /// On the child's mesh renderer.
  static void SetEffectValue(const Ref<Engine::Node>& effect, std::string_view childName,
                             std::string_view shaderParamName, float value);
  /// On its renderer of any kind.
  static void SetParticleSystemValue(const Ref<Engine::Node>& effect, std::string_view childName,
                                     std::string_view shaderParamName, float value);
};
