#pragma once

#include "engine/render/camera/render_hooks.h"

namespace Engine {
class Material;
class Shader;
}  // namespace Engine

/// Fades the main camera's image to grey, or back to colour, over a time. One lives on the main camera.
class PostGrayEffect final : public Engine::ImageEffect {
 public:
  /// The one on the main camera, added when there is none; none without a main camera.
  PROPERTY static Ref<PostGrayEffect> Instance();

  /// Starts a fade of `fDelayTime` seconds from now, to grey or back, and switches the effect on. A fade of no length
  /// is over at once. A finished fade back to colour switches the effect off.
  void Applay(float fDelayTime, bool bGray);

  /// How grey the last image was drawn, 0 to 1.
  PROPERTY float strength() const { return m_strength; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnRenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;

  /// Shared by every instance, and kept for the whole run.
  static Ref<Engine::Material>& GrayMaterial();
  static inline Weak<PostGrayEffect> s_Instance;

  float m_fFadeTime = 0.f;
  float m_fDelayTime = 0.f;
  bool m_bGray = false;
  float m_strength = 0.f;
};
