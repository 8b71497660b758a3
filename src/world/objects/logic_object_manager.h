#pragma once

#include "core/core_singleton.h"
#include "world/objects/ground_item_object.h"
#include "world/objects/npc_object.h"
#include "world/objects/player_object.h"
#include "world/objects/portal_object.h"
#include "world/objects/scene_object_manager.h"

/// Orders scene objects by how near they are to the local player, as |dx| + |dz|.
class stPlayerDistanceComparer final : public Object {
 public:
  /// 1 when `a` is farther than `b`, -1 when it is nearer, 0 when they are as near. Without a local player all are
  /// as near; a missing object, or one whose position is not a number, counts as the farthest.
  int Compare(const Ref<SceneObject>& a, const Ref<SceneObject>& b) const;
};

/// Makes the scene objects, pools them, and lists them by kind. It starts updating when it is first asked for.
///
/// A new object's model is requested in a later update, a few a frame and newest first. With `bCreateImmd` it is then
/// instantiated without waiting in the pool's queue.
class LogicObjectManager final : public CoreSingleton<LogicObjectManager, SceneObjectManager> {
 public:
  Ref<PlayerObject> CreatePlayer(int iTableID, uint64_t iServerID, bool bLocalPlayer, const std::string& ModelPath,
                                 bool bCreateImmd);
  /// It takes the place of an NPC that has the server id, unless that is 0.
  Ref<NpcObject> CreateNPC(int iTableID, uint64_t iServerID, const std::string& ModelPath, bool bCreateImmd);
  Ref<GroundItemObject> CreateGroundItem(int iTableID, uint64_t iServerID, const std::string& modelPath,
                                         bool bCreateImmd);
  /// A portal that has the server id, 0 too, is given as it is.
  Ref<PortalObject> CreatePortal(int iTableID, uint64_t iServerID, const std::string& ModelPath, bool bCreateImmd);

  void RemoveObjectFromList(SceneObject& obj) override;
  /// Pools or destroys it now, once, releasing it first if need be. `isDestory` counts only for kinds without a pool.
  void DestoryObj(const Ref<SceneObject>& obj, bool isDestory) override;

  // Nothing outside a list.
  int GetRoleListCount() const;
  Ref<RoleObject> GetRoleForIndex(int index) const;
  int GetNpcListCount() const;
  Ref<NpcObject> GetNpcForIndex(int index) const;
  int GetGroundItemListCount() const;
  Ref<GroundItemObject> GetGroundItemFromIndex(int index) const;
  int GetPlayerListCount() const;
  Ref<PlayerObject> GetPlayerForIndex(int index) const;
  int GetPortalListCount() const;
  Ref<PortalObject> GetPortalForIndex(int index) const;

  /// Without `rawObj`, from the local player.
  Ref<RoleObject> GetMinDistanceCreature(int tableID, const Ref<LogicObjectBase>& rawObj) const;
  Ref<GroundItemObject> GetMinDistanceCroundItem(int tableID, const Ref<LogicObjectBase>& rawObj) const;
  /// Nearest to the local player first, by |dx| + |dz|. Does nothing without one.
  void PlayerListDistanceSort();

 private:
  friend CoreSingleton;
  LogicObjectManager() = default;

  Objects m_ltRoles;
  Objects m_ltNpcs;
  Objects m_ltItems;
  Objects m_ltPlayers;
  Objects m_ltPortals;
  const Ref<stPlayerDistanceComparer> m_PlayerDistanceComparer = New<stPlayerDistanceComparer>();
};
