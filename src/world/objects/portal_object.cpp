/*
 * Sends the local player on when it walks into a trigger box. `PostCreate` prepares the node and
 * binds its `PortalTrigger` to `TriggerEnterFunc`, which sorts out what came in, puts the player
 * to idling and then reports the portal through `EnterTransport`.
 */
#include "world/objects/portal_object.h"

#include "action/core/action_interface.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/objects/logic_object_interface.h"
#include "world/objects/logic_object_manager.h"

using namespace Engine;

namespace {

/// A player who arrives inside a portal is not sent straight back.
constexpr float kArrivalGraceSeconds = 0.5f;

}  // namespace

void PortalTrigger::OnTriggerEnter(Collider& other) { s_TriggerEnterFunc.TryInvoke(other); }

PortalObject::PortalObject() { m_eClass = ELogicalClass::Portal; }

void PortalObject::PostCreate(bool isToReady) {
  RequestModel(isToReady, "portal");
  Node& root = *m_RenderObject;
  // A collider that the node already has is kept with its own size and settings; `BodySize` then
  // has no effect.
  if (!root.GetComponent<Collider>()) {
    const Ref<BoxCollider> box = root.AddComponent<BoxCollider>();
    box->set_size(BodySize);
    box->isTrigger = true;
  }
  const Ref<Rigidbody> body = root.GetOrAddComponent<Rigidbody>();
  // With no gravity and a kinematic body, physics does not move the portal.
  body->useGravity = false;
  body->isKinematic = true;
  m_Pt = root.GetOrAddComponent<PortalTrigger>();
  m_Pt->s_TriggerEnterFunc = {this, &PortalObject::TriggerEnterFunc};
}

void PortalObject::SetAttachGameObject(const Ref<Node>& go) {
  SceneObject::SetAttachGameObject(go);
  m_AttachTime = Time::time();
  if (m_RenderObject) m_RenderObject->set_name("Portal " + Name());
}

void PortalObject::SetPosition(const Vector3& vNewPosition) {
  SceneObject::SetPosition(vNewPosition + Vector3(0.f, fPosOffsetY, 0.f));
  // Every move turns the portal back to `fYangle`, so a yaw set in another way lasts only until
  // the next one.
  SetYAngle(fYangle);
}

void PortalObject::TriggerEnterFunc(Collider& other) {
  const Ref<PlayerObject> player = PlayerObject::LocalPlayer();
  // The collider belongs to a node, so the node's logic object is looked up and compared. Monsters
  // and other players end here.
  if (!player || LogicObjectManager::Instance().FindLogicFromGameObject(&other.node()) != player) return;
  // With an arrival at 20, entering at 20.3 is ignored and entering at 20.6 goes through.
  if (Time::time() - PlayerObject::LocalPlayerAttachTime() <= kArrivalGraceSeconds) return;
  ActionInterface::Instance().Idle(player);
  LogicObjectInterface::Instance().EnterTransport(this);
}
