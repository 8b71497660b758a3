/*
 * Carries scene objects from creation to pooling or destruction. A creation takes an object from
 * its kind's pool, or makes a new one for portals, runs it through `Start`, and then enters it in
 * the lists of its kind and in the base manager. Players and NPCs are also in the list of roles,
 * so a removal looks through all the lists. `DestoryObj` goes the other way: it releases,
 * dequeues, informs listeners and only then offers the object to the pools. The getters by index
 * read the same lists, so a removal or a sort changes what an index means.
 */
#include "world/objects/logic_object_manager.h"

#include <algorithm>

#include "base/exact_cast.h"
#include "core/memory/object_poll.h"

namespace {

template <class T>
Ref<T> TakeFromPool() {
  return LogicObjectPoll<T>::GetLogicObject(LogicObjectPoll<T>::kDefaultMaxNum);
}

/// Whether its kind's pool kept it; nothing when it is no `T`.
template <class T>
std::optional<bool> OfferToPool(const Ref<SceneObject>& object) {
  // Three outcomes: nothing means another kind, so the next pool may be tried; true means kept;
  // false means that the right pool declined it.
  const Ref<T> typed = ExactCast<T>(object);
  return typed ? std::optional(LogicObjectPoll<T>::RecycleLogicObject(typed)) : std::nullopt;
}

// The id, the path and the flag must be in place before `PostCreate`, since that is where the
// model is requested.
void Start(SceneObject& object, int tableId, uint64_t serverId, const std::string& modelPath, bool createAtOnce) {
  object.MData().set_bCreateImmd(createAtOnce);
  object.Init();
  object.SetID(tableId, serverId);
  object.ModelPath = modelPath;
  object.PostCreate(true);
}

// The result is still null when there is no local player either.
Ref<LogicObjectBase> OrLocalPlayer(const Ref<LogicObjectBase>& object) {
  return object ? object : Ref<LogicObjectBase>(PlayerObject::LocalPlayer());
}

}  // namespace

Ref<PlayerObject> LogicObjectManager::CreatePlayer(int iTableID, uint64_t iServerID, bool bLocalPlayer,
                                                   const std::string& ModelPath, bool bCreateImmd) {
  const Ref<PlayerObject> player = TakeFromPool<PlayerObject>();
  // Set before `Start`, so that whatever runs during the start already sees this object as the
  // local player.
  if (bLocalPlayer) PlayerObject::set_LocalPlayer(player);
  Start(*player, iTableID, iServerID, ModelPath, bCreateImmd);
  m_ltRoles.push_back(player);
  m_ltPlayers.push_back(player);
  AddObject(*player);
  return player;
}

Ref<NpcObject> LogicObjectManager::CreateNPC(int iTableID, uint64_t iServerID, const std::string& ModelPath,
                                             bool bCreateImmd) {
  if (iServerID != 0) {
    // The delay of -1 releases the old NPC at once, unless it already has a positive one. An NPC
    // that died with a delay of 3 seconds keeps that delay and loses only its unique id.
    if (const auto old = Cast<NpcObject>(FindObjectFromServerIDList(m_ltNpcs, iServerID))) old->setRelese(false, -1.f);
  }
  const Ref<NpcObject> npc = TakeFromPool<NpcObject>();
  Start(*npc, iTableID, iServerID, ModelPath, bCreateImmd);
  m_ltNpcs.push_back(npc);
  m_ltRoles.push_back(npc);
  AddObject(*npc);
  return npc;
}

Ref<GroundItemObject> LogicObjectManager::CreateGroundItem(int iTableID, uint64_t iServerID,
                                                           const std::string& modelPath, bool bCreateImmd) {
  const Ref<GroundItemObject> item = TakeFromPool<GroundItemObject>();
  Start(*item, iTableID, iServerID, modelPath, bCreateImmd);
  m_ltItems.push_back(item);
  AddObject(*item);
  return item;
}

Ref<PortalObject> LogicObjectManager::CreatePortal(int iTableID, uint64_t iServerID, const std::string& ModelPath,
                                                   bool bCreateImmd) {
  // The table id, path and flag of this call go unused when a portal is found.
  if (const auto existing = Cast<PortalObject>(FindObjectFromServerIDList(m_ltPortals, iServerID))) return existing;
  const Ref<PortalObject> portal = New<PortalObject>();
  Start(*portal, iTableID, iServerID, ModelPath, bCreateImmd);
  m_ltPortals.push_back(portal);
  AddObject(*portal);
  return portal;
}

void LogicObjectManager::RemoveObjectFromList(SceneObject& obj) {
  // The lists may hold the last references, so this one keeps the object alive while its entries
  // are erased.
  const Ref<SceneObject> leaving = &obj;
  SceneObjectManager::RemoveObjectFromList(obj);
  // Each is in a list once, and they mostly leave newest first.
  for (Objects* list : {&m_ltRoles, &m_ltPlayers, &m_ltItems, &m_ltNpcs, &m_ltPortals}) {
    const auto found = std::find(list->rbegin(), list->rend(), leaving);
    // `base()` of a reverse iterator points one past its element, hence the `next`. In {A, B, C}
    // with B leaving, `found.base()` is at C and `next(found).base()` at B. Erasing keeps the
    // order of the others.
    if (found != list->rend()) list->erase(std::next(found).base());
  }
}

void LogicObjectManager::DestoryObj(const Ref<SceneObject>& obj, bool isDestory) {
  // A copy, because `obj` may refer to an entry or a field that is cleared on the way.
  const Ref<SceneObject> object = obj;
  if (!object) return;
  if (object->IsRunning() && ValidateObject(object)) object->Release();
  // Only the call that takes the object off the queue goes on, so a repeated or nested call cannot
  // pool it twice.
  if (!Dequeue(object)) return;

  // Listeners hear of it before a creation of theirs could reuse it.
  SceneObjectManager::DestoryObj(object, false);
  // Cleared after the listeners were told, so they can still recognise the local player, and
  // before pooling, so that a reused object does not start out as one.
  if (PlayerObject::IsLocalPlayer(object)) PlayerObject::set_LocalPlayer(nullptr);
  std::optional<bool> pooled = OfferToPool<PlayerObject>(object);
  if (!pooled) pooled = OfferToPool<NpcObject>(object);
  if (!pooled) pooled = OfferToPool<GroundItemObject>(object);

  // A portal matches no pool, so `isDestory` decides: false recycles it, true destroys it. A
  // player whose pool declined it is destroyed even when `isDestory` is false.
  if (pooled.value_or(!isDestory)) {
    object->Recycle();
  } else {
    object->Destory();
  }
}

int LogicObjectManager::GetRoleListCount() const { return static_cast<int>(m_ltRoles.size()); }
Ref<RoleObject> LogicObjectManager::GetRoleForIndex(int index) const { return Cast<RoleObject>(At(m_ltRoles, index)); }
int LogicObjectManager::GetNpcListCount() const { return static_cast<int>(m_ltNpcs.size()); }
Ref<NpcObject> LogicObjectManager::GetNpcForIndex(int index) const { return Cast<NpcObject>(At(m_ltNpcs, index)); }
int LogicObjectManager::GetGroundItemListCount() const { return static_cast<int>(m_ltItems.size()); }

Ref<GroundItemObject> LogicObjectManager::GetGroundItemFromIndex(int index) const {
  return Cast<GroundItemObject>(At(m_ltItems, index));
}

int LogicObjectManager::GetPlayerListCount() const { return static_cast<int>(m_ltPlayers.size()); }

Ref<PlayerObject> LogicObjectManager::GetPlayerForIndex(int index) const {
  return Cast<PlayerObject>(At(m_ltPlayers, index));
}

int LogicObjectManager::GetPortalListCount() const { return static_cast<int>(m_ltPortals.size()); }

Ref<PortalObject> LogicObjectManager::GetPortalForIndex(int index) const {
  return Cast<PortalObject>(At(m_ltPortals, index));
}

Ref<RoleObject> LogicObjectManager::GetMinDistanceCreature(int tableID, const Ref<LogicObjectBase>& rawObj) const {
  return Cast<RoleObject>(GetMinDistanceForList(m_ltRoles, OrLocalPlayer(rawObj), tableID));
}

Ref<GroundItemObject> LogicObjectManager::GetMinDistanceCroundItem(int tableID,
                                                                   const Ref<LogicObjectBase>& rawObj) const {
  return Cast<GroundItemObject>(GetMinDistanceForList(m_ltItems, OrLocalPlayer(rawObj), tableID));
}

void LogicObjectManager::PlayerListDistanceSort() {
  if (!PlayerObject::LocalPlayer()) return;
  // This reorders the list that `GetPlayerForIndex` reads. The local player has distance 0 and so
  // comes to the front, while players that are equally near may end up in either order.
  std::ranges::sort(m_ltPlayers, [&](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
    return m_PlayerDistanceComparer->Compare(a, b) < 0;
  });
}

int stPlayerDistanceComparer::Compare(const Ref<SceneObject>& a, const Ref<SceneObject>& b) const {
  const Ref<PlayerObject> local = PlayerObject::LocalPlayer();
  if (!local) return 0;
  const auto distance = [from = local->GetPosition()](const Ref<SceneObject>& object) {
    if (!object) return std::numeric_limits<float>::infinity();
    const Vector3 offset = object->GetPosition() - from;
    // Steps along the two ground axes, without height: from (0, 0, 0), an object at (3, 50, -4) is
    // 7 away.
    const float steps = std::abs(offset.x) + std::abs(offset.z);
    return std::isnan(steps) ? std::numeric_limits<float>::infinity() : steps;  // a NaN would break the order
  };
  // Two infinite distances compare as equal, so missing objects tie with each other and the order
  // stays consistent.
  const float first = distance(a), second = distance(b);
  return first > second ? 1 : first < second ? -1 : 0;
}
