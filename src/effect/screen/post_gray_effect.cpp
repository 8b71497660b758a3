/*
 * Runs a timed fade between colour and grey over the camera's image. Applay stamps the start time,
 * and OnRenderImage works out the strength from the time passed, so nothing has to advance between
 * images. All instances draw with one shared material.
 */
#include "effect/screen/post_gray_effect.h"

#include "base/math/scalar.h"
#include "engine/render/camera/camera.h"
#include "engine/render/material/material.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace {

constexpr const char* kShaderName = "Hidden/PostGraysEffect";

/// How far a fade has gone, 0 to 1. A fade of no length is over at once, rather than dividing nothing by nothing.
float FadeProgress(float elapsed, float duration) {
  if (duration <= 0.f) return 1.f;
  return Engine::Math::Clamp01(elapsed / duration);
}

}  // namespace

Ref<Engine::Material>& PostGrayEffect::GrayMaterial() {
  static auto& material = *new Ref<Engine::Material>();
  return material;
}

Ref<PostGrayEffect> PostGrayEffect::Instance() {
  if (Ref<PostGrayEffect> known = s_Instance.Lock()) return known;
  const Ref<Engine::Camera> main = Engine::Camera::main();
  if (!main) return nullptr;
  const Ref<PostGrayEffect> effect = main->node().GetOrAddComponent<PostGrayEffect>();
  s_Instance = effect;
  return effect;
}

void PostGrayEffect::Applay(float fDelayTime, bool bGray) {
  m_fFadeTime = Engine::Time::time();
  m_fDelayTime = fDelayTime;
  m_bGray = bGray;
  Ref<Engine::Material>& material = GrayMaterial();
  if (!material) {
    // When the shader is not found the material stays empty, images pass unchanged, and the next
    // Applay looks again.
    if (const Ref<Engine::Shader> shader = Engine::Shader::Find(kShaderName)) material = New<Engine::Material>(shader);
  }
  set_enabled(true);
}

void PostGrayEffect::OnStart() {
  if (!Engine::Graphics::supportsImageEffects()) set_enabled(false);
}

void PostGrayEffect::OnDestroy() {
  // Clears the entry only when it is this one, so a newer instance stays known.
  if (s_Instance.Lock().get() == this) s_Instance = nullptr;
}

void PostGrayEffect::OnRenderImage(const Ref<Engine::RenderTexture>& source,
                                   const Ref<Engine::RenderTexture>& destination) {
  float k = FadeProgress(Engine::Time::time() - m_fFadeTime, m_fDelayTime);
  // A 2 second fade gives 0.25 after half a second towards grey, and 0.75 on the way back. At full
  // grey the effect stays on, as later images must be drawn grey too.
  if (!m_bGray) {
    k = 1.f - k;
    if (k <= 0.f) set_enabled(false);  // this image is still drawn
  }
  m_strength = k;
  const Ref<Engine::Material>& material = GrayMaterial();
  if (!material) return Engine::Graphics::Blit(source, destination);
  material->SetFloat("_Strength", k);
  Engine::Graphics::Blit(source, destination, material);
}
