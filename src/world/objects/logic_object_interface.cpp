/*
 * Turns an interaction with an object into a logical message that carries the object.
 * `NearlyObject` chooses the handler by the object's class, and the handler posts through
 * `PostAbout`, which drops null objects. The object under the pointer is the only state:
 * `MouseInObject` sets it, and a role's death or revival reads it. The remaining methods are
 * queries, and a switch for spring bones.
 */
#include "world/objects/logic_object_interface.h"

#include "action/core/action_interface.h"
#include "core/message/logical_message_notify.h"
#include "engine/animation/spring_bone.h"
#include "engine/scene/node.h"
#include "logic/animation/action_animation_comp.h"
#include "scene/grid/scene_block_data.h"
#include "world/look/material_controller.h"
#include "world/objects/logic_object_manager.h"

namespace {

void PostAbout(const Ref<SceneObject>& object, ELogicalMessageType message) {
  if (object) LogicalMessageNotify::Instance().Notify(message, object);
}

}  // namespace

bool LogicObjectInterface::IsRole(const Any& role) const { return static_cast<bool>(role.AsObject<RoleObject>()); }

// False for a value that is no logic object, as well as for one on the manager's list of
// unselectable objects.
bool LogicObjectInterface::IsCanSelect(const Any& obj) const {
  const auto object = obj.AsObject<LogicObjectBase>();
  return object && !LogicObjectManager::Instance().InUnableSelectList(object);
}

void LogicObjectInterface::RoleDieOrRevive(const Ref<RoleObject>& role, bool isDie) {
  if (!role) return;
  // The pointer's target gets its normal luminance back before either branch, so this holds for a
  // revival too.
  if (IsMouseOnObj(role)) MaterialController::Instance().SetObjectLuminanceNormal(role);
  if (!isDie) return ActionInterface::Instance().Revive(role);
  // The death action is started before the message goes out, so listeners find it already under
  // way. A revival posts nothing here.
  ActionInterface::Instance().Die(role, Vector3::zero);
  PostAbout(role, ELogicalMessageType::ObjectDie);
}

void LogicObjectInterface::CollectObject(const Ref<GroundItemObject>& obj) {
  PostAbout(obj, ELogicalMessageType::Collect_Object);
}

void LogicObjectInterface::EnterTransport(const Ref<PortalObject>& obj) {
  PostAbout(obj, ELogicalMessageType::Transport_Object);
}

void LogicObjectInterface::TalkNPC(const Ref<NpcObject>& obj) {
  if (!obj) return;
  // Only an `ActionAnimationComp` can play the talk. With another component, or none, the message
  // is still posted.
  if (const auto animation = Cast<ActionAnimationComp>(obj->AnimComp())) animation->PlayTalkAnimation();
  PostAbout(obj, ELogicalMessageType::Talk_ToNpc);
}

// An object of another kind matches none of the casts and has no effect.
void LogicObjectInterface::NearlyObject(const Ref<LogicObjectBase>& obj) {
  if (const auto npc = Cast<NpcObject>(obj)) return TalkNPC(npc);
  if (const auto item = Cast<GroundItemObject>(obj)) return CollectObject(item);
  if (const auto portal = Cast<PortalObject>(obj)) return EnterTransport(portal);
}

void LogicObjectInterface::MouseInObject(const Ref<LogicObjectBase>& obj) { m_nowMouseObject = obj; }
Ref<LogicObjectBase> LogicObjectInterface::GetMouseInObject() const { return m_nowMouseObject.Lock(); }

bool LogicObjectInterface::IsMouseOnObj(const Ref<LogicObjectBase>& obj) const {
  // Null is ruled out first, as it would otherwise equal the empty reference that is there when
  // the pointer is on nothing.
  return obj && obj == m_nowMouseObject.Lock();
}

bool LogicObjectInterface::IsScreen(const Ref<LogicObjectBase>& ob) const {
  return ob && IsScreen(ob->GetPosition().x, ob->GetPosition().z);
}

bool LogicObjectInterface::IsScreen(float x, float y) const {
  // Height plays no part: an object at (12, 5, 30) arrives as `x` 12 and `y` 30, and is tested as
  // (12, 0, 30).
  return SceneBlockData::Instance().WorldPosInWorldRange({x, 0.f, y});
}

float LogicObjectInterface::GetDistance(const Ref<LogicObjectBase>& obj1, const Ref<LogicObjectBase>& obj2,
                                        bool isPanel) const {
  // A missing object gives the same 0 as two objects at one spot. Without `isPanel` height counts:
  // from (0, 0, 0) to (3, 12, 4) is 13.
  if (!obj1 || !obj2) return 0.f;
  return isPanel ? obj1->GetDistance(obj2) : Vector3::Distance(obj1->GetPosition(), obj2->GetPosition());
}

void LogicObjectInterface::SetSpringBoneOnOff(const Ref<Engine::Node>& gameObject, bool isOpen) {
  if (!gameObject) return;
  for (const auto& bone : gameObject->GetComponentsInChildren<Engine::SpringBone>()) bone->isOn = isOpen;
}
