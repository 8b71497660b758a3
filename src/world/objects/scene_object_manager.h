#pragma once

#include <optional>

#include "world/objects/scene_object.h"

class CustomTimer;

/// Lists every scene object, updates it, and disposes of it in the update after its release. `LogicObjectManager` is
/// the one instance.
///
/// Updates run newest first. During one, objects may be released and made freely: each that is still listed is updated
/// exactly once, and a new one waits for the next frame.
class SceneObjectManager : public Object {
 public:
  using Objects = std::vector<Ref<SceneObject>>;

  /// Has no model; it carries components that scripts want updated, after all the scene objects.
  PROPERTY const Ref<LogicObjectBase>& GlobalObj() const { return m_GlobalObj; }

  /// Posts `CreateSceneObject`.
  virtual void AddObject(SceneObject& obj);
  virtual void RemoveObjectFromList(SceneObject& obj);
  /// Posts `ReleaseObject`.
  virtual void DestoryObj(const Ref<SceneObject>& obj, bool isDestorty);
  /// Releases all but the local player.
  void RemoveOtherObject();
  void ClearAllObject();

  void Update();
  void LateUpdate();

  int GetObjectCount() const;
  /// Nothing outside the list.
  Ref<SceneObject> GetObjectAt(int index) const;
  bool ValidateObject(const Ref<LogicObjectBase>& ob) const;

  // Each gives the oldest running object that matches.
  Ref<SceneObject> FindObjectFromServerGUID(uint64_t id) const;
  Ref<SceneObject> FindObjectFromClientGUID(uint64_t GUID) const;
  Ref<SceneObject> FindObjectFromTableID(int tableId) const;
  Ref<SceneObject> FindObjectFromServerIDList(const Objects& list, uint64_t iServerID) const;
  Ref<SceneObject> FindObjectFromClienIDList(const Objects& list, uint64_t iClientID) const;
  Ref<SceneObject> FindObjectFromTableIDList(const Objects& list, int iTableID) const;
  /// By its render root, or any node below that.
  Ref<SceneObject> FindLogicFromGameObject(const Ref<Engine::Node>& go) const;

  /// The nearest to `rawObj` but itself; with a positive `tableID`, among those that have it.
  Ref<SceneObject> GetMinDistanceForList(const Objects& list, const Ref<LogicObjectBase>& rawObj, int tableID) const;
  /// The server ids of a class type within the radius, each followed by "|".
  std::optional<std::string> GetSceneObjectByRange(const Ref<LogicObjectBase>& obj,
                                                   const std::optional<std::string>& classType, int radius) const;

  void AddUnableSelect(const Ref<SceneObject>& obj);
  void RemoveUnableSelect(const Ref<SceneObject>& obj);
  bool InUnableSelectList(const Ref<LogicObjectBase>& go) const;

  /// A timer callback that puts every object on the physical ground, and removes its timer once it has.
  void OnCheckPosition(const Ref<CustomTimer>& timer, const Any& param);

  /// The most model loads that one update starts.
  int MAX_CREATE_NUM = 5;

 protected:
  SceneObjectManager();

  static Ref<SceneObject> At(const Objects& list, int index);
  /// Takes it out of the removal queue. False when it is not waiting there.
  bool Dequeue(const Ref<SceneObject>& obj);

 private:
  void RemoveObject(const Any& value, const Any& param);
  void SceneChangeBegin(const Any& value, const Any& param);
  void SceneLoadEnd(const Any& value, const Any& param);

  void DisposeOfReleased();
  template <class Visit>
  void WalkNewestFirst(Visit visit);
  /// Asks for the memory of the objects that the walk meets a few after the one at `next`, which must be in the list.
  NATIVE void AskAhead(size_t next) const;

  const Ref<LogicObjectBase> m_GlobalObj = New<LogicObjectBase>();
  Objects m_ltObjects;
  Objects m_ltRemoveList;
  Objects m_UnableSelectList;
  /// For each walk under way, how many objects it has yet to visit.
  std::vector<size_t> m_walks;
  /// The index in `m_ltRemoveList` that is being disposed of.
  size_t m_nextDisposal = 0;
};
