#pragma once

#include "effect/screen/kyv_image_effect.h"

namespace Engine {
class Camera;
}

/// Blurs its camera's image: shrinks it, blurs it in rounds of two passes, and stretches it back.
class KyvScreenBlur final : public Kyv_ImageEffect {
 public:
  /// The blur on the camera's node, added when there is none.
  static Ref<KyvScreenBlur> AddBlurToCamera(const Ref<Engine::Camera>& camera);
  /// Destroys the blur on the camera's node, if there is one.
  static void RemoveBlur(const Ref<Engine::Camera>& camera);

  /// Whether the device can run image effects, and with `needDepth` depth textures too; asks the camera for depths
  /// then. Switches the blur off when not.
  bool CheckSupport(bool needDepth);
  /// The support check and the material; false when the blur cannot run.
  bool CheckResources();
  void NotSupported() override;

  /// The blur works at 1 / 2^DownSampleNum of the image's size, and never below one pixel a side.
  STORED int DownSampleNum = 4;
  STORED float BlurSpreadSize = 3.f;
  STORED int BlurIterations = 2;
  /// Looked up by `ShaderName` at creation when not set.
  STORED Ref<Engine::Shader> fastBlurShader;
  STORED std::string ShaderName = "KyvShader/Screen/Blur";

  PROPERTY bool isSupported() const { return m_isSupported; }
  PROPERTY bool supportHDRTextures() const { return m_supportHDRTextures; }
  PROPERTY bool supportDX11() const { return m_supportDX11; }

 private:
  void OnCreate() override;
  void OnRenderImage(const Ref<Engine::RenderTexture>& source, const Ref<Engine::RenderTexture>& destination) override;
  /// Draws `from` into a new temporary texture of the same size with one pass, and gives `from` back.
  Ref<Engine::RenderTexture> BlurPass(const Ref<Engine::RenderTexture>& from, int pass, const char* name);

  Ref<Engine::Material> fastBlurMaterial;
  bool m_isSupported = true;
  bool m_supportHDRTextures = true;
  bool m_supportDX11 = false;
};
