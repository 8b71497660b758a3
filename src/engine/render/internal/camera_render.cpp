#include "engine/render/internal/camera_render.h"

#include "base/scope_exit.h"
#include "engine/platform/log.h"
#include "engine/render/camera/render_hooks.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/pipeline/command_buffer.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

/// Two mirrors that face each other, each making new cameras, would never end.
constexpr int kMaxNesting = 8;
/// How many renderers ahead of the one culled its node is fetched, and twice as many the renderer itself.
constexpr size_t kAhead = 4;
/// The sun's depth from its side, as the memory list shows it.
constexpr std::string_view kShadowMapName = "Shadow map";

Camera* g_current = nullptr;
int g_nesting = 0;

/// The sun's shadow map that the last render to the screen drew, with what it was drawn with, for the renders that
/// reuse it. It is held, not returned to the pool, until the next such render replaces or drops it, or until a whole
/// frame has passed without one.
struct KeptShadowMap {
  Ref<RenderTexture> map;
  Matrix4x4 matrix;
  Vector4 factors;
  int framesOld = 0;
};
KeptShadowMap g_keptShadowMap;

/// The next component of the camera's node that is a `T` and is on, from `index` on.
template <class T>
Ref<T> NextBeside(const Ref<Camera>& camera, size_t& index) {
  while (camera && index < camera->node().components().size()) {
    Ref<T> found = Cast<T>(camera->node().components()[index++]);
    if (found && found->isActiveAndEnabled()) return found;
  }
  return nullptr;
}

}  // namespace

void CameraRender::Run(Camera& camera, Replacement replacement) {
  if (camera.m_isRendering || g_nesting == kMaxNesting) {
    return Log::Error(fmt::format("The camera \"{}\" cannot render from inside its own render.", camera.node().name()));
  }
  const Ref<Camera> held(&camera);
  const ScopedValue rendering(camera.m_isRendering, true);
  const ScopedValue current(g_current, &camera);
  const ScopedValue nesting(g_nesting, g_nesting + 1);
  const ScopeExit restoreActive([active = RenderTexture::active()] { RenderTexture::set_active(active); });

  CallHooks(held, &CameraHook::OnPreCull);
  if (!held) return;
  RenderStats::CountCameraRender();
  CameraRender render(camera, std::move(replacement));
  if (!render.CullAndSubmit()) {
    render.CullSurvivors();
    render.TellSurvivors();
  }
  if (!held || !render.m_target) return;
  {
    const Log::Hold hold;
    render.Collect();
    render.Paint();
  }
  RenderTexture::set_active(render.TargetOrNone());
  CallHooks(held, &CameraHook::OnPostRender);
  render.ApplyImageEffects();
}

Camera* CameraRender::CurrentCamera() { return g_current; }

CameraRender::CameraRender(Camera& camera, Replacement replacement)
    : m_camera(&camera),
      m_drawsToScreen(!camera.targetTexture()),
      m_target(m_drawsToScreen ? &Graphics::screen() : camera.targetTexture().get()),
      m_viewport(camera.pixelRect()),
      m_view(&camera, camera.worldToCameraMatrix(), camera.projectionMatrix(), *m_draws),
      m_shadow(SunShadow::For(m_view)) {
  m_draws->replacement = std::move(replacement);
  // Reusing, the render has no casters of its own to gather.
  m_reusesShadowMap = m_shadow && camera.reusesShadowMap() && g_keptShadowMap.map;
  if (m_reusesShadowMap) m_shadow.reset();
}

void CameraRender::CallHooks(const Ref<Camera>& camera, void (CameraHook::*hook)()) {
  size_t index = 0;
  while (const Ref<CameraHook> component = NextBeside<CameraHook>(camera, index))
    Guarded([&] { (*component.*hook)(); });
}

template <class Keep>
bool CameraRender::Cull(Keep keep) {
  const std::vector<Renderer*>& renderers = Renderer::AllThatAreOn();
  for (size_t i = 0; i < renderers.size(); ++i) {
    // The walk waits mostly for each renderer and its node to come from memory: they are asked for a few ahead.
    if (i + 2 * kAhead < renderers.size()) __builtin_prefetch(renderers[i + 2 * kAhead]);
    if (i + kAhead < renderers.size()) __builtin_prefetch(&renderers[i + kAhead]->node());
    Renderer* const renderer = renderers[i];
    const int layer = renderer->node().layer();
    if (!m_view.Shows(layer)) continue;
    const Bounds bounds = renderer->bounds();
    if (!IsWithinLayerDistance(bounds, layer)) continue;

    const ShadowCastingMode mode = renderer->shadowCastingMode();
    const bool seen = mode != ShadowCastingMode::ShadowsOnly && m_view.frustum().Intersects(bounds);
    const bool casts = m_shadow && mode != ShadowCastingMode::Off && Layers::Contains(m_shadow->layerMask, layer) &&
                       m_shadow->volume.Intersects(bounds);
    if ((seen || casts) && !keep(*renderer, bounds, DrawList::Audience{seen, casts})) return false;
  }
  return true;
}

bool CameraRender::CullAndSubmit() {
  // Nothing that runs here may log to a receiver: a receiver could free what the draws point to.
  const Log::Hold hold;
  const bool submitted = Cull([&](Renderer& renderer, const Bounds& bounds, DrawList::Audience audience) {
    if (!renderer.m_isVisible || (audience.camera && renderer.MayHaveHooks())) return false;
    // It showed already, so this only notes that it was seen.
    renderer.SetVisible(true);
    m_draws->audience = audience;
    renderer.Submit(m_view, bounds);
    return true;
  });
  // The hooks that are to run may change or free what was submitted: it is all done again after them.
  if (!submitted) m_draws->ForgetDraws();
  return submitted;
}

void CameraRender::CullSurvivors() {
  Cull([&](Renderer& renderer, const Bounds& bounds, DrawList::Audience audience) {
    m_draws->survivors.emplace_back(&renderer, bounds, audience);
    return true;
  });
}

bool CameraRender::IsWithinLayerDistance(const Bounds& bounds, int layer) const {
  const float limit = m_camera->CullDistanceOf(layer);
  if (limit <= 0.f) return true;
  if (m_camera->layerCullSpherical()) return bounds.SqrDistance(m_view.position()) <= limit * limit;
  const Vector3 forward = m_view.forward();
  return Vector3::Dot(bounds.center - m_view.position(), forward) -
             Vector3::Dot(bounds.extents, Vector3::Abs(forward)) <=
         limit;
}

void CameraRender::FetchSurvivor(size_t index) const {
  if (index < m_draws->survivors.size()) __builtin_prefetch(m_draws->survivors[index].renderer.get());
}

void CameraRender::TellSurvivors() {
  for (size_t i = 0; i < m_draws->survivors.size(); ++i) {
    FetchSurvivor(i + kAhead);
    const auto& [renderer, bounds, audience] = m_draws->survivors[i];
    // An earlier hook may have switched it off or destroyed it.
    if (!renderer || !renderer->isActiveAndEnabled()) continue;
    renderer->SetVisible(true);
    if (!audience.camera || !renderer || !renderer->MayHaveHooks()) continue;
    const Renderer& held = *renderer;
    size_t index = 0;
    while (const Ref<RendererHook> hook = held.NextHook(index)) {
      if (hook->isActiveAndEnabled()) Guarded([&] { hook->OnWillRenderObject(); });
    }
  }
}

void CameraRender::Collect() {
  for (size_t i = 0; i < m_draws->survivors.size(); ++i) {
    FetchSurvivor(i + kAhead);
    const auto& [renderer, bounds, audience] = m_draws->survivors[i];
    if (!renderer || !renderer->isActiveAndEnabled()) continue;
    m_draws->audience = audience;
    renderer->Submit(m_view, bounds);
  }
  m_draws->audience = {true, m_shadow.has_value()};
  Graphics::SubmitFrameDraws(m_view);
  DrawSource::AskAll(&DrawSource::SubmitDraws, m_view);
  m_draws->Sort();
}

void CameraRender::Paint() {
  ViewState state;
  state.uniforms.SetCamera(m_view.worldToCamera(), m_view.projection());
  state.invertCulling = Graphics::invertCulling();
  ReadSceneLight(state);
  const Ref<RenderTexture> shadowMap = PaintShadowMap(state);
  // Without a driver nothing is painted, yet the screen's shadow map is kept as if it were, so that the renders that
  // reuse it do the same work as with a driver.
  if (Gl::IsAvailable()) PaintDraws(state);
  if (g_nesting == 1 && m_drawsToScreen) return KeepShadowMap(shadowMap, state);
  RenderTexture::ReleaseTemporary(shadowMap);
}

void CameraRender::PaintDraws(const ViewState& state) {
  const CameraClearFlags flags = m_camera->clearFlags();
  const bool clearsColor = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
  if (flags != CameraClearFlags::Nothing) {
    Canvas(state).Clear(true, clearsColor ? std::optional(m_camera->backgroundColor()) : std::nullopt);
  }
  RunCommandBuffers(CameraEvent::BeforeForwardOpaque, state);
  m_draws->PaintOpaque(Canvas(state));
  RunCommandBuffers(CameraEvent::AfterForwardOpaque, state);
  if (const Ref<Material> sky = FindSky()) PaintSky(*sky, state);
  m_draws->PaintDecals(Canvas(state));
  m_draws->PaintTransparent(Canvas(state));
  RunCommandBuffers(CameraEvent::AfterForwardAlpha, state);
  m_painter.reset();
}

Ref<RenderTexture> CameraRender::PaintShadowMap(ViewState& state) {
  if (m_reusesShadowMap) {
    state.shadowMap = g_keptShadowMap.map.get();
    state.uniforms.shadowMatrix = g_keptShadowMap.matrix;
    state.uniforms.shadowFactors = g_keptShadowMap.factors;
    return nullptr;
  }
  if (!m_shadow || !m_draws->NeedsShadowMap()) return nullptr;
  Ref<RenderTexture> map =
      RenderTexture::GetTemporary(m_shadow->mapSize, m_shadow->mapSize, 24, RenderTextureFormat::Depth);
  map->set_name(kShadowMapName);
  ViewState fromSun;
  fromSun.uniforms.SetCamera(m_shadow->worldToLight, m_shadow->projection);
  if (Gl::IsAvailable()) {
    Painter painter(*map, fromSun);
    painter.Clear(true, std::nullopt);
    m_draws->PaintShadowCasters(painter);
  }

  state.shadowMap = map.get();
  state.uniforms.shadowMatrix = fromSun.uniforms.viewProjection;
  state.uniforms.shadowFactors = m_shadow->factors;
  return map;
}

void CameraRender::KeepShadowMap(const Ref<RenderTexture>& map, const ViewState& state) {
  RenderTexture::ReleaseTemporary(std::exchange(g_keptShadowMap.map, map));
  g_keptShadowMap.matrix = state.uniforms.shadowMatrix;
  g_keptShadowMap.factors = state.uniforms.shadowFactors;
  g_keptShadowMap.framesOld = 0;
}

void CameraRender::AgeKeptShadowMap() {
  if (++g_keptShadowMap.framesOld > 1) DropKeptShadowMap();
}

void CameraRender::DropKeptShadowMap() { RenderTexture::ReleaseTemporary(std::exchange(g_keptShadowMap.map, {})); }

Ref<Material> CameraRender::FindSky() const {
  if (m_camera->clearFlags() != CameraClearFlags::Skybox) return nullptr;
  size_t index = 0;
  const Ref<Skybox> own = NextBeside<Skybox>(m_camera, index);
  return own && own->material ? own->material : RenderSettings::skybox();
}

void CameraRender::PaintSky(Material& sky, const ViewState& state) {
  static auto& cube = *new Ref<Mesh>;
  if (!cube) cube = Primitives::CreateMesh(PrimitiveType::Cube);
  const DrawCall draw{.mesh = cube.get(), .material = &sky};
  if (!m_camera->orthographic()) return Canvas(state).Draw(draw, Technique::Of(sky));

  // Parallel rays would all see one point of the sky.
  ViewState wide = state;
  wide.uniforms.SetCamera(m_view.worldToCamera(), Matrix4x4::Perspective(60.f, m_camera->aspect(), 0.1f, 10.f));
  m_painter.reset();
  Painter(*m_target, m_viewport, wide).Draw(draw, Technique::Of(sky));
}

Painter& CameraRender::Canvas(const ViewState& state) {
  return m_painter ? *m_painter : m_painter.emplace(*m_target, m_viewport, state);
}

void CameraRender::RunCommandBuffers(CameraEvent when, const ViewState& state) {
  for (const auto& [event, buffer] : m_camera->m_commandBuffers) {
    if (event != when) continue;
    m_painter.reset();
    buffer->Run(*m_target, m_viewport, state);
  }
}

void CameraRender::ApplyImageEffects() {
  size_t index = 0;
  Ref<ImageEffect> effect = NextBeside<ImageEffect>(m_camera, index);
  if (!effect || !m_target) return;
  const auto temporary = [width = m_target->width(), height = m_target->height(), format = m_target->format()] {
    return RenderTexture::GetTemporary(width, height, 0, format);
  };
  Ref<RenderTexture> source = temporary();
  Graphics::Blit(m_target, source);
  while (effect) {
    Ref<ImageEffect> next = NextBeside<ImageEffect>(m_camera, index);
    const Ref<RenderTexture> destination = next ? temporary() : TargetOrNone();
    if (!Guarded([&] { effect->OnRenderImage(source, destination); })) Graphics::Blit(source, destination);
    RenderTexture::ReleaseTemporary(std::exchange(source, destination));
    // The effect that was to come next may just have been destroyed.
    if (next.identity() && !next) Graphics::Blit(source, TargetOrNone());
    effect = std::move(next);
  }
}

}  // namespace Engine
