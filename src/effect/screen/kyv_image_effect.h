#pragma once

#include "engine/render/camera/render_hooks.h"

namespace Engine {
class Material;
class Shader;
}  // namespace Engine

/// What the camera filters of the effect scripts share: a material made from their shader once the device can run it.
/// A filter that cannot run switches itself off, and its camera's image passes unchanged.
class Kyv_ImageEffect : public Engine::ImageEffect {
 public:
  /// `material` when it already uses the shader, else a new one on it. None, with a line in the log and the filter
  /// switched off, when the shader is missing or the device cannot run it.
  Ref<Engine::Material> CheckShaderAndCreateMaterial(const Ref<Engine::Shader>& shader,
                                                     const Ref<Engine::Material>& material);
  /// Switches the filter off.
  virtual void NotSupported();

 protected:
  /// The name that the log lines give.
  std::string EffectName() const;
};
