/*
 * Renders the scene as seen in a plane, just before a camera draws the renderer, and hands the
 * picture to the renderer's materials. The render hook only decides whether to run;
 * RenderReflection then readies the texture and the viewer's hidden camera, copies the lens, sets
 * the mirrored view and clipped projection, renders, and assigns the texture. Later steps read
 * matrices that earlier ones set, so their order matters. The texture and the hidden cameras are
 * kept between frames and given up when the component is disabled.
 */
#include "effect/surface/create_mirror_render_texture.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "engine/render/camera/camera.h"
#include "engine/render/material/material.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"

using Engine::Camera;
using Engine::Graphics;
using Engine::RenderTexture;
using Engine::RenderTextureFormat;

namespace {

constexpr int kWaterLayer = 4;
constexpr float kSmallestLength = 1e-5f;
constexpr const char* kReflectionProperty = "_Ref";

/// Of unit length, or zero when too short to have a direction.
Vector3 Direction(const Vector3& vector) {
  const float length = vector.magnitude();
  return length > kSmallestLength ? vector / length : Vector3();
}

float Sign(float value) { return value > 0.f ? 1.f : (value < 0.f ? -1.f : 0.f); }

}  // namespace

void CreateMirrorRenderTexture::OnCreate() {
  // The first supported format in this order wins. The choice is static and so shared by all
  // mirrors; if none is supported, the default ARGB32 stays.
  for (const RenderTextureFormat format :
       {RenderTextureFormat::ARGB1555, RenderTextureFormat::ARGB4444, RenderTextureFormat::ARGB2101010,
        RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGBFloat}) {
    if (RenderTexture::IsSupported(format)) {
      rtf = format;
      break;
    }
  }
}

void CreateMirrorRenderTexture::OnWillRenderObject() {
  const Ref<Engine::Renderer> renderer = node().GetComponent<Engine::Renderer>();
  if (!renderer || !renderer->sharedMaterial() || !renderer->enabled()) return;
  const Ref<Camera> viewer = Camera::current();
  // Rendering the reflection can bring other mirrors, or this one, back into this hook. The flag
  // is static, so they return here instead of recursing.
  if (!viewer || _isRendering) return;
  const ScopedValue rendering(_isRendering, true);
  RenderReflection(*viewer, *renderer);
}

void CreateMirrorRenderTexture::RenderReflection(Camera& viewer, Engine::Renderer& renderer) {
  UpdateTexture();
  Camera& reflection = ReflectionCameraFor(viewer);
  CopyLens(viewer, reflection);

  const Vector3 normal = Direction(planeNormal);
  const Vector3 point = node().position() + planeOffset;
  const Matrix4x4 mirror = ReflectionMatrix(normal, point);
  // The mirror stands on the right, so it acts on world points first and the viewer's own view
  // follows.
  reflection.set_worldToCameraMatrix(viewer.worldToCameraMatrix() * mirror);

  const Matrix4x4 view = reflection.worldToCameraMatrix();
  // Point and normal both go through the mirrored view. That keeps what lies in front of the
  // mirror in the world on the positive side of the clip plane, and what lies behind it on the
  // negative side, where it is cut off.
  const Vector3 viewPoint = view.MultiplyPoint(point);
  const Vector3 viewNormal = Direction(view.MultiplyVector(normal));
  const Vector4 clipPlane(viewNormal.x, viewNormal.y, viewNormal.z, -Vector3::Dot(viewNormal, viewPoint));
  // Built from the viewer's projection rather than the hidden camera's own, which may still be the
  // clipped one of an earlier render.
  reflection.set_projectionMatrix(ObliqueProjection(viewer.projectionMatrix(), clipPlane));
  // The mirror reads its texture where it lies on the viewer's screen, which the reflection maps in the same place:
  // what lies outside that part, but for a texel or two that the filtering reaches, can be left out.
  const float margin = 4.f / std::max(reflectTexSize, 1);
  // With 256 texels the margin is 4 / 256 = 0.015625; the lower bound of 1 keeps a size of 0 from
  // dividing by zero.
  if (const auto part =
          Engine::ScreenPartOf(viewer.projectionMatrix() * viewer.worldToCameraMatrix(), renderer.bounds(), margin)) {
    // Only the culling is narrowed. The projection stays whole, so the picture keeps its place in
    // the texture.
    reflection.set_cullingMatrix(Engine::CropTo(*part) * reflection.projectionMatrix() * view);
  } else {
    // The hidden camera is reused, so a narrowed matrix from an earlier render has to be taken
    // off, or objects would be missing.
    reflection.ResetCullingMatrix();
  }

  reflection.set_cullingMask(reflectLayers & ~(1 << kWaterLayer));
  reflection.set_targetTexture(_reflectTexture);
  // A viewer at height 3 over a level plane at height 0 puts this node at height -3.
  reflection.node().set_position(mirror.MultiplyPoint(viewer.node().position()));
  {
    // Mirrored, the winding of every face turns round.
    Graphics::set_invertCulling(!Graphics::invertCulling());
    // Flips the state back rather than clearing it, so a caller that had already inverted culling
    // gets its own setting again, even if the render throws.
    const ScopeExit restore([] { Graphics::set_invertCulling(!Graphics::invertCulling()); });
    reflection.Render();
  }
  // One texture serves all viewers. Each viewer has it rendered anew before it draws, so the
  // content fits the camera at hand.
  for (const Ref<Engine::Material>& material : renderer.sharedMaterials()) {
    if (material && material->HasProperty(kReflectionProperty)) {
      material->SetTexture(kReflectionProperty, _reflectTexture);
    }
  }
}

void CreateMirrorRenderTexture::UpdateTexture() {
  // The texture is kept from frame to frame and exchanged only when the size setting changes.
  if (_reflectTexture && _oldReflectTexSize == reflectTexSize) return;
  if (_reflectTexture) RenderTexture::ReleaseTemporary(_reflectTexture);
  _reflectTexture = RenderTexture::GetTemporary(reflectTexSize, reflectTexSize, 16, rtf);
  _reflectTexture->set_name("ReflectTexture_" + std::to_string(instanceId()));
  _oldReflectTexSize = reflectTexSize;
}

Camera& CreateMirrorRenderTexture::ReflectionCameraFor(Camera& viewer) {
  // Comes before the lookup, because it erases from the same map that the reference below points
  // into.
  ForgetGoneViewers();
  ReflectionCamera& entry = _HashtableReflectCameras[viewer.instanceId()];
  if (!entry.camera) {
    const auto holder = New<Engine::Node>("ReflectCamera_" + std::to_string(instanceId()) + ",Camera_" +
                                          std::to_string(viewer.instanceId()));
    entry.camera = holder->AddComponent<Camera>();
    // Switched off, so that it renders only when RenderReflection asks for it.
    entry.camera->set_enabled(false);
    entry.camera->set_reusesShadowMap(true);
    holder->AddComponent<Engine::Skybox>();
    entry.viewer = &viewer;
  }
  return *entry.camera;
}

void CreateMirrorRenderTexture::CopyLens(const Camera& from, Camera& to) {
  to.set_clearFlags(from.clearFlags());
  const Ref<Engine::Skybox> sky = to.node().GetComponent<Engine::Skybox>();
  const Ref<Engine::Skybox> viewerSky = from.node().GetComponent<Engine::Skybox>();
  if (sky) {
    // The sky is switched off unless the viewer has one to show; otherwise a material copied in an
    // earlier frame would remain in the reflection.
    const bool useSky = from.clearFlags() == Engine::CameraClearFlags::Skybox && viewerSky && viewerSky->material;
    sky->set_enabled(useSky);
    if (useSky) sky->material = viewerSky->material;
  }
  to.set_backgroundColor(from.backgroundColor());
  to.set_farClipPlane(from.farClipPlane());
  to.set_nearClipPlane(from.nearClipPlane());
  to.set_orthographic(from.orthographic());
  to.set_fieldOfView(from.fieldOfView());
  to.set_aspect(from.aspect());
  to.set_orthographicSize(from.orthographicSize());
  to.set_renderingPath(from.renderingPath());
}

void CreateMirrorRenderTexture::ForgetGoneViewers() {
  std::erase_if(_HashtableReflectCameras, [](const auto& entry) {
    if (entry.second.viewer) return false;
    if (entry.second.camera) entry.second.camera->node().Destroy();  // not in the middle of a render
    return true;
  });
}

void CreateMirrorRenderTexture::OnDisable() {
  if (_reflectTexture) {
    // No material may go on naming a texture that the pool hands to somebody else.
    if (const Ref<Engine::Renderer> renderer = node().GetComponent<Engine::Renderer>()) {
      for (const Ref<Engine::Material>& material : renderer->sharedMaterials()) {
        // A material may be shared with another mirror and hold that mirror's texture by now, so
        // only our own is taken out.
        if (material && material->GetTexture(Engine::Shader::PropertyToID(kReflectionProperty)) == _reflectTexture) {
          material->SetTexture(kReflectionProperty, nullptr);
        }
      }
    }
    RenderTexture::ReleaseTemporary(_reflectTexture);
    _reflectTexture = nullptr;
  }
  for (const auto& [id, entry] : _HashtableReflectCameras) {
    if (entry.camera) entry.camera->node().DestroyNow();
  }
  _HashtableReflectCameras.clear();
}

Matrix4x4 CreateMirrorRenderTexture::ReflectionMatrix(const Vector3& n, const Vector3& point) {
  // Each point p becomes p - 2(n·p + d)n. For the normal (0, 1, 0) through height 2, d is -2, m(1,
  // 1) is -1 and m(1, 3) is 4, so height 5 goes to -1 and height 2 stays. A normal that is not of
  // unit length would scale the result.
  const float d = -Vector3::Dot(n, point);
  Matrix4x4 m;
  m(0, 0) = 1.f - 2.f * n.x * n.x;
  m(0, 1) = -2.f * n.x * n.y;
  m(0, 2) = -2.f * n.x * n.z;
  m(0, 3) = -2.f * d * n.x;
  m(1, 0) = -2.f * n.y * n.x;
  m(1, 1) = 1.f - 2.f * n.y * n.y;
  m(1, 2) = -2.f * n.y * n.z;
  m(1, 3) = -2.f * d * n.y;
  m(2, 0) = -2.f * n.z * n.x;
  m(2, 1) = -2.f * n.z * n.y;
  m(2, 2) = 1.f - 2.f * n.z * n.z;
  m(2, 3) = -2.f * d * n.z;
  m(3, 3) = 1.f;
  return m;
}

Matrix4x4 CreateMirrorRenderTexture::ObliqueProjection(const Matrix4x4& projection, const Vector4& clipPlane) {
  // The far corner of the view volume that lies furthest along the plane's normal, taken from clip
  // space back to camera space.
  const Vector4 corner = projection.inverse() * Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1.f, 1.f);
  // Scaled so that the plane gives 2 at that corner. There w is 1, so the new depth is 2 - 1 = 1
  // and the corner still lies on the far plane.
  const Vector4 scaled = clipPlane * (2.f / Vector4::Dot(clipPlane, corner));
  Matrix4x4 oblique = projection;
  // Row 2 plus row 3 now equals the scaled plane, so depth is -w, the near limit, exactly on the
  // clip plane. The other rows are untouched, so nothing moves on screen.
  oblique.SetRow(2, scaled - projection.GetRow(3));
  return oblique;
}
