/*
 * Caches what the graphics device supports, fills a name-to-shader map shared by the program and
 * publishes the shader clock. Creating a back-end refreshes both answers and adds its shaders to
 * the map; destroying it takes its own entries out again. The queries, the lookup and the clock
 * are static and work without a back-end.
 */
#include "scene/environment/material_kit_render_back_end.h"

#include <algorithm>

#include "engine/render/pipeline/graphics.h"
#include "engine/scene/time.h"

namespace RenderCore {

using namespace Engine;

bool MaterialKitRenderBackEnd::supportSM3() {
  if (!instance.Lock() && !mSupportSM3) mSupportSM3 = DeviceDrawsWater();
  return mSupportSM3;
}

bool MaterialKitRenderBackEnd::supportDepth() {
  if (!instance.Lock() && !mSupportDepth) mSupportDepth = Graphics::capabilities().Supports(RenderTextureFormat::Depth);
  return mSupportDepth;
}

bool MaterialKitRenderBackEnd::DeviceDrawsWater() {
  const DeviceCapabilities& device = Graphics::capabilities();
  using enum RenderTextureFormat;
  const bool formats =
      std::ranges::all_of(std::initializer_list<RenderTextureFormat>{Depth, RHalf, ARGBHalf, ARGBFloat, RGB111110Float},
                          [&](RenderTextureFormat format) { return device.Supports(format); });
  return formats && device.deviceType != GraphicsDeviceType::OpenGLES2;
}

void MaterialKitRenderBackEnd::StaticUpdate() {
  if (frame == Time::frameCount()) return;
  frame = Time::frameCount();
  gTime += std::min(Time::smoothDeltaTime(), 1.f);
  const double t = gTime;
  // At t = 40 the vector is (-2, 36, 76, 116). The sum is kept in double and narrowed only here,
  // so small frame steps still count after a long run.
  Shader::SetGlobalVector("_GlobalTime", Vector4(static_cast<float>(t / 20 - 4), static_cast<float>(t - 4),
                                                 static_cast<float>(2 * t - 4), static_cast<float>(3 * t - 4)));
}

Ref<Shader> MaterialKitRenderBackEnd::ShaderFind(std::string_view name) {
  const auto found = shaders().find(name);
  return found != shaders().end() && found->second ? found->second : Shader::Find(name);
}

std::map<std::string, Ref<Shader>, std::less<>>& MaterialKitRenderBackEnd::shaders() {
  // Allocated once and not freed, so the map stays usable while other static objects are destroyed
  // at exit.
  static auto& registry = *new std::map<std::string, Ref<Shader>, std::less<>>;
  return registry;
}

void MaterialKitRenderBackEnd::OnCreate() {
  instance = this;
  const DeviceCapabilities& device = Graphics::capabilities();
  mSupportDepth = device.Supports(RenderTextureFormat::Depth);
  mSupportSM3 = DeviceDrawsWater();
  for (const Ref<Shader>& shader : m_shaders) {
    if (shader) shaders()[shader->name()] = shader;
  }
}

void MaterialKitRenderBackEnd::OnDestroy() {
  for (const Ref<Shader>& shader : m_shaders) {
    const auto found = shader ? shaders().find(shader->name()) : shaders().end();
    // A later back-end may have put another shader under the same name, and that entry has to
    // stay.
    if (found != shaders().end() && found->second == shader) shaders().erase(found);
  }
}

}  // namespace RenderCore
