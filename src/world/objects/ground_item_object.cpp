/*
 * Requests the model of a ground item, and clears what scripts have filled in when the item is
 * released.
 */
#include "world/objects/ground_item_object.h"

#include "engine/scene/node.h"

GroundItemObject::GroundItemObject() { m_eClass = ELogicalClass::GroundItem; }

void GroundItemObject::PostCreate(bool isToReady) {
  RequestModel(isToReady, "item");
  m_RenderObject->set_name("Item " + Name());
}

void GroundItemObject::Release() {
  // Keeps the item alive to the end, as fields are still written after the base release.
  const Ref<GroundItemObject> self = this;
  SceneObject::Release();
  ItemNum = create_flag = 0;
  CreatePosition = RealPosition = Vector3::zero;
}
