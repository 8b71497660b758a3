/*
 * Draws the scene mirrored in the water for each viewing camera and water height, and hands the
 * picture to the water material. A surface about to be drawn enters through
 * WaterTileBeingRendered; RenderReflectionFor then mirrors the viewing camera, renders into a
 * temporary texture and keeps it in dic_RenderTexs, where later surfaces at the same height find
 * it. The pictures last until the next OnUpdate, which returns them to the pool. One camera, held
 * by a static weak reference, serves all of this and is found or made again once it has gone.
 */
#include "scene/environment/tide_reflection.h"

#include <algorithm>
#include <optional>

#include "base/scope_exit.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/scene/node.h"
#include "scene/environment/material_kit_render.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/tide_ocean.h"
#include "scene/environment/tide_projected_grid.h"

namespace TOcean {

using namespace Engine;

namespace {

// ResolutionShift returns at most 3, so a view 16 pixels wide still gives a picture of 2 texels.
constexpr int kSmallestView = 16;
constexpr std::string_view kCameraName = "ReflectionCamera";

// Zero counts as positive, so CalculateObliqueMatrix gets a corner of the screen even when the
// plane's x or y is 0.
float Sign(float value) { return value >= 0.f ? 1.f : -1.f; }

/// The water's shader moves its look-up into the reflection by its slopes, by less than this part of the screen's
/// width and height.
constexpr float kWaveShift = 0.03f;

/// Where the ocean's surfaces at `height` lie on `camera`'s screen, from -1 to 1 across and widened by `margin`: the
/// part of the reflection that they read. None when there is no surface there, or one gives the screen no bound.
std::optional<Rect> WaterOnScreen(const Camera& camera, float height, float margin) {
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  if (!ocean) return std::nullopt;
  const Matrix4x4 worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
  std::optional<Rect> covered;
  for (const Weak<TideProjectedGrid>& entry : ocean->projectedgrids) {
    const Ref<TideProjectedGrid> grid = entry.Lock();
    const Ref<Renderer> surface = grid ? grid->SurfaceRenderer() : nullptr;
    // The height has to equal the node's exactly. When no surface matches, the result stays empty
    // and the caller crops nothing.
    if (!surface || grid->node().position().y != height) continue;
    const std::optional<Rect> part = ScreenPartOf(worldToClip, surface->bounds(), margin);
    // A surface without a bound may be read anywhere on the screen, so the union of the others
    // would be too small for it.
    if (!part) return std::nullopt;
    covered = covered ? covered->Union(*part) : *part;
  }
  return covered;
}

}  // namespace

void TideReflection::OnCreate() { clearQuality = TideClearQuality::high; }

void TideReflection::OnStart() {
  debug = false;
  m_waitingForOcean = true;
}

void TideReflection::OnUpdate() {
  // The new camera node becomes a child of the ocean's, so this waits until there is an ocean. A
  // surface drawn earlier makes the camera through WaterTileBeingRendered instead.
  if (m_waitingForOcean && TideOcean::instance.Lock()) {
    m_waitingForOcean = false;
    CreateReflectionCameraFor();
  }
  ReleaseTextures();
}

void TideReflection::OnDisable() { ClearRenderTexs(); }

void TideReflection::OnDestroy() { ClearRenderTexs(); }

void TideReflection::ReleaseTextures() {
  // The entries stay for the next frame, emptied, so that a steady view adds none. One that stayed empty for a frame
  // is a height no longer drawn, and a camera left with none is gone or no longer looks at water.
  for (auto& [camera, byHeight] : dic_RenderTexs) {
    std::erase_if(byHeight, [](const auto& entry) { return !entry.second; });
    for (auto& [height, texture] : byHeight) RenderTexture::ReleaseTemporary(std::exchange(texture, nullptr));
  }
  std::erase_if(dic_RenderTexs, [](const auto& entry) { return entry.second.empty(); });
}

void TideReflection::ClearRenderTexs() {
  // The temporaries have to go back to the pool first, since clearing the map would only drop the
  // references. A second call, as on disable and then destroy, finds the map empty and does
  // nothing.
  ReleaseTextures();
  dic_RenderTexs.clear();
}

void TideReflection::WaterTileBeingRendered(const Ref<Camera>& current, float waterHeight,
                                            const Ref<Material>& material) {
  if (!current || current == reflectionCamera.Lock()) return;
  if (!reflectionCamera.Lock()) CreateReflectionCameraFor();
  const Ref<RenderTexture> texture = RenderReflectionFor(current, waterHeight);
  // A camera too small for a picture leaves the previous one in the material.
  if (texture && reflectionCamera.Lock() && material) material->SetTexture("_ReflectionTex", texture);
}

void TideReflection::WaterTileClear(const Ref<Material>& material) {
  if (material) material->SetTexture("_ReflectionTex", nullptr);
  if (const Ref<Camera> camera = reflectionCamera.Lock()) camera->set_targetTexture(nullptr);
}

Ref<Camera> TideReflection::CreateReflectionCameraFor() {
  // The look-up by name lets several of these components share one camera node.
  Ref<Node> node = Node::Find(kCameraName);
  if (!node) {
    node = New<Node>(std::string(kCameraName));
    if (const Ref<TideOcean> ocean = TideOcean::instance.Lock()) node->SetParent(&ocean->node());
  }
  Ref<Camera> camera = node->GetComponent<Camera>();
  if (!camera) camera = node->AddComponent<Camera>();
  // While disabled, the camera takes no part in the frame's regular rendering; RenderReflectionFor
  // starts its render by hand.
  camera->set_enabled(false);
  reflectionCamera = camera;
  return camera;
}

int TideReflection::ResolutionShift() const {
  // The enumerator's number is the shift itself. Without blur, a view of 1920 by 1080 gives 960 by
  // 540 for eRW_Medium at high clear quality, but 240 by 135 at low, where the shift is at least
  // 3.
  const int level = static_cast<int>(quality);
  switch (clearQuality) {
    case TideClearQuality::low:
      return std::max(level, 3);
    case TideClearQuality::mid:
      return blurEnabled ? 1 : std::max(level, 2);
    default:
      if (blurEnabled) return 1;
      if (level >= 2) return level;
      return Graphics::capabilities().isMobilePlatform ? 1 : level;
  }
}

Ref<RenderTexture> TideReflection::CreateTextureFor(const Camera& camera) const {
  const int shift = ResolutionShift();
  const RenderTextureFormat format = RenderCore::MaterialKitRenderBackEnd::supportSM3()
                                         ? RenderTextureFormat::RGB111110Float
                                         : RenderTextureFormat::ARGB32;
  Ref<RenderTexture> texture =
      RenderTexture::GetTemporary(camera.pixelWidth() >> shift, camera.pixelHeight() >> shift, 16, format);
  texture->set_name("TideReflection rt");
  return texture;
}

Ref<RenderTexture> TideReflection::RenderReflectionFor(const Ref<Camera>& camera, float waterHeight) {
  const Ref<Camera> reflection = reflectionCamera.Lock();
  if (!reflection || !camera || camera->pixelWidth() < kSmallestView || camera->pixelHeight() < kSmallestView)
    return nullptr;
  // This is a reference into the map, so the assignment below also stores the picture for reuse.
  // Heights are exact keys: 10 and 10.001 get a render each.
  Ref<RenderTexture>& texture = dic_RenderTexs[camera->instanceId()][waterHeight];
  if (texture) return texture;
  texture = CreateTextureFor(*camera);
  const Ref<RenderTexture> made = texture;
  // This has to precede the matrices below, because it copies the viewing camera's state,
  // including the projection that is then bent.
  PrepareCamera(*reflection, *camera, made);

  const float planeHeight = waterHeight + clipPlaneOffset;
  Matrix4x4 mirror;
  // With water at 10 and an offset of 0.07 the mirror lies at 10.07, so a point at height 12 goes
  // to 2 * 10.07 - 12 = 8.14.
  CalculateReflectionMatrix(mirror, Vector4(0.f, 1.f, 0.f, -planeHeight));
  reflection->set_worldToCameraMatrix(camera->worldToCameraMatrix() * mirror);
  // The plane is taken through the view matrix just set, so it is in the mirrored camera's space.
  // A sign of 1 makes points above the water positive, the side that the oblique projection keeps.
  const Vector4 clipPlane = CameraSpacePlane(*reflection, Vector3::zero, Vector3::up, 1.f, waterHeight);
  reflection->set_projectionMatrix(CalculateObliqueMatrix(reflection->projectionMatrix(), clipPlane));
  Node& pose = reflection->node();
  // The view matrix was set on its own, so the node is mirrored as well: its position goes through
  // the same matrix, and its pitch changes sign while the heading stays.
  pose.set_position(mirror.MultiplyPoint(pose.position()));
  const Vector3 angles = pose.eulerAngles();
  pose.set_eulerAngles({-angles.x, angles.y, angles.z});
  if (camera->clearFlags() == CameraClearFlags::SolidColor) reflection->set_clearFlags(CameraClearFlags::SolidColor);
  // The surfaces read the picture where they lie on the camera's screen, which the reflection maps in the same place,
  // moved by their waves and reaching a texel or two further for the filtering: what lies outside can be left out.
  const float margin =
      2.f * kWaveShift + 4.f / static_cast<float>(std::max(std::min(made->width(), made->height()), 1));
  // For a picture of 960 by 540 the margin is 0.06 + 4 / 540, about 0.067. The screen is 2 units
  // across here, which is why the wave shift is doubled and 4 / 540 amounts to two texels.
  if (const std::optional<Rect> part = WaterOnScreen(*camera, waterHeight, margin)) {
    // Only the culling is narrowed. The projection stays whole, so the picture keeps its place on
    // the screen.
    reflection->set_cullingMatrix(CropTo(*part) * reflection->projectionMatrix() * reflection->worldToCameraMatrix());
  }

  {
    // A mirror reverses the winding of triangles, so without the inversion the wrong faces would
    // be culled. The guard puts back the value found here, not plain false, in case the caller had
    // already inverted it.
    const bool invertCulling = Graphics::invertCulling();
    const ScopeExit restore([&] {
      Graphics::set_invertCulling(invertCulling);
      reflection->set_enabled(false);
    });
    Graphics::set_invertCulling(true);
    const bool fog = RenderSettings::fog();
    // The shaders get the viewing camera's position here, not the mirrored one.
    if (fog) Shader::SetGlobalVector("_FogCameraPos", Vector4(camera->node().position(), 0.f));
    {
      const RenderCore::MaterialKitRender::Bracket bracket(!fog, false, true);
      replacement ? reflection->RenderWithShader(replacement, "RenderType") : reflection->Render();
    }
    if (fog) Shader::SetGlobalVector("_FogCameraPos", Vector4(1.f, 1.f, 1.f, 1.f));
    if (blurEnabled) Blur(made);
  }
  return made;
}

void TideReflection::PrepareCamera(Camera& reflection, const Camera& camera, const Ref<RenderTexture>& target) const {
  // The copy comes first so that the settings below override what it brings along.
  reflection.CopyFrom(camera);
  reflection.set_enabled(true);
  reflection.set_targetTexture(target);
  reflection.set_renderingPath(clearQuality == TideClearQuality::low ? RenderingPath::VertexLit
                                                                     : RenderingPath::Forward);
  reflection.set_allowHDR(false);
  reflection.set_allowMSAA(false);
  // Water is left out so that a surface neither hides the mirrored scene nor appears in its own
  // reflection.
  reflection.set_cullingMask(reflectionMask & ~(Layers::MaskOf(Layers::Water) | Layers::MaskOf(Layers::UI)));
  // Built on the first call and never destroyed, so its lifetime has no end to mind at exit.
  static const auto& farPlaneForAll = *new std::vector<float>(Layers::Count, 0.f);
  reflection.set_layerCullDistances(farPlaneForAll);
  reflection.set_depthTextureMode(DepthTextureMode::None);
  reflection.set_reusesShadowMap(true);
}

void TideReflection::Blur(const Ref<RenderTexture>& texture) const {
  const Ref<TideOcean> ocean = TideOcean::instance.Lock();
  const Ref<Material> blur = ocean ? ocean->matBlur : nullptr;
  const int width = std::max(texture->width() / 2, 1);
  const int height = std::max(texture->height() / 2, 1);
  const Ref<RenderTexture> first = RenderTexture::GetTemporary(width, height, 0, texture->format());
  first->set_name("TideReflection buffer");
  const Ref<RenderTexture> second = RenderTexture::GetTemporary(width, height, 0, texture->format());
  second->set_name("TideReflection buffer2");
  // A texture can't be read and written in one pass, so the picture goes through two buffers of
  // half its size and is then stretched back over itself: 960 by 540 is blurred at 480 by 270.
  TideOcean::BlurTapCone(texture, first, blur, 0.f);
  TideOcean::BlurTapCone(first, second, blur, blurSpread);
  TideOcean::Blit(second, texture, nullptr);
  RenderTexture::ReleaseTemporary(first);
  RenderTexture::ReleaseTemporary(second);
}

void TideReflection::CalculateReflectionMatrix(Matrix4x4& matrix, const Vector4& plane) {
  const float x = plane.x, y = plane.y, z = plane.z, w = plane.w;
  // The normal (x, y, z) has to have length 1, or the matrix scales as well as mirrors. For the
  // plane (0, 1, 0, -10.07) the second row is (0, -1, 0, 20.14).
  matrix.SetRow(0, {1.f - 2.f * x * x, -2.f * x * y, -2.f * x * z, -2.f * w * x});
  matrix.SetRow(1, {-2.f * x * y, 1.f - 2.f * y * y, -2.f * y * z, -2.f * w * y});
  matrix.SetRow(2, {-2.f * x * z, -2.f * y * z, 1.f - 2.f * z * z, -2.f * w * z});
  matrix.SetRow(3, {0.f, 0.f, 0.f, 1.f});
}

Vector4 TideReflection::CameraSpacePlane(const Camera& camera, const Vector3& point, const Vector3& normal,
                                         float sideSign, float waterHeight) const {
  const Matrix4x4 toCamera = camera.worldToCameraMatrix();
  const Vector3 onPlane = point + Vector3(0.f, waterHeight + clipPlaneOffset, 0.f);
  const Vector3 q = toCamera.MultiplyPoint3x4(onPlane);
  const Vector3 n = toCamera.MultiplyVector(normal).normalized() * sideSign;
  // With this w, the dot product of the plane and a point (x, y, z, 1) is the signed distance, 0
  // on the plane itself.
  return Vector4(n, -Vector3::Dot(q, n));
}

Matrix4x4 TideReflection::CalculateObliqueMatrix(const Matrix4x4& projection, const Vector4& clipPlane) {
  // The corner of the view volume farthest to the plane's positive side, in camera space. The
  // scale makes its product with the plane 2, so after the subtraction below its depth equals its
  // w and it lies on the far plane.
  const Vector4 corner = projection.inverse() * Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1.f, 1.f);
  const Vector4 scaled = clipPlane * (2.f / Vector4::Dot(clipPlane, corner));
  // The third row becomes the plane less the fourth row; for a perspective that row is (0, 0, -1, 0).
  Matrix4x4 oblique = projection;
  // A point on the clip plane has a product of 0 with it, so its depth becomes -w, which is the
  // near plane.
  oblique.SetRow(2, scaled - projection.GetRow(3));
  return oblique;
}

}  // namespace TOcean
