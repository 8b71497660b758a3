#include "effect/shadow/shadow_projector_controller.h"

#include "core/logic_base_global.h"
#include "engine/render/camera/camera.h"
#include "engine/render/effects/projector.h"
#include "engine/scene/node.h"

using Engine::Node;
using Engine::RenderTexture;
using Engine::RenderTextureFormat;

namespace {

constexpr const char* kName = "ShadowProjector";
constexpr int kTextureSize = 512;
constexpr int kSamples = 4;
constexpr float kNearClipPlane = 0.01f;

RenderTextureFormat BestFormat() {
  for (const auto format : {RenderTextureFormat::ARGBHalf, RenderTextureFormat::ARGBFloat}) {
    if (RenderTexture::IsSupported(format)) return format;
  }
  return RenderTextureFormat::ARGB32;
}

}  // namespace

void ShadowProjectorController::init(int cameraCullingMask, int projectorIgnoreLayers) {
  if (m_go) return;  // its node goes with the engine that made it, and the next one's run builds it again
  _lastPos.reset();
  m_go = Node::Find(kName);
  if (!m_go) {
    m_go = New<Node>(kName);
    m_go->MarkPersistent();
  }
  m_go->SetActive(m_isActive);

  m_shadowTex = RenderTexture::GetTemporary(kTextureSize, kTextureSize, 0, BestFormat(), kSamples);
  m_shadowTex->set_name(kName);
  m_projector = m_go->GetOrAddComponent<Engine::Projector>();
  m_projector->ignoreLayers = projectorIgnoreLayers;
  m_lightCamera = m_go->GetOrAddComponent<Engine::Camera>();
  m_lightCamera->set_orthographic(true);
  m_lightCamera->set_cullingMask(cameraCullingMask);
  m_lightCamera->set_clearFlags(Engine::CameraClearFlags::SolidColor);
  m_lightCamera->set_backgroundColor(Color::clear);
  // A camera found on a node of that name may have been set up for something else.
  m_lightCamera->set_allowHDR(false);
  m_lightCamera->set_allowMSAA(false);
  m_lightCamera->set_useOcclusionCulling(false);
  // Only the coverage of its picture is thrown, never its colour, so the sun's shadows in it are not worth a map of
  // their own: it takes the screen's.
  m_lightCamera->set_reusesShadowMap(true);
  m_lightCamera->set_targetTexture(m_shadowTex);
  ApplyLens();
  ApplyMaterial();
  LogicBaseGlobal::RegisterLateUpdate({this, &ShadowProjectorController::LateUpdate}, "ShadowProjectorController");
}

void ShadowProjectorController::SetData(const Vector3& angles, float shadowfactor, float) {
  m_shadowfactor = shadowfactor;
  if (m_go) m_go->set_eulerAngles(angles);
  LateUpdate();
  ApplyMaterial();
}

void ShadowProjectorController::LateUpdate() {
  if (!m_isActive || !m_go) return;
  if (m_getSceneCreatureBounds) RefreshLightCamera(m_getSceneCreatureBounds());
  if (!target || _lastPos == target->position()) return;
  _lastPos = target->position();
  m_go->set_position(*_lastPos - m_go->forward() * (0.5f * _farClipPlane) + offset);
}

void ShadowProjectorController::set_IsActive(bool active) {
  m_isActive = active;
  if (m_go) m_go->SetActive(active);
}

void ShadowProjectorController::set_projectMaterial(const Ref<Engine::Material>& material) {
  m_projectMaterial = material;
  ApplyMaterial();
}

void ShadowProjectorController::set_farClipPlane(float value) {
  _farClipPlane = value;
  ApplyLens();
}

void ShadowProjectorController::set_orthographicSize(float value) {
  _orthographicSize = value;
  ApplyLens();
}

void ShadowProjectorController::ApplyLens() {
  if (!m_projector || !m_lightCamera) return;
  m_lightCamera->set_aspect(m_projector->aspectRatio = 1.f);
  m_lightCamera->set_nearClipPlane(m_projector->nearClipPlane = kNearClipPlane);
  m_lightCamera->set_farClipPlane(m_projector->farClipPlane = _farClipPlane);
  m_lightCamera->set_orthographicSize(m_projector->orthographicSize = _orthographicSize);
}

void ShadowProjectorController::ApplyMaterial() {
  if (!m_projector) return;
  m_projector->material = m_projectMaterial;
  if (!m_projectMaterial) return;
  m_projectMaterial->SetTexture("_ShadowTex", m_shadowTex);
  m_projectMaterial->SetFloat("_shadowfactor", m_shadowfactor);
}

void ShadowProjectorController::RefreshLightCamera(const Bounds& bounds) {
  // Back from the centre as far as the nearest corner.
  const Vector3 forward = m_go->forward();
  m_go->set_position(bounds.center - forward * Vector3::Dot(Vector3::Abs(forward), bounds.extents));
}
