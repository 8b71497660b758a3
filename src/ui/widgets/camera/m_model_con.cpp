/*
 * Ties together a render camera, a render texture and a model node for one widget. The texture
 * side goes through `m_renderTexture`, which is given this widget and the engine camera on each
 * call. The model side stores the placement in the widget first and then passes it to the model,
 * if there is one, so values written before `SetModel` are not lost. Camera and model are held
 * weakly and looked up on each use.
 */
#include "ui/widgets/camera/m_model_con.h"

#include "engine/render/texture/render_texture.h"
#include "ui/widgets/camera/m_camera.h"

namespace UI::MUI {

void MModelCon::RunCreationHook() {
  MRawImage::RunCreationHook();
  TryRefreshRenderTexture();
}

void MModelCon::OnAwake() {
  MRawImage::OnAwake();
  if (!m_renderMCamera) m_renderMCamera = node().GetComponentInChildren<MCamera>();
}

// For calls that need the camera; `RenderEngineCamera` is the quiet form, used for the texture,
// where a missing camera is allowed.
MCamera& MModelCon::RenderCamera() const {
  const Ref<MCamera> camera = mRenderCamera();
  if (!camera) throw NullReference("{} has no render camera", node().name());
  return *camera;
}

Ref<Engine::Camera> MModelCon::RenderEngineCamera() const {
  const Ref<MCamera> camera = mRenderCamera();
  return camera ? camera->uCamera() : nullptr;
}

void MModelCon::TryRefreshRenderTexture() {
  // A view whose template lacks a camera still shows its (empty) texture.
  m_renderTexture.FitTo(rect(), *this, RenderEngineCamera());
}

void MModelCon::SetRenderCameraState(const Engine::Vector3& position, const Engine::Vector3& rotation,
                                     const Engine::Vector3& scale) {
  // The model hangs below this node, so moving, turning or scaling the camera carries the model
  // along until its own placement is written again.
  Engine::Node& camera = RenderCamera().node();
  camera.set_position(position);
  camera.set_eulerAngles(rotation);
  camera.set_localScale(scale);
}

void MModelCon::SetModel(const Ref<Engine::Node>& m) {
  // A missing camera throws here, before `m_model` changes, so the earlier model stays current.
  // Passing none needs no camera.
  if (m) m->SetParent(&RenderCamera().node(), true);
  m_model = m;
  ApplyPlacement();
}

// Sends the stored values through the setters again, which write them to the new model; `m_model`
// must be set before this runs.
void MModelCon::ApplyPlacement() {
  set_modelPos(m_modelPos);
  set_modelRotation(m_modelRotation);
  set_modelLocalScale(m_modelLocalScale);
}

void MModelCon::set_modelPos(const Engine::Vector3& value) {
  m_modelPos = value;
  if (const Ref<Engine::Node> model = m_model.Lock()) model->set_localPosition(value);
}

void MModelCon::set_modelPosX(float value) { set_modelPos({value, m_modelPos.y, m_modelPos.z}); }
void MModelCon::set_modelPosY(float value) { set_modelPos({m_modelPos.x, value, m_modelPos.z}); }
void MModelCon::set_modelPosZ(float value) { set_modelPos({m_modelPos.x, m_modelPos.y, value}); }

// Stores the quaternion as given, without normalising it, so the component getters return exactly
// what was written.
void MModelCon::set_modelRotation(const Engine::Quaternion& value) {
  m_modelRotation = value;
  if (const Ref<Engine::Node> model = m_model.Lock()) model->set_rotation(value);
}

void MModelCon::set_modelRotationX(float value) {
  const Engine::Quaternion& q = m_modelRotation;
  // Replaces one raw component, not an angle: 1 on the default (0, 180, 0, 0) hands over (1, 180,
  // 0, 0).
  set_modelRotation({value, q.y, q.z, q.w});
}
void MModelCon::set_modelRotationY(float value) {
  const Engine::Quaternion& q = m_modelRotation;
  set_modelRotation({q.x, value, q.z, q.w});
}
void MModelCon::set_modelRotationZ(float value) {
  const Engine::Quaternion& q = m_modelRotation;
  set_modelRotation({q.x, q.y, value, q.w});
}
void MModelCon::set_modelRotationW(float value) {
  const Engine::Quaternion& q = m_modelRotation;
  set_modelRotation({q.x, q.y, q.z, value});
}

void MModelCon::set_modelLocalScale(const Engine::Vector3& value) {
  m_modelLocalScale = value;
  if (const Ref<Engine::Node> model = m_model.Lock()) model->set_localScale(value);
}

void MModelCon::set_modelLocalScaleX(float value) {
  // Each axis setter rebuilds the whole vector from the stored one: y = 2 on (1, 1, 1) gives (1,
  // 2, 1).
  set_modelLocalScale({value, m_modelLocalScale.y, m_modelLocalScale.z});
}
void MModelCon::set_modelLocalScaleY(float value) {
  set_modelLocalScale({m_modelLocalScale.x, value, m_modelLocalScale.z});
}
void MModelCon::set_modelLocalScaleZ(float value) {
  set_modelLocalScale({m_modelLocalScale.x, m_modelLocalScale.y, value});
}

int MModelCon::cameraCullingMask() const { return RenderCamera().cullingMask(); }
void MModelCon::set_cameraCullingMask(int value) { RenderCamera().set_cullingMask(value); }

void MModelCon::set_renderTexture(const Ref<Engine::RenderTexture>& value) {
  m_renderTexture.Hold(value, *this, RenderEngineCamera());
}

void MModelCon::Dispose() {
  // Comes before the base class's teardown, while the raw image and the camera can still be
  // reached to take the texture off them.
  m_renderTexture.TakeOff(*this, RenderEngineCamera());
  MRawImage::Dispose();
}

void MModelCon::DropReferences() {
  // Covers a widget destroyed without `Dispose`; after a `Dispose` the texture has already gone
  // back and is not returned twice.
  m_renderTexture.TakeOff(*this, RenderEngineCamera());
  MRawImage::DropReferences();
}

}  // namespace UI::MUI
