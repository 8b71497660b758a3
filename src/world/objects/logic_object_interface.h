#pragma once

#include "base/any.h"
#include "core/core_singleton.h"

class GroundItemObject;
class LogicObjectBase;
class NpcObject;
class PortalObject;
class RoleObject;
namespace Engine {
class Node;
}

/// What the player does to scene objects. Most of it ends in a message for the scripts; a missing object is ignored.
class LogicObjectInterface final : public CoreSingleton<LogicObjectInterface> {
 public:
  bool IsRole(const Any& role) const;
  bool IsCanSelect(const Any& obj) const;

  /// A death posts `ObjectDie`.
  void RoleDieOrRevive(const Ref<RoleObject>& role, bool isDie);
  void CollectObject(const Ref<GroundItemObject>& obj);
  void EnterTransport(const Ref<PortalObject>& obj);
  void TalkNPC(const Ref<NpcObject>& obj);
  /// The player has walked up to it: whichever of those three fits.
  void NearlyObject(const Ref<LogicObjectBase>& obj);

  /// The object under the pointer.
  void MouseInObject(const Ref<LogicObjectBase>& obj);
  Ref<LogicObjectBase> GetMouseInObject() const;
  bool IsMouseOnObj(const Ref<LogicObjectBase>& obj) const;

  /// Whether it is on the scene's block grid. `y` is the world's z.
  bool IsScreen(const Ref<LogicObjectBase>& ob) const;
  bool IsScreen(float x, float y) const;
  /// With `isPanel`, heights are ignored.
  float GetDistance(const Ref<LogicObjectBase>& obj1, const Ref<LogicObjectBase>& obj2, bool isPanel) const;
  void SetSpringBoneOnOff(const Ref<Engine::Node>& gameObject, bool isOpen);

 private:
  Lease<LogicObjectBase> m_nowMouseObject;
};
