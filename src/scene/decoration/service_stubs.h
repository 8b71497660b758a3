#pragma once

#include <string_view>

#include "base/ref.h"

namespace Engine {
class Renderer;
class Shader;
}  // namespace Engine

/// Where shaders are found by name when the render back-end does not know one.
class ShaderLibs {
 public:
  /// The engine's shader of that name, or none.
  static Ref<Engine::Shader> Find(std::string_view name);
};

class EffectUtils {
 public:
  /// No renderer is told apart as an effect: always false.
  static bool IsEffect(const Ref<Engine::Renderer>& renderer);
};

class QualitySettingMgr {
 public:
  /// The quality that every device starts with: 3.
  static int GetHardwareDefaultQuality();
};
