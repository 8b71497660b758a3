/*
 * Keeps an object's pose, scale and visibility in its own fields and copies them to a pooled
 * render root whenever there is one. `Init` takes the root and `Release` only switches it off and
 * unparents it, so it serves the next use until `Destory` gives it back. A body that arrives later
 * is hung under the root and the stored pose is applied again. Turning by direction goes through
 * `Face`, which reads the angles back from the root.
 */
#include "logic/object/logic_object_base.h"

#include "base/scope_exit.h"
#include "core/logic_base_global.h"
#include "engine/scene/node.h"
#include "logic/model/game_object_pool.h"

void LogicObjectBase::Init() {
  ModelObject::Init();
  if (!m_RenderObject) m_RenderObject = GameObjectPool::Instance().GetGameObject(m_eClass);
  m_vWorldPostion = m_vWorldEuler = Vector3::zero;
  m_RenderObject->set_position(m_vWorldPostion);
  m_RenderObject->set_eulerAngles(m_vWorldEuler);
  m_RenderObject->SetActive(true);
  m_modelData->set_bCanPool(true);
}

void LogicObjectBase::Release() {
  // The second test stops a listener of the notification below from starting the release again.
  if (!IsRunning() || m_leavingWorld) return;
  const Ref<LogicObjectBase> self = this;
  const ScopedValue leaving(m_leavingWorld, true);

  static const uint32_t objectRelease = NotifyBase::TopicOf(NotifyMessage::LogicObjectRelease);
  // Sent before anything is torn down, so listeners still find the object running and at its last
  // position.
  LogicBaseGlobal::LogicGlobalNotify().Notify(objectRelease, self);
  ModelObject::Release();
  ResetPlacement();
  if (const Ref<Engine::Node> root = m_RenderObject) {
    root->SetActive(false);
    root->SetParent(nullptr, false);
  }
}

void LogicObjectBase::Destory() {
  GiveBackRenderRoot(m_eClass);
  ModelObject::Destory();
}

void LogicObjectBase::Update() {
  ModelObject::Update();
  if (!m_bResetForward) return;
  // Finishes a tilt that crossed the level. With a forward y of 0.5 and a wanted -0.3, the product
  // is negative, so `SetForwardY` faces y 0 and sets the flag. Here the y is about 0, which no
  // longer counts as a crossing, and -0.3 is applied.
  SetForwardY(m_vWorldForwardY);
  // Cleared after the call, so that the flag does not bring the same tilt back in each later
  // `Update`.
  m_bResetForward = false;
}

void LogicObjectBase::LoadModel(const std::string& resPath) {
  if (resPath != "###") ModelObject::LoadModel(resPath);
}

void LogicObjectBase::SetAttachGameObject(const Ref<Engine::Node>& go) {
  ModelObject::SetAttachGameObject(go);
  if (!m_RenderObject) return;
  HangBodyUnderRoot(m_mainBodyPos);
  SetPosition(GetPosition());
  SetScale(GetScale());
  SetRotation(GetRotation());
}

void LogicObjectBase::set_Visible(bool visible) {
  if (m_bVisible == visible) return;
  m_bVisible = visible;
  Notify(NotifyMessage::OnVisible, this);
  // Reads the field and not the argument, because a listener may have changed the visibility
  // again. An object that is not running stays switched off.
  if (m_RenderObject) m_RenderObject->SetActive(m_bVisible && IsRunning());
}

void LogicObjectBase::SetPosition(const Vector3& position) {
  if (m_bIsLockPostion) return;
  m_vWorldPostion = position;
  if (m_RenderObject) m_RenderObject->set_position(position);
}

void LogicObjectBase::SetPositionXYZ(float x, float y, float z) { SetPosition({x, y, z}); }

void LogicObjectBase::SetScale(const Vector3& scale) {
  m_vWorldScale = scale;
  if (m_RenderObject) m_RenderObject->set_localScale(scale);
}

void LogicObjectBase::SetRotation(const Vector3& angles) {
  if (m_bLockRotate) return;
  m_vWorldEuler = angles;
  if (m_RenderObject) m_RenderObject->set_eulerAngles(angles);
}

void LogicObjectBase::SetYAngle(float angle) {
  // The qualified call goes past any override of `SetRotation` in a subclass.
  LogicObjectBase::SetRotation({m_vWorldEuler.x, angle, m_vWorldEuler.z});
}

Vector3 LogicObjectBase::GetForward() const { return m_RenderObject ? m_RenderObject->forward() : Vector3::forward; }

void LogicObjectBase::SetForward(const Vector3& forward) {
  // Written as a negated comparison so that a NaN length is turned away along with a zero one.
  if (m_bLockRotate || !m_RenderObject || !(forward.sqrMagnitude() > 0.f)) return;
  Face({forward.x, m_vWorldForwardY, forward.z});
}

void LogicObjectBase::SetForwardXYZ(float x, float y, float z) { SetForward({x, y, z}); }

void LogicObjectBase::SetForwardY(float forwardY) {
  if (m_bLockRotate || !m_RenderObject) return;
  m_vWorldForwardY = forwardY;
  const Vector3 forward = m_RenderObject->forward();
  // The tolerance keeps the rounding of a level facing from counting as a tilt.
  const bool crossesLevel = forward.y * forwardY < 0.f && std::abs(forward.y) > 1e-6f;
  if (crossesLevel) m_bResetForward = true;
  Face({forward.x, crossesLevel ? 0.f : forwardY, forward.z});
}

float LogicObjectBase::GetDistanceSquare(const Ref<LogicObjectBase>& a) const {
  if (!a) return -1.f;
  const Vector3 offset = a->m_vWorldPostion - m_vWorldPostion;
  return offset.x * offset.x + offset.z * offset.z;
}

float LogicObjectBase::GetDistance(const Ref<LogicObjectBase>& a) const {
  // Tests for null itself, since the root of -1 would be NaN. Offsets of 3 in x and 4 in z give 5,
  // whatever the height.
  return a ? std::sqrt(GetDistanceSquare(a)) : -1.f;
}

void LogicObjectBase::SetMainBodyPos(const Vector3& position) {
  m_mainBodyPos = position;
  ReapplyMainBodyPos();
}

void LogicObjectBase::ReapplyMainBodyPos() {
  if (m_MainBody) m_MainBody->set_localPosition(m_mainBodyPos);
}

void LogicObjectBase::Face(const Vector3& direction) {
  // A forward of (0, 5, 0) passes the test in `SetForward`, yet with no tilt it arrives here as
  // (0, 0, 0), which has no direction.
  if (direction.sqrMagnitude() == 0.f) return;
  m_RenderObject->set_forward(direction);
  m_vWorldEuler = m_RenderObject->eulerAngles();
}

void LogicObjectBase::ResetPlacement() {
  // The fields are written directly, so locks can't block the reset and the root is not moved.
  // `Init` places the root again.
  m_bIsLockPostion = m_bLockRotate = m_bResetForward = false;
  m_fVolume = m_vWorldForwardY = m_flyHeight = 0.f;
  DamageFilterShaderName.clear();
  ShowDamageFilter = false;
  m_bVisible = true;
  m_mainBodyPos = m_vWorldPostion = m_vWorldEuler = Vector3::zero;
  m_vWorldScale = Vector3::one;
}
