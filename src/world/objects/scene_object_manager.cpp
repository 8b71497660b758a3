/*
 * Keeps the list of live scene objects and drives them each frame. `AddObject` appends to the
 * list; a release notification reaches `RemoveObject`, which moves the object to a removal queue,
 * and the next `Update` empties that queue before it visits anyone. Updates and mass releases
 * share `WalkNewestFirst`, whose remaining counts live in `m_walks`. `RemoveObjectFromList`
 * corrects those counts, so any removal from `m_ltObjects` must go through it.
 */
#include "world/objects/scene_object_manager.h"

#include <algorithm>

#include "base/ask_for_memory.h"
#include "base/scope_exit.h"
#include "core/frame/custom_timer.h"
#include "core/frame/updater_manager.h"
#include "core/logic_base_global.h"
#include "core/message/logical_message_notify.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "logic/utility/physics_util.h"
#include "scene/grid/scene_block_data.h"
#include "world/objects/player_object.h"
#include "world/objects/render_object_interface.h"

namespace {

using Objects = SceneObjectManager::Objects;

constexpr const char* kUpdateTag = "SceneObjectManager";

// Lists are in order of arrival, so the first match is the oldest. Null entries are skipped, as
// callers may pass lists of their own.
template <class Test>
Ref<SceneObject> FirstRunning(const Objects& list, Test matches) {
  for (const Ref<SceneObject>& object : list) {
    if (object && object->IsRunning() && matches(*object)) return object;
  }
  return nullptr;
}

bool Holds(const Objects& list, const Ref<LogicObjectBase>& object) {
  // Null is never held, even though the removal queue can contain emptied slots.
  return object && std::find(list.rbegin(), list.rend(), object) != list.rend();
}

void SetHeight(SceneObject& object, float height) { object.SetPosition({object.GetPosX(), height, object.GetPosZ()}); }

void Post(ELogicalMessageType message, const Ref<SceneObject>& object) {
  LogicalMessageNotify::Instance().Notify(message, object);
}

}  // namespace

/// One object's error is logged, and does not cost the others their turn.
///
/// A crowd's objects and their components lie apart on the heap, and the walk waited on memory for each in turn: they
/// are asked for a few objects ahead, in steps that each read only what the step before asked for.
template <class Visit>
void SceneObjectManager::WalkNewestFirst(Visit visit) {
  // Each walk has its own entry, so a visit may start another walk. The entry is popped even if
  // the walk is left by an exception.
  m_walks.push_back(m_ltObjects.size());
  ScopeExit done([this] { m_walks.pop_back(); });
  while (m_walks.back() > 0) {
    AskAhead(m_walks.back() - 1);
    // The count drops before the visit, so the object's own removal leaves it right. The copied
    // reference keeps the object alive if the visit releases it. New objects are appended above
    // the count and are not met by this walk.
    const Ref<SceneObject> object = m_ltObjects[--m_walks.back()];
    Engine::Guarded([&] { visit(*object); });
  }
}

void SceneObjectManager::AskAhead(size_t next) const {
  // With `next` at 10, object 4 itself is asked for, then the first step of object 6 and the
  // second of object 8. By its visit an object has gone through all three, two visits apart. The
  // tests keep the unsigned indices from wrapping below zero.
  constexpr size_t kAhead = 2;
  if (next >= 3 * kAhead) AskForMemory(m_ltObjects[next - 3 * kAhead].get());
  if (next >= 2 * kAhead) {
    if (const SceneObject* object = m_ltObjects[next - 2 * kAhead].get()) object->AskAhead(0);
  }
  if (next >= kAhead) {
    if (const SceneObject* object = m_ltObjects[next - kAhead].get()) object->AskAhead(1);
  }
}

SceneObjectManager::SceneObjectManager() {
  UpdaterManager::RegisterStandingUpdater({this, &SceneObjectManager::Update}, kUpdateTag);
  UpdaterManager::RegisterStandingLateUpdater({this, &SceneObjectManager::LateUpdate}, kUpdateTag);
  // This notification is how released objects leave the list; nobody has to call `RemoveObject`.
  LogicBaseGlobal::LogicGlobalNotify().AddNotify(NotifyMessage::LogicObjectRelease,
                                                 {this, &SceneObjectManager::RemoveObject});
  LogicalMessageNotify& messages = LogicalMessageNotify::Instance();
  messages.AddNotify(ELogicalMessageType::RequestSceneLoad, {this, &SceneObjectManager::SceneChangeBegin});
  messages.AddNotify(ELogicalMessageType::SceneLoadEnd, {this, &SceneObjectManager::SceneLoadEnd});
}

void SceneObjectManager::AddObject(SceneObject& obj) {
  // Adding a listed object again does nothing and posts no second message.
  if (Holds(m_ltObjects, &obj)) return;
  m_ltObjects.emplace_back(&obj);
  Post(ELogicalMessageType::CreateSceneObject, &obj);
}

// Only takes the object off the lists. Queueing it for disposal is left to `RemoveObject`.
void SceneObjectManager::RemoveObjectFromList(SceneObject& obj) {
  // Keeps the object alive while the lists drop their references.
  const Ref<SceneObject> leaving = &obj;
  std::erase(m_UnableSelectList, leaving);
  // Objects mostly leave newest first, as the clearing walk releases them.
  const auto found = std::find(m_ltObjects.rbegin(), m_ltObjects.rend(), leaving);
  if (found == m_ltObjects.rend()) return;
  // Turns the reverse position into a forward index: the newest of 5 is at distance 0 from the
  // back, so 5 - 0 - 1 = 4.
  const size_t index = m_ltObjects.rend() - found - 1;
  for (size_t& unvisited : m_walks) {
    // Only objects still to be visited shift the count. With 3 left to visit, removing index 1
    // leaves 2 and the walk goes on with the right neighbour; removing index 3, the one being
    // visited, changes nothing.
    if (index < unvisited) --unvisited;
  }
  m_ltObjects.erase(m_ltObjects.begin() + index);
}

void SceneObjectManager::DestoryObj(const Ref<SceneObject>& obj, bool isDestorty) {
  if (!obj) return;
  // Listeners hear of it before the object is destroyed, and also when it is not to be destroyed.
  Post(ELogicalMessageType::ReleaseObject, obj);
  if (isDestorty) obj->Destory();
}

void SceneObjectManager::RemoveOtherObject() {
  WalkNewestFirst([](SceneObject& object) {
    if (PlayerObject::LocalPlayer() != &object) object.Release();
  });
}

void SceneObjectManager::ClearAllObject() {
  WalkNewestFirst([](SceneObject& object) { object.Release(); });
  // Comes after the walk, so the local player is still known while the objects are released.
  PlayerObject::set_LocalPlayer(nullptr);
}

void SceneObjectManager::Update() {
  // Runs first, so what is released during this update stays in the queue until the next one.
  DisposeOfReleased();
  int loads = 0;
  WalkNewestFirst([&](SceneObject& object) {
    if (object.isStartLoad() && loads < MAX_CREATE_NUM) {
      // Counted before the load, so one that fails still uses up its share. With 12 waiting and a
      // limit of 5, three updates start 5, 5 and 2, newest first.
      ++loads;
      object.StartLoad();
    }
    // Tested after the load, which may have changed the object's state.
    if (object.IsRunning()) object.Update();
  });
  m_GlobalObj->Update();
}

void SceneObjectManager::LateUpdate() {
  WalkNewestFirst([](SceneObject& object) { object.LateUpdate(); });
  m_GlobalObj->LateUpdate();
}

int SceneObjectManager::GetObjectCount() const { return static_cast<int>(m_ltObjects.size()); }
Ref<SceneObject> SceneObjectManager::GetObjectAt(int index) const { return At(m_ltObjects, index); }
bool SceneObjectManager::ValidateObject(const Ref<LogicObjectBase>& ob) const { return Holds(m_ltObjects, ob); }

Ref<SceneObject> SceneObjectManager::FindObjectFromServerGUID(uint64_t id) const {
  return FindObjectFromServerIDList(m_ltObjects, id);
}

Ref<SceneObject> SceneObjectManager::FindObjectFromClientGUID(uint64_t GUID) const {
  return FindObjectFromClienIDList(m_ltObjects, GUID);
}

Ref<SceneObject> SceneObjectManager::FindObjectFromTableID(int tableId) const {
  return FindObjectFromTableIDList(m_ltObjects, tableId);
}

Ref<SceneObject> SceneObjectManager::FindObjectFromServerIDList(const Objects& list, uint64_t iServerID) const {
  return FirstRunning(list, [&](const SceneObject& object) { return object.UniquelyID() == iServerID; });
}

Ref<SceneObject> SceneObjectManager::FindObjectFromClienIDList(const Objects& list, uint64_t iClientID) const {
  return FirstRunning(list, [&](const SceneObject& object) { return object.ClientGUID() == iClientID; });
}

Ref<SceneObject> SceneObjectManager::FindObjectFromTableIDList(const Objects& list, int iTableID) const {
  return FirstRunning(list, [&](const SceneObject& object) { return object.TableID() == iTableID; });
}

Ref<SceneObject> SceneObjectManager::FindLogicFromGameObject(const Ref<Engine::Node>& go) const {
  return FirstRunning(m_ltObjects, [&](const SceneObject& object) {
    return RenderObjectInterface::Instance().IsChildGameObject(object.RenderGameObject(), go);
  });
}

Ref<SceneObject> SceneObjectManager::GetMinDistanceForList(const Objects& list, const Ref<LogicObjectBase>& rawObj,
                                                           int tableID) const {
  if (!rawObj) return nullptr;
  Ref<SceneObject> nearest;
  float least = std::numeric_limits<float>::infinity();
  for (const Ref<SceneObject>& object : list) {
    if (!object || object == rawObj || !object->IsRunning()) continue;
    // A `tableID` of 0 or less accepts every kind.
    if (tableID > 0 && object->TableID() != tableID) continue;
    // The strict comparison lets the earlier entry win a tie.
    if (const float distance = Vector3::Distance(object->GetPosition(), rawObj->GetPosition()); distance < least) {
      least = distance;
      nearest = object;
    }
  }
  return nearest;
}

std::optional<std::string> SceneObjectManager::GetSceneObjectByRange(const Ref<LogicObjectBase>& obj,
                                                                     const std::optional<std::string>& classType,
                                                                     int radius) const {
  // Nothing comes back without an origin or a class type, but an empty string when no object
  // matches.
  if (!obj || !classType) return std::nullopt;
  std::string ids;
  for (const Ref<SceneObject>& object : m_ltObjects) {
    // The radius is inclusive, and `obj` itself is listed if its class matches. Ids 7 and 12 give
    // "7|12|".
    if (object->ClassType() == *classType &&
        Vector3::Distance(object->GetPosition(), obj->GetPosition()) <= static_cast<float>(radius)) {
      ids.append(std::to_string(object->UniquelyID())).push_back('|');
    }
  }
  return ids;
}

void SceneObjectManager::AddUnableSelect(const Ref<SceneObject>& obj) {
  // A released object would carry the mark into its next use.
  if (obj && obj->IsRunning() && !InUnableSelectList(obj)) m_UnableSelectList.push_back(obj);
}

void SceneObjectManager::RemoveUnableSelect(const Ref<SceneObject>& obj) { std::erase(m_UnableSelectList, obj); }

bool SceneObjectManager::InUnableSelectList(const Ref<LogicObjectBase>& go) const {
  // An object that waits for disposal counts as unmarked.
  return Holds(m_UnableSelectList, go) && !Holds(m_ltRemoveList, go);
}

void SceneObjectManager::OnCheckPosition(const Ref<CustomTimer>& timer, const Any&) {
  // Walks a copy, so that moving an object may change the list.
  for (const Ref<SceneObject>& object : Objects(m_ltObjects)) {
    bool found = true;
    const float flyHeight = object->FlyHeight();
    // A nonzero fly height is used as the y itself, without a ground query, and leaves `found`
    // true.
    const float height = flyHeight != 0.f ? flyHeight : PhysicsUtil::GetGroundHeight(object->GetPosition(), found);
    // Without ground under one object the timer stays registered, and its next call starts over
    // from the first object.
    if (!found) return;
    SetHeight(*object, height);
  }
  CustomTimerController::Instance().RemoveListener(timer);
}

Ref<SceneObject> SceneObjectManager::At(const Objects& list, int index) {
  return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

bool SceneObjectManager::Dequeue(const Ref<SceneObject>& obj) {
  // While the queue is disposed of, the object asked for is nearly always the one whose turn it is.
  const bool isNext = m_nextDisposal < m_ltRemoveList.size() && m_ltRemoveList[m_nextDisposal] == obj;
  const auto found = isNext ? m_ltRemoveList.begin() + m_nextDisposal : std::ranges::find(m_ltRemoveList, obj);
  // The test for null matters: emptied slots are null, and a search for null would find one.
  if (!obj || found == m_ltRemoveList.end()) return false;
  *found = nullptr;  // the queue may be being walked
  return true;
}

void SceneObjectManager::RemoveObject(const Any& value, const Any&) {
  // Every object that leaves the world posts this: found in the list by its identity, it needs no cast down its deep
  // hierarchy, which costs more than the search, since objects mostly leave newest first.
  const Object* const leaving = value.AsObject<Object>().identity();
  const auto found = std::find_if(m_ltObjects.rbegin(), m_ltObjects.rend(),
                                  [&](const Ref<SceneObject>& listed) { return listed.identity() == leaving; });
  // An object that is not listed is ignored, so a repeated release does not queue it twice.
  if (!leaving || found == m_ltObjects.rend()) return;
  // Copied before the removal, which erases the entry that `found` points to.
  const Ref<SceneObject> object = *found;
  RemoveObjectFromList(*object);
  // Guarded, so that a failing listener cannot keep the object out of the removal queue.
  Engine::Guarded([&] { Post(ELogicalMessageType::RemoveObject, object); });
  std::erase(m_UnableSelectList, object);  // a listener may have marked it again
  m_ltRemoveList.push_back(object);
}

void SceneObjectManager::SceneChangeBegin(const Any&, const Any&) { RemoveOtherObject(); }

void SceneObjectManager::SceneLoadEnd(const Any&, const Any&) {
  for (const Ref<SceneObject>& object : Objects(m_ltObjects)) {
    const float flyHeight = object->FlyHeight();
    // Takes the ground from the scene's block data, not from physics as `OnCheckPosition` does,
    // and in a single pass.
    SetHeight(*object,
              flyHeight != 0.f ? flyHeight : SceneBlockData::Instance().GetGroundHeight(object->GetPosition()));
  }
}

void SceneObjectManager::DisposeOfReleased() {
  // The size is read again each turn because a disposal can release further objects, which join
  // the queue and go in the same pass. Hence also the index and the copied reference: growth may
  // move the entries.
  for (size_t i = 0; i < m_ltRemoveList.size(); ++i) {
    m_nextDisposal = i;
    // Slots that `Dequeue` has emptied are skipped.
    if (const Ref<SceneObject> object = m_ltRemoveList[i]) Engine::Guarded([&] { DestoryObj(object, true); });
  }
  m_nextDisposal = 0;
  m_ltRemoveList.clear();
}
