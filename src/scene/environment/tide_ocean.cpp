/*
 * Decides which ocean rules, keeps the surfaces registered with it and prepares their materials.
 * Surfaces join through AddPG; each update then switches them on or off with the rule and sets up
 * the main camera, and the late update hands each water material its wave map. Just before a
 * surface is drawn, OnWillRender refreshes its material and passes it to the reflection. The
 * materials made on creation and the static Blit helpers serve the simulation that the surfaces
 * run themselves.
 */
#include "scene/environment/tide_ocean.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/camera/camera.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/tide_projected_grid.h"
#include "scene/environment/tide_reflection.h"
#include "scene/environment/water_wave_renderer.h"

namespace TOcean {

using namespace Engine;
using RenderCore::MaterialKitRenderBackEnd;

namespace {

// Caps for the water shader's level, used by UpdateMaterial: with ripples running, and without the
// simulation on a device with or without depth textures.
constexpr int kWaterLevelOfDetail = 400;
constexpr int kDepthOnlyLevelOfDetail = 150;
constexpr int kPlainLevelOfDetail = 100;

}  // namespace

Ref<Camera> TideOcean::ActiveMainCamera() {
  const Ref<Camera> camera = Camera::main();
  return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

template <class F>
void TideOcean::ForEachGrid(F visit) const {
  for (size_t i = 0; i < projectedgrids.size(); ++i) {
    if (const Ref<TideProjectedGrid> grid = projectedgrids[i].Lock()) visit(grid);
  }
}

bool TideOcean::CheckInstance(bool force) {
  // Forcing takes the rule from an ocean that still holds it. That one finds out at its next
  // update, when it compares itself with the instance.
  if (!instance.Lock() || force) instance = this;
  if (!reflection.Lock()) reflection = node().GetComponent<TideReflection>();
  const bool rules = instance.Lock() == this;
  if (const Ref<TideReflection> mirror = reflection.Lock(); mirror && rules) mirror->set_enabled(true);
  return rules;
}

void TideOcean::OnCreate() {
  CheckInstance(true);
  const DeviceCapabilities& device = Graphics::capabilities();
  // The surfaces keep their wave data in ARGBHalf buffers, so the simulation needs that format as
  // well as depth.
  m_supportRT = MaterialKitRenderBackEnd::supportDepth() && device.Supports(RenderTextureFormat::ARGBHalf) &&
                device.deviceType != GraphicsDeviceType::OpenGLES2;
  matSpectrum_l = CreateMaterial(shaderPack.spectruml_l, "TideOcean/SpectrumFragment_L");
  matFourier_l = CreateMaterial(shaderPack.fourier_l, "TideOcean/Fourier_L");
  matIspectrum = CreateMaterial(shaderPack.ispectrum, "TideOcean/InitialSpectrum");
  matFade = CreateMaterial(shaderPack.fade, "TideOcean/Fade");
  matBlur = CreateMaterial(shaderPack.blur, "TideOcean/BlurEffectConeTap");
}

// The shader is taken by reference so that one found by name is stored in the pack. When both ways
// fail the material stays null, and the simulation steps check for that before they draw.
Ref<Material> TideOcean::CreateMaterial(Ref<Shader>& shader, std::string_view name) const {
  if (!shader) {
    Log::Warning(fmt::format("ShaderName: {}. Please restore the shader in the ocean's shader pack.", name));
    shader = MaterialKitRenderBackEnd::ShaderFind(name);
  }
  if (!shader) {
    Log::Error("TideOcean CreateMaterial Failed.");
    return nullptr;
  }
  const auto material = New<Material>(shader);
  material->set_name(name);
  return material;
}

void TideOcean::OnEnable() {
  CheckInstance(true);
  if (const Ref<RenderCore::MaterialKitRender> camera = render.Lock()) camera->set_enabled(true);
}

void TideOcean::OnStart() { CheckInstance(true); }

void TideOcean::OnUpdate() {
  const bool rules = instance.Lock() == this;
  // This has to come before the early return, so that an ocean that lost the rule switches its own
  // surfaces off.
  ForEachGrid([&](const Ref<TideProjectedGrid>& grid) { grid->set_enabled(rules); });
  if (!rules) return;
  const Ref<Camera> camera = TideOcean::ActiveMainCamera();
  if (!camera) return;
  Ref<RenderCore::MaterialKitRender> onCamera = camera->node().GetComponent<RenderCore::MaterialKitRender>();
  if (!onCamera) onCamera = camera->node().AddComponent<RenderCore::MaterialKitRender>();
  onCamera->set_enabled(true);
  // Remembered so that OnDisable can switch off the component on this camera, even if another
  // camera is the main one by then.
  render = onCamera;
  if (node().layer() != Layers::Water) node().set_layer(Layers::Water);
  RenderCore::CameraParam::depthMask = depthMask;
  const Ref<TideProjectedGrid> main = FindMainPGrid();
  mainPGrid = main;
  if (main && main->oceanMaterial) camera->set_depthTextureMode(DepthTextureMode::None);
}

void TideOcean::OnLateUpdate() {
  if (instance.Lock() != this || !TideOcean::ActiveMainCamera()) return;
  ForEachGrid([](const Ref<TideProjectedGrid>& grid) {
    if (!grid->oceanMaterial) return;
    // A patch 200 units wide gives 1 / (200 * 0.5) = 0.01.
    grid->oceanMaterial->SetFloat("_InvTideScale", 1.f / (grid->fftParam.worldfftSize * 0.5f));
    // Set again each frame, because rebuilding the buffers replaces the map with a new texture.
    grid->oceanMaterial->SetTexture("_Map0", grid->m_map0);
    if (const Ref<Renderer> renderer = grid->node().GetComponent<Renderer>())
      renderer->set_sharedMaterial(grid->oceanMaterial);
  });
}

void TideOcean::OnDisable() {
  if (const Ref<TideReflection> mirror = reflection.Lock()) mirror->set_enabled(false);
  if (const Ref<RenderCore::MaterialKitRender> camera = render.Lock()) camera->set_enabled(false);
  // Gives up only its own claim; an ocean that has taken over in the meantime stays the instance.
  if (instance.Lock() == this) instance = nullptr;
}

void TideOcean::OnDestroy() {
  // These materials were made here and are destroyed here, while the shaders belong to the pack
  // and are left alone.
  for (Ref<Material>* material : {&matSpectrum_l, &matFourier_l, &matIspectrum, &matFade, &matBlur}) {
    if (*material) std::exchange(*material, nullptr)->DestroyNow();
  }
  mainPGrid = nullptr;
  if (instance.Lock() == this) instance = nullptr;
}

void TideOcean::AddPG(const Ref<TideProjectedGrid>& grid) {
  // A null or already registered surface is ignored, so a surface that runs Init again is not
  // listed twice.
  if (!grid || std::ranges::any_of(projectedgrids, [&](const auto& entry) { return entry.Lock() == grid; })) return;
  UpdateMaterial(grid, grid->oceanMaterial);
  projectedgrids.emplace_back(grid);
}

void TideOcean::RemovePG(const Ref<TideProjectedGrid>& grid) {
  std::erase_if(projectedgrids, [&](const Weak<TideProjectedGrid>& entry) {
    const Ref<TideProjectedGrid> held = entry.Lock();
    // Entries whose surface is gone are dropped along with the one asked for.
    return !held || held == grid;
  });
}

Ref<TideProjectedGrid> TideOcean::FindMainPGrid() const {
  for (const Weak<TideProjectedGrid>& grid : projectedgrids) {
    if (const Ref<TideProjectedGrid> held = grid.Lock()) return held;
  }
  return nullptr;
}

Ref<TideProjectedGrid> TideOcean::ClosestPGrid(const Vector3& /*point*/) const { return FindMainPGrid(); }

Ref<TideProjectedGrid> TideOcean::ClosestPGrid(const Ref<Node>& /*node*/) const { return FindMainPGrid(); }

void TideOcean::UpdateMaterial(const Ref<TideProjectedGrid>& /*grid*/, const Ref<Material>& material) {
  if (!material) return;
  if (const Ref<Light> sun = envParam.sunLight) {
    // With this keyword the shader gets the sun's position, without it the direction of its light.
    if (material->IsKeywordEnabled("_PIXELFORCES_ON"))
      material->SetVector("_WorldLightPos", Vector4(sun->node().position(), 0.f));
    else
      material->SetVector("_WorldLightDir", Vector4(sun->node().forward(), 0.f));
    material->SetColor("_SpecularColor", sun->color());
  } else {
    // Without a sun the highlight turns black, and the light vector keeps what it last held.
    material->SetColor("_SpecularColor", Color(0.f, 0.f, 0.f, 1.f));
  }
  const Ref<Shader> shader = material->shader();
  if (!shader) return;
  if (!m_supportRT) {
    // The cap is set on the shader, so it reaches the other materials that share it too.
    return shader->set_maximumLOD(MaterialKitRenderBackEnd::supportDepth() ? kDepthOnlyLevelOfDetail
                                                                           : kPlainLevelOfDetail);
  }
  if (WaterWaveRenderer::IsRunning()) {
    shader->set_maximumLOD(kWaterLevelOfDetail);
    material->EnableKeyword("Wm5_WATERWAVE_ON");
  } else {
    // Without ripples the cap follows the program's global level, and the keyword goes off along
    // with it.
    shader->set_maximumLOD(Shader::globalMaximumLOD());
    material->DisableKeyword("Wm5_WATERWAVE_ON");
  }
}

void TideOcean::OnWillRender(const Ref<TideProjectedGrid>& grid, const Ref<Material>& material) {
  UpdateMaterial(grid, material);
  // The camera now rendering is passed on, which need not be the main one, and the height of the
  // surface's node serves as the water level.
  if (const Ref<TideReflection> mirror = reflection.Lock())
    mirror->WaterTileBeingRendered(Camera::current(), grid->node().position().y, material);
}

float TideOcean::UpdateCameraPlane(const Ref<TideProjectedGrid>& /*grid*/, float add) const {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return add;
  // With planes at 0.3 and 1000, an `add` of -50 gives 950, and one of -2000 gives 0.3 rather than
  // a negative distance.
  return std::max(camera->nearClipPlane(), camera->farClipPlane() + add);
}

void TideOcean::Blit(const Ref<Texture>& src, const Ref<RenderTexture>& dst, const Ref<Material>& material) {
  if (!dst) return;
  // The old pixels are given up before the draw, which spares tile-based GPUs from loading them; a
  // material that blends with `dst` can't count on them.
  dst->DiscardContents();
  Graphics::Blit(src, dst, material);
}

void TideOcean::Blit(const Ref<Texture>& src, const Ref<RenderTexture>& dst, const Ref<Material>& material, int pass) {
  if (!dst) return;
  if (!material) return Blit(src, dst, nullptr);
  // Checked before the discard, so a missing pass leaves `dst` with its contents.
  if (pass >= material->passCount()) return;
  dst->DiscardContents();
  Graphics::Blit(src, dst, material, pass);
}

void TideOcean::BlurTapCone(const Ref<Texture>& src, const Ref<RenderTexture>& dst, const Ref<Material>& material,
                            float spread) {
  if (!dst || !material || !src) return;
  // A spread of 0.4 puts the taps at 0.5 to each side. The added 0.1 keeps the four taps apart
  // when the spread is 0.
  const float s = spread + 0.1f;
  blurOffsets = {Vector2(-s, -s), Vector2(-s, s), Vector2(s, s), Vector2(s, -s)};
  dst->DiscardContents();
  Graphics::BlitMultiTap(src, dst, material, {blurOffsets.begin(), blurOffsets.end()});
}

}  // namespace TOcean
