/*
 * Carries a pooled effect through its uses. `InitEffect` activates the render root, notes the
 * start time and asks for the asset, whose body is hung under the root when it arrives. Updates
 * end the effect once its duration has passed, and releasing hides, detaches and resets it. The
 * root stays with the object between uses and is given back in `Destory`.
 */
#include "effect/object/effect_object.h"

#include "core/log/log_system.h"
#include "effect/object/effect_controller.h"
#include "effect/tree_walk.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/time.h"
#include "logic/model/game_object_pool.h"

using Engine::Node;
using Engine::Time;

namespace Effect {
namespace {

constexpr std::string_view kRootKind = "EffectObject";
constexpr float kLateArrival = 0.5f;
constexpr size_t kNameRoom = 63;
constexpr float kShortestSquaredForward = 0.01f;

void Split(const Vector3& vector, float& x, float& y, float& z) {
  x = vector.x;
  y = vector.y;
  z = vector.z;
}

}  // namespace

void EffectData::Reset() {
  EffectEndCallBack = nullptr;
  CallBackParam = {};
  fDuration = fBeginTime = 0.f;
  bIsVisible = true;
}

void EffectObject::InitEffect(const std::string& name) {
  if (!m_RenderObject) {
    m_RenderObject = GameObjectPool::Instance().GetGameObject(kRootKind);
    // Its first effect may have a short name and a later one a longer: room for any, so that none moves a text.
    ReserveNames(kNameRoom);
  }
  m_RenderObject->SetActive(true);
  if (m_RenderObject->name() != name) m_RenderObject->set_name(name);
  set_Name(name);
  m_data->fBeginTime = Time::time();
  Init();
  LoadModel(name);
}

void EffectObject::Update() {
  ModelObject::Update();
  // The comparison is strict: a duration of 0 ends at the first update whose time is later than
  // the start.
  if (IsRunning() && m_data->fDuration >= 0.f && Time::time() - m_data->fBeginTime > m_data->fDuration) End();
}

void EffectObject::End() {
  // Keeps the object alive if the callback drops the last other reference to it.
  const Ref<EffectObject> self = this;
  // The callback is emptied before it is called, so ending the effect again from inside cannot
  // call it twice. It gets a copy of the parameter, because a release from inside resets the data.
  Engine::Guarded([&] { std::exchange(m_data->EffectEndCallBack, nullptr).TryInvoke(Any(m_data->CallBackParam)); });
  Release();
}

void EffectObject::Release() {
  if (!IsRunning()) return;
  const Ref<EffectObject> self = this;
  ModelObject::Release();
  HideAndDetach();
  // Undoes the placing, so that a next use whose forward is too short to be applied faces the
  // default way, not the previous one.
  if (m_RenderObject) m_RenderObject->SetLocalPose(Vector3::zero, Quaternion::identity, Vector3::one);
  m_data->Reset();
}

void EffectObject::Destory() {
  GiveBackRenderRoot(kRootKind);
  ModelObject::Destory();
}

void EffectObject::SetAttachGameObject(const Ref<Node>& go) {
  LogSystem::Assert(!m_MainBody, "Repet load effect.");
  ModelObject::SetAttachGameObject(go);
  if (!m_MainBody) return;
  LogSystem::Assert(static_cast<bool>(m_RenderObject), "Load effect resource.");
  HangBodyUnderRoot(Vector3::zero);

  // Arriving 0.7 seconds after the start, the asset of a 2 second effect is hidden, while one with
  // a duration of -1 keeps its visibility.
  if (Time::time() - m_data->fBeginTime < kLateArrival) {
    set_Visible(true);
  } else if (m_data->fDuration >= 0.f) {
    set_Visible(false);
  }
  // The layer may have been set before the body was there, so it is applied again to the renderers
  // that came with it.
  if (Layer() >= 0) set_Layer(Layer());
}

void EffectObject::OnAttachRelease(const Any& value, const Any& attachParam) {
  HideAndDetach();
  ModelObject::OnAttachRelease(value, attachParam);
}

void EffectObject::set_Visible(bool visible) {
  if (std::exchange(m_data->bIsVisible, visible) != visible) RefreshVisible();
}

void EffectObject::RefreshVisible() {
  // A released effect stays hidden here when the controller's switch is turned on.
  if (!m_RenderObject || !IsRunning()) return;
  m_RenderObject->SetActive(m_data->bIsVisible && EffectController::Instance().bShowOrHideAllEffect());
}

void EffectObject::set_Layer(int layer) {
  ModelObject::set_Layer(layer);
  if (layer < 0 || !m_RenderObject) return;
  ForEachComponent<Engine::Renderer>(
      *m_RenderObject, [&](auto& renderer) { renderer.node().set_layer(layer); }, true);
}

Vector3 EffectObject::Position() const { return m_RenderObject ? m_RenderObject->position() : Vector3::zero; }

void EffectObject::set_Position(const Vector3& position) {
  if (m_RenderObject) m_RenderObject->set_position(position);
}

Vector3 EffectObject::Forward() const { return m_RenderObject ? m_RenderObject->forward() : Vector3::zero; }

void EffectObject::set_Forward(const Vector3& forward) {
  if (forward.sqrMagnitude() >= kShortestSquaredForward) SetForwardXYZ(forward.x, forward.y, forward.z);
}

void EffectObject::GetPositionXYZ(float& x, float& y, float& z) const { Split(Position(), x, y, z); }
void EffectObject::SetPositionXYZ(float x, float y, float z) { set_Position({x, y, z}); }
void EffectObject::GetForwardXYZ(float& x, float& y, float& z) const { Split(Forward(), x, y, z); }

void EffectObject::SetForwardXYZ(float x, float y, float z) {
  if (m_RenderObject) m_RenderObject->set_forward({x, y, z});
}

void EffectObject::HideAndDetach() {
  if (m_RenderObject) m_RenderObject->SetActive(false);
  if (m_RenderObject) m_RenderObject->SetParent(nullptr, false);
}

}  // namespace Effect
