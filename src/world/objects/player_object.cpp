/*
 * Sets a player up and takes it down again, with extra duties for the one registered as local.
 * `Init` supplies the animation and step speed components before the base class starts, and
 * `PostCreate` requests the model. The local player also gets the follow camera there, and a
 * listener that posts `StopSelfMove` when walking or a moving attack turns into idling. `IsLocal`
 * is asked at that moment, so `LocalPlayer` has to be set before `PostCreate`.
 */
#include "world/objects/player_object.h"

#include "action/core/move_attack_action.h"
#include "core/message/logical_message_notify.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/message/logic_notify_data.h"
#include "world/camera/third_person_camera.h"
#include "world/objects/internal/action_kinds.h"
#include "world/objects/player_animation_comp.h"
#include "world/ride/ride_message.h"
#include "world/ride/step_speed_component.h"

using namespace Engine;

bool PlayerObject::IsLocalPlayer(const Ref<LogicObjectBase>& object) { return object && object == LocalPlayer(); }

void PlayerObject::ChangeShader(const Ref<Node>& go) {
  // Looked up on the first call and kept for all later ones. The reference is never destroyed, so
  // nothing is released through it at program exit.
  static const Ref<Shader>& playerShader = *new Ref<Shader>(Shader::Find(playerShaderName));
  if (!go || !playerShader) return;
  for (const Ref<Renderer>& renderer : go->GetComponentsInChildren<Renderer>()) {
    const Ref<Material> material = renderer->sharedMaterial();
    // The bundle's copy has the same name but is another object, so the name is what is compared.
    // Materials with other shaders stay as they are.
    if (material && material->shader() && material->shader()->name() == playerShaderName) {
      material->set_shader(playerShader);
    }
  }
}

void PlayerObject::ActionChanged(const Any& value, const Any&) {
  const auto change = value.As<Ref<LogicNotifyData5>>();
  // Here `nowAction` is the action being left, and `newAction` the one that takes over.
  const Ref<IObjectAction> old = change->nowAction.Lock();
  if (IsIdle(change->newAction.Lock()) && (IsMovement(old) || IsAction<MoveAttackAction>(old))) {
    LogicalMessageNotify::Instance().Notify(ELogicalMessageType::StopSelfMove);
  }
}

PlayerObject::PlayerObject() { m_eClass = ELogicalClass::Player; }

void PlayerObject::Init() {
  set_IsCanPlayIdle(false);
  // A component that is already there is kept, so a second `Init` does not replace it.
  if (!m_animComp) m_animComp = New<PlayerAnimationComp>();
  GetOrAddComponent<StepSpeedComponent>();
  AddNotify(RideMessage::SetMountEnd, {this, &PlayerObject::OnSetMountEnd});
  RoleObject::Init();
}

void PlayerObject::PostCreate(bool isToReady) {
  RequestModel(isToReady, "player");
  // `m_RenderObject` is used straight away, so `RequestModel` has to leave a node in it before it
  // returns.
  m_RenderObject->set_name("Player");
  if (!IsLocal()) return;
  m_RenderObject->GetOrAddComponent<ThirdPersonCamera>()->AttachGameObject(m_RenderObject, false);
  AddNotify(NotifyMessage::ActionChanged, &PlayerObject::ActionChanged);
}

void PlayerObject::Release() {
  // Keeps the object alive to the end of this method, even if the base class gives up the last
  // other reference.
  const Ref<PlayerObject> self = this;
  // Local or not: it may have been, before another took its place.
  if (const auto camera = m_RenderObject ? m_RenderObject->GetComponent<ThirdPersonCamera>() : nullptr)
    camera->DestroyNow();
  RemoveComponent<StepSpeedComponent>();
  RoleObject::Release();
  bFirstLogin = false;
  Race = CompanionCreateServerLineID = 0;
  FactionName.clear();
  CompanionName.clear();
}

void PlayerObject::SetAttachGameObject(const Ref<Node>& go) {
  RoleObject::SetAttachGameObject(go);
  // Portals compare against this time, so that a player who has just arrived is not sent off
  // again.
  if (IsLocal()) m_LocalPlayerAttachTime = Time::time();
}

void PlayerObject::OnSetMountEnd(const Any&, const Any&) {
  // The mount change may have moved the head, so a coming late update measures it again.
  if (const auto animation = Cast<PlayerAnimationComp>(m_animComp)) animation->bUpdateHpPos = true;
}
