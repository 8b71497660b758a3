#pragma once

#include "action/core/action_interface.h"
#include "core/message/logical_message_notify.h"
#include "support/test_grids.h"
#include "support/test_world.h"
#include "world/action_event_manager.h"
#include "world/objects/logic_object_manager.h"
#include "world/path/search_path_manager.h"

/// A `TestWorld` with the game layer started: scene objects, actions and path search, on an open grid of 100 x 100 unit
/// cells whose corner is the origin.
class TestRealm : public TestWorld<> {
 public:
  static constexpr int kSide = 100;

  TestRealm() {
    ActionEventManager::Instance().InitPre();
    ActionInterface::InstallDefaultActions();
    ActionEventManager::Instance().Init();
    SearchPathManager::Instance().Init();
    LoadGrid(OpenGrid().Write());
  }
  /// The registry lasts for the whole process. This test's objects leave it, and the frames after give them and what
  /// they used back to their pools, while the engine that made their bodies still runs.
  ~TestRealm() {
    Registry().ClearAllObject();
    RunFrames(2);
  }

  static BlockFile OpenGrid() { return DrawGrid(std::vector(kSide, std::string(kSide, '.'))); }
  static Vector3 At(float x, float z) { return {x, kGroundHeight, z}; }
  static LogicObjectManager& Registry() { return LogicObjectManager::Instance(); }

  /// These two return once the body has arrived.
  Ref<PlayerObject> SpawnPlayer(bool isLocal, const Vector3& position, const std::string& model = TestModels::kHero) {
    return Place(Registry().CreatePlayer(1, ++m_lastId, isLocal, model, true), position);
  }
  Ref<NpcObject> SpawnNpc(const Vector3& position, const std::string& model = TestModels::kHero) {
    return Place(Registry().CreateNPC(2, ++m_lastId, model, true), position);
  }

  /// The payloads of a message, from now on.
  static Ref<List<Any>> Record(ELogicalMessageType message) {
    const auto payloads = New<List<Any>>();
    LogicalMessageNotify::Instance().AddNotify(message,
                                               [payloads](const Any& value, const Any&) { payloads->Add(value); });
    return payloads;
  }

 private:
  template <class T>
  Ref<T> Place(const Ref<T>& object, const Vector3& position) {
    object->SetPosition(position);
    AwaitBody(*object, object->ModelPath);
    return object;
  }

  uint64_t m_lastId = 0;
};
