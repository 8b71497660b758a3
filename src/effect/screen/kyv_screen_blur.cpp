/*
 * Shrinks the camera's image into a temporary texture, blurs it there in rounds of two passes and
 * stretches the result onto the destination. Support and material are checked again for each
 * image, and a failed check copies the image through unblurred. Between passes just one temporary
 * texture is held, since each pass gives back the one it read.
 */
#include "effect/screen/kyv_screen_blur.h"

#include <algorithm>
#include <bit>

#include "engine/platform/graphics_device.h"
#include "engine/render/camera/camera.h"
#include "engine/render/material/material.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"

using Engine::Graphics;
using Engine::RenderTexture;
using Engine::RenderTextureFormat;

namespace {

/// The down-sampling shift, kept where each side of the image stays at least a pixel.
int ClampedShift(int shift, int width, int height) {
  // At least 1, so that an empty image gives a largest shift of 0 and not -1, which would hand
  // std::clamp a reversed range. For a 10 by 8 image, bit_width(8) is 4 and the largest shift 3: a
  // shift of 4 becomes 3, and both sides end at 1 pixel.
  const int smallest = std::max(std::min(width, height), 1);
  const int largest = std::bit_width(static_cast<unsigned>(smallest)) - 1;
  return std::clamp(shift, 0, largest);
}

}  // namespace

Ref<KyvScreenBlur> KyvScreenBlur::AddBlurToCamera(const Ref<Engine::Camera>& camera) {
  return camera->node().GetOrAddComponent<KyvScreenBlur>();
}

void KyvScreenBlur::RemoveBlur(const Ref<Engine::Camera>& camera) {
  if (const Ref<KyvScreenBlur> blur = camera->node().GetComponent<KyvScreenBlur>()) blur->Destroy();
}

void KyvScreenBlur::OnCreate() {
  if (!fastBlurShader) fastBlurShader = Engine::Shader::Find(ShaderName);
}

bool KyvScreenBlur::CheckSupport(bool needDepth) {
  m_isSupported = true;
  m_supportHDRTextures = RenderTexture::IsSupported(RenderTextureFormat::ARGBHalf);
  m_supportDX11 = Graphics::shaderLevel() >= 50 && Engine::GraphicsDevice::supportsComputeShaders();
  if (!Graphics::supportsImageEffects() || (needDepth && !RenderTexture::IsSupported(RenderTextureFormat::Depth))) {
    NotSupported();
    return false;
  }
  if (needDepth) {
    if (const Ref<Engine::Camera> camera = node().GetComponent<Engine::Camera>()) {
      if (camera->depthTextureMode() == Engine::DepthTextureMode::None) {
        camera->set_depthTextureMode(Engine::DepthTextureMode::Depth);
      }
    }
  }
  return true;
}

bool KyvScreenBlur::CheckResources() {
  // Goes first because it sets m_isSupported back to true; run after the shader check, it would
  // wipe out that check's failure.
  CheckSupport(false);
  fastBlurMaterial = CheckShaderAndCreateMaterial(fastBlurShader, fastBlurMaterial);
  return m_isSupported;
}

void KyvScreenBlur::NotSupported() {
  Kyv_ImageEffect::NotSupported();
  m_isSupported = false;
}

void KyvScreenBlur::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  if (!fastBlurShader || !CheckResources() || !fastBlurMaterial) return Graphics::Blit(source, destination);

  const int shift = ClampedShift(DownSampleNum, source->width(), source->height());
  const float scale = 1.f / static_cast<float>(1 << shift);
  fastBlurMaterial->SetFloat("_DownSampleValue", scale * BlurSpreadSize);
  source->set_filterMode(Engine::FilterMode::Bilinear);

  Ref<RenderTexture> current =
      RenderTexture::GetTemporary(source->width() >> shift, source->height() >> shift, 0, source->format());
  current->set_filterMode(Engine::FilterMode::Bilinear);
  current->set_name("ScreenBlurRender");
  Graphics::Blit(source, current, fastBlurMaterial, 0);
  // Each round raises the value by one: with the defaults and no clamping, scale is 1/16, so the
  // rounds use 0.1875 and 1.1875.
  for (int i = 0; i < BlurIterations; ++i) {
    fastBlurMaterial->SetFloat("_DownSampleValue", scale * BlurSpreadSize + static_cast<float>(i));
    current = BlurPass(current, 1, "ScreenBlurTempBuffer");
    current = BlurPass(current, 2, "ScreenBlurTempBuffer2");
  }
  Graphics::Blit(current, destination);
  RenderTexture::ReleaseTemporary(current);
}

Ref<RenderTexture> KyvScreenBlur::BlurPass(const Ref<RenderTexture>& from, int pass, const char* name) {
  const Ref<RenderTexture> to = RenderTexture::GetTemporary(from->width(), from->height(), 0, from->format());
  to->set_filterMode(Engine::FilterMode::Bilinear);
  to->set_name(name);
  Graphics::Blit(from, to, fastBlurMaterial, pass);
  // Only after the draw has read it. The caller must go on with the returned texture and release
  // that in turn.
  RenderTexture::ReleaseTemporary(from);
  return to;
}
