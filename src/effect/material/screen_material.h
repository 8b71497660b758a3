#pragma once

#include "engine/render/camera/render_hooks.h"

namespace Engine {
class Material;
}

/// Beside a camera: draws its image through a material for a time, and is off otherwise.
class ScreenMaterial final : public Engine::ImageEffect {
 public:
  void SetMaterial(const Ref<Engine::Material>& mat, float time);

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnRenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;

  Ref<Engine::Material> m_mtMatrial;
  float m_fPreTime = 0.f;
  float m_fRunTime = 0.f;
};
