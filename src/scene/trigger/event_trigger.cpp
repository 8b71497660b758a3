/*
 * Relays each entry and exit, with the stored scene and event name, to the delegates shared by all
 * zones of the class.
 */
#include "scene/trigger/event_trigger.h"

#include "engine/scene/node.h"

namespace Trigger {

void EventTrigger::init() {
  // A collider or body that is already there keeps its own settings, trigger flag and gravity
  // included.
  if (!node().GetComponent<Engine::Collider>()) node().AddComponent<Engine::BoxCollider>()->isTrigger = true;
  if (!node().GetComponent<Engine::Rigidbody>()) node().AddComponent<Engine::Rigidbody>()->useGravity = false;
}

void EventTrigger::OnTriggerEnter(Engine::Collider& other) { s_TriggerEnterFunc.TryInvoke(SceneID, &other, EventName); }

void EventTrigger::OnTriggerExit(Engine::Collider& other) { s_TriggerLeaveFunc.TryInvoke(SceneID, &other, EventName); }

}  // namespace Trigger
