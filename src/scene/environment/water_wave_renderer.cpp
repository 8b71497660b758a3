/*
 * Simulates ripples on a square of water that travels with the trailer. At timed steps from
 * OnLateUpdate, a camera looking down draws the trailer's layer into trailmap; the old waves are
 * then shifted by the distance moved, and a wave step adds the new disturbance and writes wavemap.
 * The water material receives that map with the square's position in the world. OnStart has to
 * find a TideProjectedGrid on the same node and make both maps before a step can run, and prevPos
 * carries the trailer's position from one step to the next.
 */
#include "scene/environment/water_wave_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/render/material/shader.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "scene/environment/material_kit_render.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/tide_projected_grid.h"
#include "scene/environment/tide_reflection.h"

using namespace Engine;

namespace {

constexpr std::string_view kTrailCameraName = "FOTrailCamera";
constexpr std::string_view kCopyName = "WaterWaveRenderer rt";
constexpr Color kClear(0.f, 0.f, 0.f, 0.f);

// A render texture object can exist without its GPU memory, so both are checked.
bool IsUsable(const Ref<RenderTexture>& texture) { return texture && texture->IsCreated(); }

Ref<RenderTexture> MakeMap(std::string_view name, RenderTextureFormat format, TextureWrapMode wrap, bool mipmaps) {
  const int size = WaterWaveRenderer::kMapSize;
  const auto map = New<RenderTexture>(size, size, 0, format);
  map->set_name(name);
  map->set_filterMode(FilterMode::Bilinear);
  map->set_wrapMode(wrap);
  map->set_useMipMap(mipmaps);
  map->Create();
  // New contents are undefined, so the map is cleared before anything reads it. It stays the
  // active target afterwards; MakeMaps resets that once both maps are done.
  map->DiscardContents();
  RenderTexture::set_active(map);
  Graphics::Clear(true, true, kClear);
  return map;
}

}  // namespace

// The shared part.

void WaveRenderer::PhysicsUpdate() { Log::Warning("PhysicsUpdate NO Impl"); }

void WaveRenderer::OnLateUpdate() {
  // A step uses passes 0 and 1, so a material with fewer than two passes switches the component
  // off.
  if (matWave && matWave->passCount() <= 1) return set_enabled(false);
  // At most one step runs a frame, and the clock restarts from the present, so a long frame slows
  // the waves down instead of being caught up with several steps.
  if (Time::time() - time <= kStepTime) return;
  PhysicsUpdate();
  time = Time::time();
}

// Ripples on the water.

bool WaterWaveRenderer::IsRunning() {
  const Ref<WaterWaveRenderer> ripples = instance.Lock();
  return ripples && ripples->trailer && ripples->isActiveAndEnabled();
}

void WaterWaveRenderer::OnCreate() { instance = this; }

void WaterWaveRenderer::OnEnable() {
  // Set again here, so with several of these components the one enabled last is the one that
  // IsRunning asks.
  instance = this;
  useRenderType = shaderWriter && shaderWriter->name().find("Opaque") != std::string::npos;
}

void WaterWaveRenderer::OnStart() {
  if (!RenderCore::MaterialKitRenderBackEnd::supportSM3() ||
      TOcean::TideReflection::clearQuality == TOcean::TideClearQuality::low)
    return set_enabled(false);
  if (!matWave && shader) matWave = New<Material>(shader);
  // Looked up also when the scene names the water material: the step needs the surface.
  pg = node().GetComponent<TOcean::TideProjectedGrid>();
  const Ref<TOcean::TideProjectedGrid> surface = pg.Lock();
  if (!surface) return set_enabled(false);
  // A material given by the scene wins; otherwise the ripples go to the one on the surface beside
  // this component.
  if (!matWater) matWater = surface->oceanMaterial;
  useRenderType = shaderWriter && shaderWriter->name().find("Opaque") != std::string::npos;
  if (!trailCamera.Lock()) FindTrailCamera();
  MakeMaps();
  // Starting from the present position keeps the first step from shifting the map by a jump.
  if (trailer) prevPos = trailer->position();
}

void WaterWaveRenderer::FindTrailCamera() {
  Ref<Node> node = Node::Find(kTrailCameraName);
  if (!node) {
    node = New<Node>(std::string(kTrailCameraName));
    // It waits beside the back-end's camera unless this renderer has a parent to keep it under.
    const Ref<Camera> main = Camera::main();
    if (main && main->node().GetComponent<RenderCore::MaterialKitRender>()) node->SetParent(&main->node());
  }
  Ref<Camera> camera = node->GetComponent<Camera>();
  if (!camera) camera = node->AddComponent<Camera>();
  camera->set_backgroundColor(Color(0.f, 0.f, 0.f, 1.f));
  camera->set_clearFlags(CameraClearFlags::SolidColor);
  camera->set_renderingPath(RenderingPath::Forward);
  camera->set_allowHDR(false);
  camera->set_allowMSAA(false);
  // The camera sees no layer and stays disabled until RenderTrail gives it the trailer's layer for
  // one render.
  camera->set_cullingMask(0);
  camera->set_enabled(false);
  if (const Ref<Node> parent = this->node().parent()) node->SetParent(parent);
  trailCamera = camera;
}

void WaterWaveRenderer::MakeMaps() {
  if (!IsUsable(wavemap))
    wavemap = MakeMap("WaterWaveRenderer", RenderTextureFormat::ARGBHalf, TextureWrapMode::Repeat, false);
  if (!IsUsable(trailmap))
    trailmap = MakeMap("WaterWaveRenderer trailmap", RenderTextureFormat::RHalf, TextureWrapMode::Clamp, true);
  RenderTexture::set_active(nullptr);
}

void WaterWaveRenderer::OnDisable() { ForceClear(); }

void WaterWaveRenderer::OnDestroy() {
  // The map is unbound first so that the active target is not a destroyed texture.
  if (RenderTexture::active() == wavemap) RenderTexture::set_active(nullptr);
  for (Ref<RenderTexture>* map : {&wavemap, &trailmap}) {
    if (*map) std::exchange(*map, nullptr)->DestroyNow();
  }
  if (matWave) std::exchange(matWave, nullptr)->DestroyNow();
}

void WaterWaveRenderer::ForceClear() {
  // Does nothing before the maps are made. The water material keeps wavemap bound after a step, so
  // clearing it removes ripples that would otherwise stand still. The active target is put back,
  // as this can run between other rendering.
  if (!wavemap) return;
  const Ref<RenderTexture> active = RenderTexture::active();
  RenderTexture::set_active(wavemap);
  Graphics::Clear(true, true, kClear);
  RenderTexture::set_active(active);
}

void WaterWaveRenderer::ComputeBlit(const Ref<RenderTexture>& dest, const Ref<Material>& material, int pass) {
  RenderTexture::set_active(dest);
  // The target stays active on return, which PhysicsUpdate undoes. A missing material or pass
  // leaves the target cleared to zero.
  Graphics::Clear(true, true, kClear);
  if (material && pass < material->passCount())
    Graphics::DrawQuad(*material, pass, Rect(0.f, 0.f, 1.f, 1.f), Rect(0.f, 0.f, 1.f, 1.f));
}

void WaterWaveRenderer::Blit(const Ref<Texture>& src, const Ref<RenderTexture>& dst, const Ref<Material>& material) {
  if (!dst) return;
  dst->DiscardContents();
  Graphics::Blit(src, dst, material);
}

void WaterWaveRenderer::Blit(const Ref<Texture>& src, const Ref<RenderTexture>& dst, const Ref<Material>& material,
                             int pass) {
  if (!dst) return;
  // The old contents are given up before the copy, so `src` must not be the same texture as `dst`.
  dst->DiscardContents();
  Graphics::Blit(src, dst, material, material ? pass : -1);
}

Vector4 WaterWaveRenderer::WaveParameters(int n, float worldSize) const {
  const float d = worldSize / static_cast<float>(n);
  // Keeps the explicit wave step stable: above this limit the heights would grow without bound.
  // The lowered value is written back and stays lowered for later calls.
  c = std::clamp(c, 0.f, d * std::sqrt(mu * t + 2.f) / (2.f * t));
  const float cd = c * c / (d * d);
  // With no speed nothing limits the step; the division gives infinity, as it should.
  const float stepLimit = 0.99f * (mu + std::sqrt(mu * mu + 32.f * cd)) / (8.f * cd);
  const float step = std::clamp(t, 0.f, stepLimit);
  const float o = 1.f / (mu * step + 2.f);
  const float k = cd * step * step;
  // The factors for the shader after the texel size. The second, the third and four times the last
  // add up to 1, so a level surface keeps its height. With mu = 0, a cell of 0.1, c = 1 and a step
  // of 0.05, k is 0.25 and they are 1, -1 and 0.25.
  return {1.f / static_cast<float>(n), (4.f - 8.f * k) * o, (mu * step - 2.f) * o, 2.f * k * o};
}

float WaterWaveRenderer::Injection(float movedSquared) {
  const float now = Time::time();
  if (pluseTime >= now) return 0.f;
  // After a movement, nothing is added until intervalTimeMax has passed. Without one, the next
  // step may add again, with stopWhenStay as the least amount. Since this sets the clock, it
  // should be called once a step.
  pluseTime = movedSquared > 0.f ? now + intervalTimeMax : now;
  // The divisor is never below kStepTime, so a very short frame can't blow the strength up. With
  // an intensity of 1, a squared distance of 0.01 and a divisor of 0.05 the result is 0.2.
  return std::clamp(intensity * std::max(movedSquared, stopWhenStay) / std::max(Time::smoothDeltaTime(), kStepTime),
                    0.f, 1.f);
}

void WaterWaveRenderer::RenderTrail(const Camera& main, float half) {
  const Ref<Camera> camera = trailCamera.Lock();
  if (!camera) return;
  camera->set_enabled(true);
  camera->set_orthographic(true);
  camera->set_orthographicSize(half);
  camera->set_aspect(1.f);
  const Vector3 at = trailer->position();
  camera->node().set_rotation(Quaternion::Euler(90.f, 0.f, 0.f));
  // The view is a square of side 2 * half centred on the trailer and reaches as far below it as
  // above. For half = 10 and a trailer at height 3, the camera is at 13 and its far plane at -7.
  camera->node().set_position({at.x, at.y + half, at.z});
  camera->set_nearClipPlane(main.nearClipPlane());
  camera->set_farClipPlane(2.f * half);
  camera->set_depthTextureMode(DepthTextureMode::None);
  camera->set_backgroundColor(Color(0.f, 0.f, 0.f, 1.f));
  camera->set_clearFlags(CameraClearFlags::SolidColor);
  camera->set_cullingMask(Layers::MaskOf(trailer->layer()));
  camera->set_renderingPath(RenderingPath::Forward);
  camera->set_allowHDR(false);
  camera->set_allowMSAA(false);
  camera->set_targetTexture(trailmap);
  // Only what lies under the surface presses the water; the map reaches beyond the water's edge. The surface is on
  // this node.
  Shader::SetGlobalFloat("_WaterLevel", node().position().y);
  {
    const RenderCore::MaterialKitRender::Bracket bracket(true, true, true);
    camera->RenderWithShader(shaderWriter, useRenderType ? "RenderType" : "WaterWrite");
  }
  camera->set_enabled(false);
}

void WaterWaveRenderer::PhysicsUpdate() {
  const Ref<Camera> main = Camera::main();
  // Without a trailer or an active main camera the ripples are wiped, not frozen.
  if (!trailer || !main || !main->node().activeInHierarchy()) return ForceClear();
  if (!IsUsable(wavemap) || !pg) return;
  const float w = worldsize;
  const float half = w / 2.f;
  // The trail has to be drawn before the wave step, which reads trailmap.
  RenderTrail(*main, half);

  const Ref<RenderTexture> copy =
      RenderTexture::GetTemporary(wavemap->width(), wavemap->height(), 0, wavemap->format());
  copy->set_name(kCopyName);
  copy->set_filterMode(FilterMode::Bilinear);
  copy->set_wrapMode(TextureWrapMode::Repeat);
  const Vector3 at = trailer->position();
  // A position at the origin is taken as not yet set, so that the first step shifts nothing.
  if (prevPos.sqrMagnitude() < 1e-10f) prevPos = at;
  const float dx = prevPos.x - at.x;
  const float dz = prevPos.z - at.z;
  if (matWave) {
    // The shift is a fraction of the map: for a width of 20, moving from x = 5 to x = 6 gives
    // -0.05. It keeps the waves in place in the world while the square moves on.
    matWave->SetVector("_WaveOffset", Vector4(dx / w, dz / w, 0.f, 0.f));
    matWave->SetTexture("_WaveTex", wavemap);
    // Pass 0 writes the shifted waves into the copy, and pass 1 reads them from there, because
    // wavemap can't be source and target at once.
    Blit(wavemap, copy, matWave, 0);
    matWave->SetTexture("_WaveTex", copy);
    const float d = w / static_cast<float>(wavemap->width());
    matWave->SetVector("_WaveParam", WaveParameters(wavemap->width(), w));
    matWave->SetTexture("_WaveTex_Make", trailmap);
    matWave->SetVector("_WaveMake", Vector4(Injection(dx * dx + dz * dz), height, 1.f / d, fade));
    matWave->SetFloat("_WaveDecay", decay);
    ComputeBlit(wavemap, matWave, 1);
  }
  RenderTexture::ReleaseTemporary(copy);
  // ComputeBlit left wavemap as the active target; it is released before the water samples it.
  RenderTexture::set_active(nullptr);
  if (matWater) {
    matWater->SetTexture("_WaveTex", wavemap);
    // The square's lower corner and the inverse of its width, which turn a world position into a
    // map coordinate. With the trailer at x = 6 and a width of 20 the corner is -4, so x = 6 falls
    // on (6 + 4) / 20 = 0.5, the middle.
    matWater->SetVector("_WaveCoord", Vector4(at.x - half, at.z - half, 1.f / w, 1.f / w));
  }
  prevPos = at;
}
