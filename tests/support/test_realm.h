#pragma once

#include "action/core/action_interface.h"
#include "core/frame/updater_manager.h"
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
    JoinTheRegistryToTheDriver();
    LoadGrid(OpenGrid().Write());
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

  /// The registry joins the frame driver when it is first made, once a process, and every test runs on a driver of its
  /// own: without this, the objects of all tests after the first would never get their models.
  static void JoinTheRegistryToTheDriver() {
    LogicObjectManager& registry = Registry();
    const Ref<UpdaterManager> driver = UpdaterManager::Instance();
    driver->RegisterUpdater({&registry, &LogicObjectManager::Update}, "SceneObjectManager");
    driver->RegisterLateUpdater({&registry, &LogicObjectManager::LateUpdate}, "SceneObjectManager");
  }

  uint64_t m_lastId = 0;
};
