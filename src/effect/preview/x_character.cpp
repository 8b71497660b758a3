/*
 * Renders the shadow of a previewed character into a depth texture. `OnMainCameraBegin` names the
 * character's node and takes the sun; `RefreshShadow` puts a hook on the viewing camera and may
 * turn the light. Before that camera culls, the hook calls `CheckShadow`, which fits an
 * orthographic camera along the light to the character, draws the casting materials and publishes
 * the map and its matrix as global shader values. `OnMainCameraEnd` turns the light back. Camera,
 * light, renderers and cut-offs sit in one state shared by all previews, so the static functions
 * need a created preview to act on.
 */
#include "effect/preview/x_character.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/camera/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/material/material.h"
#include "engine/render/pipeline/command_buffer.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"

using Engine::Camera;
using Engine::Graphics;
using Engine::Material;
using Engine::RenderTexture;
using Engine::Shader;

namespace {

constexpr const char* kKeyword = "XCHAR_SHADOW_ON";
constexpr const char* kShadowShader = "Hidden/XRenderPipeline/ShadowCast";
constexpr int kNoShadowLod = 300;
constexpr int kFullSizeLod = 400;
constexpr int kSmallMap = 1024;
constexpr int kLargeMap = 2048;
constexpr int kOpaquePass = 0;
constexpr int kCutOutPass = 1;

/// Corner index pairs: the 12 edges of the caster's box, the 4 edges of the view from the camera's point (index 4) to
/// its far corners, and the 6 pairs of those.
constexpr int boundLines[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
constexpr int frustumLines[8] = {4, 0, 4, 1, 4, 2, 4, 3};
constexpr int frustumLineGroup[12] = {0, 1, 0, 2, 0, 3, 1, 2, 1, 3, 2, 3};

/// The alpha cut-offs of a material that casts a preview shadow: its own and its shadow's.
struct CutOffs {
  float cutOff = 0.f;
  float shadowCutOff = 0.f;
};

/// What all previews share; it outlives scenes, so the objects in it are held weakly or by the program.
struct PreviewState {
  Weak<Engine::Light> firstLight;
  Ref<Material> shadowMat;
  Weak<Camera> m_camera;
  Weak<XCharacter> instance;
  std::vector<Weak<XCharacter>> xs;
  Ref<Engine::CommandBuffer> transbuffer;
  std::vector<Ref<Engine::Renderer>> rds;
  /// By the material's instance id, so that a freed material's address is never mistaken for another's.
  std::unordered_map<int64_t, CutOffs> matTrans;
  bool m_closeFit = false;
  Vector3 cacheSaveLight;
  XCharacterType currentType = XCharacterType::createActor;
  bool fixedLight = true;
};

PreviewState& State() {
  // Allocated once and never deleted, so it can still be used by objects that are destroyed while
  // the program shuts down.
  static auto& state = *new PreviewState;
  return state;
}

// The sRGB decoding curve, without a clamp: 0.5 becomes about 0.214, and values above 1 stay above
// 1.
float GammaToLinear(float value) {
  if (value <= 0.04045f) return value / 12.92f;
  return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

struct Area {
  float xmin = 0.f, xmax = 0.f, ymin = 0.f, ymax = 0.f;

  void Include(const Vector2& point) {
    xmin = std::min(xmin, point.x);
    xmax = std::max(xmax, point.x);
    ymin = std::min(ymin, point.y);
    ymax = std::max(ymax, point.y);
  }
  bool Contains(const Vector2& point) const {
    return point.x >= xmin && point.x <= xmax && point.y >= ymin && point.y <= ymax;
  }
  static Area Around(const std::vector<Vector2>& points) {
    // Needs at least one point. Starting from it, and not from the zeros of a default `Area`,
    // keeps the origin out of the result.
    Area area{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const Vector2& point : points) area.Include(point);
    return area;
  }
};

// Zero when the two are parallel, which is how the intersection test finds lines that have no
// single crossing.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

/// In the light plane, of unit length.
Vector2 PlaneDirection(const Vector3& from, const Vector3& to) { return Vector2(to - from).normalized(); }

/// The points that bound what the viewing camera can see of the caster's rectangle, in light space: where its view's
/// edges cross the box, the view's points inside the rectangle, and the rectangle's corner furthest along the view.
/// Empty when the view does not reach the caster enough to be worth fitting to.
std::vector<Vector2> CloseFitPoints(const Vector3 (&frustum)[5], const Vector3 (&box)[8], const Area& caster) {
  std::vector<Vector2> tmpPoints;
  int linesIntersects[4] = {};
  for (int l = 0; l < 4; ++l) {
    // Turning a light space point into a `Vector2` drops its depth. Edges therefore cross here as
    // seen along the light, even if they pass each other in space.
    const Vector2 p(frustum[frustumLines[l * 2]]), r = Vector2(frustum[frustumLines[l * 2 + 1]]) - p;
    for (int e = 0; e < 12; ++e) {
      const Vector2 q(box[boundLines[e * 2]]), s = Vector2(box[boundLines[e * 2 + 1]]) - q;
      Vector2 crossing;
      if (XCharacter::SegmentIntersectionPoint(p, r, q, s, crossing)) {
        tmpPoints.push_back(crossing);
        // Set, not counted up: a view edge that crosses several box edges still counts once below.
        linesIntersects[l] = 1;
      }
    }
  }
  bool anyInside = false;
  for (const int index : {0, 2, 4}) {
    if (!caster.Contains(Vector2(frustum[index]))) continue;
    tmpPoints.emplace_back(frustum[index]);
    anyInside = true;
  }
  const int crossed = linesIntersects[0] + linesIntersects[1] + linesIntersects[2] + linesIntersects[3];
  // With no view point inside the caster, at least three of the four view edges must cross it. Two
  // crossings give an empty result, and the caller then keeps the caster's whole rectangle.
  if (!anyInside && crossed <= 2) return {};

  // The view's direction in the light plane: between its two edges that spread the furthest.
  const Vector3& eye = frustum[4];
  // Above any cosine, so the first pair always replaces it. The smallest dot product belongs to
  // the widest angle, and the normalized sum of that pair points midway between its edges.
  float smallest = 5.f;
  Vector2 direction;
  for (int pair = 0; pair < 6; ++pair) {
    const Vector2 a = PlaneDirection(eye, frustum[frustumLineGroup[pair * 2]]);
    const Vector2 b = PlaneDirection(eye, frustum[frustumLineGroup[pair * 2 + 1]]);
    const float dot = Vector2::Dot(a, b);
    if (dot < smallest) {
      smallest = dot;
      direction = ((a + b) * 0.5f).normalized();
    }
  }
  const Vector2 boundPoints[4] = {
      {caster.xmax, caster.ymax}, {caster.xmax, caster.ymin}, {caster.xmin, caster.ymax}, {caster.xmin, caster.ymin}};
  int furthest = 0;
  float best = -Engine::Math::Infinity;
  for (int i = 0; i < 4; ++i) {
    // Both vectors have unit length, so this is the cosine of the angle between them: the corner
    // chosen is the one most nearly in the view's direction, whatever its distance from the eye.
    const float along = Vector2::Dot((boundPoints[i] - Vector2(eye)).normalized(), direction);
    if (along > best) {
      best = along;
      furthest = i;
    }
  }
  tmpPoints.push_back(boundPoints[furthest]);
  return tmpPoints;
}

}  // namespace

// Solves p + r * t = q + s * u, where `r` and `s` are the segments' full extents, not their end
// points. With p (0, 0), r (2, 0), q (1, -1) and s (0, 2) the denominator is 4, `t` and `u` are
// both 0.5, and the point is (1, 0). Touching at an end counts as crossing.
bool XCharacter::SegmentIntersectionPoint(const Vector2& p, const Vector2& r, const Vector2& q, const Vector2& s,
                                          Vector2& point) {
  const float denominator = Cross(r, s);
  // Parallel segments report no crossing, even when they overlap.
  if (denominator == 0.f) return false;
  const float t = Cross(q - p, s) / denominator;
  const float u = Cross(q - p, r) / denominator;
  if (t < 0.f || t > 1.f || u < 0.f || u > 1.f) return false;
  point = p + r * t;
  return true;
}

Ref<XCharacter> XCharacter::instance() { return State().instance.Lock(); }
XCharacterType XCharacter::currentType() { return State().currentType; }
bool XCharacter::fixedLight() { return State().fixedLight; }

void XCharacter::SetCamera(const Ref<Camera>& camera) { State().m_camera = camera; }

void XCharacter::SetShadowResolutionRatio(float ratio) {
  // Kept in the preview itself, so a ratio set while there is none is lost. The new size is taken
  // up by the next `PrepareShadowMap`.
  if (const Ref<XCharacter> preview = instance()) preview->shadowSizeFactor = std::clamp(ratio, 0.25f, 1.f);
}

Vector4 XCharacter::LitGammaToLinearSpace(const Color& color, float intensity) {
  // The intensity is applied before the curve, so it does not scale the result evenly: 0.5 at
  // intensity 2 becomes 1, not twice 0.214. Alpha is scaled but not converted.
  return {GammaToLinear(color.r * intensity), GammaToLinear(color.g * intensity), GammaToLinear(color.b * intensity),
          color.a * intensity};
}

Vector4 XCharacter::LitGammaToLinearSpaceIntensity(const Ref<Engine::Light>& light, float intensity) {
  return light ? LitGammaToLinearSpace(light->color(), intensity) : Vector4();
}

Vector4 XCharacter::LitGammaToLinearSpace(const Ref<Engine::Light>& light) {
  return light ? LitGammaToLinearSpace(light->color(), light->intensity()) : Vector4();
}

void XCharacter::OnMainCameraBegin(const Ref<Engine::Node>& go, XCharacterType type, int mask, bool bfixed,
                                   bool closeFit) {
  PreviewState& state = State();
  // The camera, the sun and the fit are stored before the check below, so they hold even when the
  // call returns early.
  if (!state.m_camera.Lock()) state.m_camera = Camera::main();
  state.firstLight = Engine::Light::currentSun();
  state.m_closeFit = closeFit;
  const Ref<XCharacter> preview = instance();
  const Ref<Engine::Light> light = state.firstLight.Lock();
  if (!go || !preview || !state.m_camera.Lock() || !light) return;
  // A layer of -1 would shift by a negative amount: masks are taken modulo 32.
  if (mask == -1) mask = static_cast<int>(1u << (static_cast<unsigned>(go->layer()) & 31u));
  preview->lightMask = mask;
  state.fixedLight = bfixed;
  preview->shadowTrailer = go;
  // A zero vector means that nothing is saved. A second begin without an end in between thus keeps
  // the light's first direction, not one that `RefreshShadow` has already turned.
  if (state.cacheSaveLight.sqrMagnitude() < 1e-10f) state.cacheSaveLight = light->node().forward();
  state.currentType = type;
  RefreshRenderers();
}

void XCharacter::OnMainCameraEnd(const Ref<Engine::Node>& go, XCharacterType type) {
  PreviewState& state = State();
  const Ref<XCharacter> preview = instance();
  const Ref<Engine::Light> light = state.firstLight.Lock();
  if (!go || !preview || !state.m_camera.Lock() || !light) return;
  light->node().set_forward(state.cacheSaveLight);
  // Marks the saved direction as empty again, so the next begin saves a new one.
  state.cacheSaveLight = Vector3();
  state.firstLight = nullptr;
  preview->lightMask = 0;
  preview->shadowTrailer = nullptr;
  state.currentType = type;
  state.fixedLight = true;
  RefreshRenderers();
}

// Gathers the renderers below the character's node, and the cut-offs of the materials that cast.
// The old lists are cleared before the check, so that without a node the shared state does not
// keep renderers alive.
void XCharacter::RefreshRenderers() {
  PreviewState& state = State();
  state.matTrans.clear();
  state.rds.clear();
  const Ref<XCharacter> preview = instance();
  if (!preview || !preview->shadowTrailer) return;
  state.rds = preview->shadowTrailer->GetComponentsInChildren<Engine::Renderer>();
  for (const Ref<Engine::Renderer>& renderer : state.rds) {
    for (const Ref<Material>& material : renderer->sharedMaterials()) {
      if (!material || state.matTrans.contains(material->instanceId())) continue;
      // A material takes part only if this property exists and is exactly 1. The others get no
      // entry in `matTrans`, and `RecordShadowDraws` skips every slot whose material has none.
      if (!material->HasProperty("XCHAR_SHADOW_PROPERTY") || material->GetFloat("XCHAR_SHADOW_PROPERTY") != 1.f) {
        continue;
      }
      CutOffs cutOffs;
      if (material->HasProperty("_CutOff")) {
        cutOffs.cutOff = material->GetFloat("_CutOff");
        // Read only along with `_CutOff`: a material with `_SCutOff` alone keeps both at 0 and is
        // drawn as opaque.
        if (material->HasProperty("_SCutOff")) cutOffs.shadowCutOff = material->GetFloat("_SCutOff");
      }
      state.matTrans[material->instanceId()] = cutOffs;
    }
  }
}

// The preview created last is the one that the static functions act on.
void XCharacter::OnCreate() { State().instance = this; }

void XCharacter::OnStart() {
  State().m_camera = Camera::main();
  RefreshRenderers();
}

void XCharacter::OnEnable() {
  std::vector<Weak<XCharacter>>& xs = State().xs;
  if (std::find(xs.begin(), xs.end(), Weak<XCharacter>(this)) == xs.end()) xs.emplace_back(this);
  RefreshRenderers();
}

void XCharacter::OnDisable() { std::erase(State().xs, Weak<XCharacter>(this)); }

void XCharacter::OnDestroy() {
  Shader::DisableKeyword(kKeyword);
  ReleaseShadow();
  std::erase(State().xs, Weak<XCharacter>(this));
}

// Connects the preview to the viewing camera and aims the light. Without the hook set here
// `OnPreCull` has no preview to call, so this must run again after `ReleaseShadow` has cut the
// link.
void XCharacter::RefreshShadow() {
  PreviewState& state = State();
  if (!shadowTrailer || !shadowTrailer->activeInHierarchy() || shadowDistance < 0.f) return ReleaseShadow();
  if (const Ref<Camera> camera = state.m_camera.Lock()) {
    Ref<XCharacterHook> found = camera->node().GetComponent<XCharacterHook>();
    if (!found) {
      found = camera->node().AddComponent<XCharacterHook>();
      found->IsCloseFit = state.m_closeFit;
    }
    found->wdct = this;
    hook = found;
  }
  if (!state.m_camera.Lock()) state.m_camera = Camera::main();
  const Ref<Camera> camera = state.m_camera.Lock();
  // With `fixedLight` off the light keeps its own direction; only the hook has been set up.
  if (!camera || !state.fixedLight) return;
  const Ref<Engine::Light> light = state.firstLight.Lock();
  if (!HasParams() || !light) return;
  const Vector3 inView = litParams[static_cast<size_t>(state.currentType)].catchSaveLight;
  // The stored direction is relative to the camera. Turning it into world space keeps the light at
  // the same angle to the view however the camera is rotated.
  light->node().set_forward(camera->node().TransformDirection(inView).normalized());
}

void XCharacter::ReleaseShadow() {
  // The map stands for the whole set, so repeated calls take it down once. The shadow camera needs
  // no destroying of its own, as it sits on the `shadowTrans` node.
  if (m_ShadowMap) {
    Shader::DisableKeyword(kKeyword);
    m_ShadowMap->Release();
    m_ShadowMap->DestroyNow();
    if (shadowTrans) shadowTrans->DestroyNow();
    m_ShadowMap = nullptr;
    m_ShadowCamera = nullptr;
    shadowTrans = nullptr;
  }
  // The hook stays on its camera, but does nothing at each cull until `RefreshShadow` gives it a
  // preview again.
  if (const Ref<XCharacterHook> camera = hook.Lock()) camera->wdct = nullptr;
}

// Makes the shadow for the coming view. The order matters: the camera and the map must exist
// before the fit and the drawing, and `CalculateProjector` must run before `RecordShadowDraws` and
// `PublishShadow`, which both read the camera's matrices. If they read different ones, the shadow
// would be looked up in the wrong place.
void XCharacter::CheckShadow(bool closeFit) {
  if (!isActiveAndEnabled()) return;
  if (!shadowShader) shadowShader = Shader::Find(kShadowShader);
  if (!shadowTrailer || shadowDistance < 0.f || !shadowTrailer->activeInHierarchy() ||
      Shader::globalMaximumLOD() < kNoShadowLod) {
    return ReleaseShadow();
  }
  PreviewState& state = State();
  if (!state.firstLight.Lock()) state.firstLight = Engine::Light::currentSun();
  // Without a light or parameters the existing map and keyword are left as they are, unlike in the
  // case above.
  if (!state.firstLight.Lock() || !HasParams()) return;

  PrepareShadowCamera();
  PrepareShadowMap();
  Shader::EnableKeyword(kKeyword);
  CalculateProjector(closeFit);
  m_ShadowCamera->set_targetTexture(m_ShadowMap);
  m_ShadowCamera->set_enabled(false);  // it only lends its matrices
  RecordShadowDraws();
  PublishShadow();
  Graphics::ExecuteCommandBuffer(*state.transbuffer);
}

void XCharacter::PrepareShadowCamera() {
  if (!shadowTrans) shadowTrans = New<Engine::Node>("ShadowTrans", node());
  if (!m_ShadowCamera) m_ShadowCamera = shadowTrans->GetComponent<Camera>();
  // The fixed settings are made once, when the camera is added. Only the culling mask is renewed
  // at each call, since `OnMainCameraBegin` can change it.
  if (!m_ShadowCamera) {
    m_ShadowCamera = shadowTrans->AddComponent<Camera>();
    m_ShadowCamera->set_clearFlags(Engine::CameraClearFlags::SolidColor);
    m_ShadowCamera->set_backgroundColor(Color::white);
    m_ShadowCamera->set_orthographic(true);
    m_ShadowCamera->set_useOcclusionCulling(false);
    m_ShadowCamera->set_allowHDR(false);
    m_ShadowCamera->set_renderingPath(Engine::RenderingPath::Forward);
    m_ShadowCamera->set_depthTextureMode(Engine::DepthTextureMode::None);
    m_ShadowCamera->set_allowMSAA(false);
  }
  m_ShadowCamera->set_cullingMask(lightMask);
}

void XCharacter::PrepareShadowMap() {
  // A factor of 0.25 makes a 512 map, below the 1024 that the low level of detail gets.
  const int size =
      Shader::globalMaximumLOD() < kFullSizeLod ? kSmallMap : static_cast<int>(shadowSizeFactor * kLargeMap);
  // The texture is replaced only when the size changes, as when the factor goes from 0.5 to 1 and
  // the map from 1024 to 2048. The old one is released first.
  if (m_ShadowMap && m_ShadowMap->width() == size) return;
  if (m_ShadowMap) {
    m_ShadowMap->Release();
    m_ShadowMap->DestroyNow();
  }
  m_ShadowMap = New<RenderTexture>(size, size, 16, Engine::RenderTextureFormat::Depth);
  m_ShadowMap->set_name("XShadowProjector_ShadowMap");
  m_ShadowMap->set_wrapMode(Engine::TextureWrapMode::Clamp);
  m_ShadowMap->Create();
}

void XCharacter::RecordShadowDraws() {
  PreviewState& state = State();
  if (!state.transbuffer) {
    state.transbuffer = New<Engine::CommandBuffer>();
    state.transbuffer->name = "TransShadow";
  }
  Engine::CommandBuffer& buffer = *state.transbuffer;
  // The buffer is shared and reused, so without this the commands of earlier frames would be
  // replayed as well.
  buffer.Clear();
  buffer.SetRenderTarget(m_ShadowMap);
  buffer.ClearRenderTarget(true, false, Color::white);
  if (!state.shadowMat && shadowShader) state.shadowMat = New<Material>(shadowShader);
  buffer.SetViewport(
      Rect(0.f, 0.f, static_cast<float>(m_ShadowMap->width()), static_cast<float>(m_ShadowMap->height())));
  buffer.SetViewProjectionMatrices(m_ShadowCamera->worldToCameraMatrix(), m_ShadowCamera->projectionMatrix());
  // Gathered anew each time, so that renderers and materials changed since the last frame are
  // drawn as they are now.
  RefreshRenderers();
  // The target and the clear are already recorded, so without a shadow material the map is still
  // wiped and holds no old shadow.
  if (!state.shadowMat) return;
  for (const Ref<Engine::Renderer>& renderer : state.rds) {
    const std::vector<Ref<Material>>& materials = renderer->sharedMaterials();
    for (size_t slot = 0; slot < materials.size(); ++slot) {
      if (!materials[slot]) continue;
      const auto found = state.matTrans.find(materials[slot]->instanceId());
      if (found == state.matTrans.end()) continue;
      const CutOffs& cut = found->second;
      if (cut.cutOff > 0.f || cut.shadowCutOff > 0.f) {
        buffer.SetGlobalTexture("_MainTex", materials[slot]->mainTexture());
        // The two are added: 0.5 and 0.1 cut at 0.6. The values are global, so they must be
        // recorded before the draw that uses them.
        buffer.SetGlobalFloat("_ShadowCutOff", cut.cutOff + cut.shadowCutOff);
      }
      buffer.DrawRenderer(*renderer, *state.shadowMat, static_cast<int>(slot),
                          cut.cutOff > 0.f ? kCutOutPass : kOpaquePass);
    }
  }
}

void XCharacter::PublishShadow() {
  const XCharacterParams& params = litParams[static_cast<size_t>(State().currentType)];
  Shader::SetGlobalTexture("_Global_ShadowMap", m_ShadowMap);
  // Takes a world position to the shadow camera's clip space; the world to camera step is on the
  // right because it applies first.
  Shader::SetGlobalMatrix("_Global_ShadowMatrix",
                          m_ShadowCamera->projectionMatrix() * m_ShadowCamera->worldToCameraMatrix());
  // Handed over inverted: an attention of 0.3 reaches the shaders as 0.7.
  Shader::SetGlobalFloat("_ShadowAttention", 1.f - params.shadowAttention);
  Shader::SetGlobalFloat("_ShadowSoftness", shadowSoftness * 2.f);
  Shader::SetGlobalFloat("_ShadowFade", shadowFade);
}

// Fits the shadow camera to the character. The renderers' joint bounds are turned into light
// space, where x and y span the map and z is the depth along the light. The close fit may replace
// the rectangle with the part that the viewer can see, while the depth range still covers the
// whole caster. Without renderers or a light the camera keeps its previous placing.
void XCharacter::CalculateProjector(bool closeFit) {
  rd.clear();
  if (!shadowTrailer || !m_ShadowCamera) return;
  for (const Ref<Engine::Renderer>& renderer : shadowTrailer->GetComponentsInChildren<Engine::Renderer>()) {
    // A renderer without a material draws nothing, and would only widen the bounds and coarsen the
    // map.
    if (renderer->sharedMaterial()) rd.push_back(renderer);
  }
  const Ref<Engine::Light> light = State().firstLight.Lock();
  if (rd.empty() || !light) return;

  Bounds bounds = rd[0]->bounds();
  for (const Ref<Engine::Renderer>& renderer : rd) bounds.Encapsulate(renderer->bounds());
  const Quaternion lightRotation = light->node().rotation();
  // Light space has its origin at the centre of the bounds and the light's axes. The scale is one,
  // so lengths measured there are world lengths.
  const Matrix4x4 lightToWorld = Matrix4x4::TRS(bounds.center, lightRotation, Vector3::one);
  const Matrix4x4 worldToLight = lightToWorld.inverse();

  const Vector3 e = bounds.extents;
  // `boundLines` indexes this order: 0 to 3 go round one face, 4 to 7 round the opposite one, and
  // each corner pairs with the one four places on.
  const Vector3 signs[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                            {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  Vector3 box[8];
  for (int i = 0; i < 8; ++i) box[i] = worldToLight.MultiplyPoint(bounds.center + Vector3::Scale(e, signs[i]));
  // The rectangle encloses the turned box, so it can be wider than the bounds: a box with extents
  // of 1, under a light turned 45 degrees about y, spans about -1.41 to 1.41 in x.
  Area caster{box[0].x, box[0].x, box[0].y, box[0].y};
  float zmin = box[0].z, zmax = box[0].z;
  for (const Vector3& corner : box) {
    caster.Include(Vector2(corner));
    zmin = std::min(zmin, corner.z);
    zmax = std::max(zmax, corner.z);
  }

  Area fitted = caster;
  const Ref<Camera> viewer = State().m_camera.Lock();
  if (closeFit && viewer) {
    // The far corners come along the camera's axes; placed at the camera, they are points of its view.
    Vector3 frustum[5];
    const std::vector<Vector3> far = viewer->CalculateFrustumCorners(Rect(0.f, 0.f, 1.f, 1.f), viewer->farClipPlane());
    const Vector3 eye = viewer->node().position();
    for (int i = 0; i < 4; ++i) frustum[i] = worldToLight.MultiplyPoint(eye + viewer->node().rotation() * far[i]);
    frustum[4] = worldToLight.MultiplyPoint(eye);
    const std::vector<Vector2> points = CloseFitPoints(frustum, box, caster);
    // No points means that the view was not worth fitting to, and the caster's rectangle stays.
    if (!points.empty()) fitted = Area::Around(points);
  }

  // Two opposite corners of the fitted rectangle, at the depth nearest the light. Their midpoint
  // below places the camera in the middle of that face.
  const Vector3 u = lightToWorld.MultiplyPoint({fitted.xmin, fitted.ymin, zmin});
  const Vector3 v = lightToWorld.MultiplyPoint({fitted.xmax, fitted.ymax, zmin});
  const float depth = zmax - zmin;
  // The orthographic size is half the height of the view. The map is square, so the longer side
  // decides: 2 by 3 gives 1.5, and both sides fit.
  m_ShadowCamera->set_orthographicSize(std::max(fitted.xmax - fitted.xmin, fitted.ymax - fitted.ymin) * 0.5f);
  // The camera sits right on the caster's nearest face, so the near plane goes a tenth of the
  // depth behind it, at -0.4 for a depth of 4. This keeps that face from being clipped.
  m_ShadowCamera->set_nearClipPlane(depth * -0.1f);
  // Never less than the caster's own depth, so a short `shadowDistance` cannot cut off its far
  // side.
  m_ShadowCamera->set_farClipPlane(std::max(depth, shadowDistance));
  m_ShadowCamera->node().set_position((u + v) * 0.5f);
  m_ShadowCamera->node().set_rotation(lightRotation);
}

// Runs before the viewing camera culls, so the map and the global values are ready for what that
// camera draws. The link is weak: once the preview is gone, this does nothing.
void XCharacterHook::OnPreCull() {
  if (const Ref<XCharacter> preview = wdct.Lock()) preview->CheckShadow(IsCloseFit);
}
