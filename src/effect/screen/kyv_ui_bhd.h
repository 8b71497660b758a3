#pragma once

#include "effect/screen/kyv_image_effect.h"

/// Adjusts its camera's whole image in one pass, by a single strength `bhd`.
class Kyv_UIBHD final : public Kyv_ImageEffect {
 public:
  STORED float bhd = 1.1f;
  /// "KyvShader/UI/BHD" when not set.
  STORED Ref<Engine::Shader> m_Shader;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;

  /// Lives while the filter is on.
  Ref<Engine::Material> m_Material;
};
