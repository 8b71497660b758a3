#pragma once

#include <limits>

#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "logic/camera/camera_shake_controller.h"
#include "script/lua_manager.h"
#include "story/steps/step_factory.h"
#include "story_fixture.h"
#include "support/test_realm.h"
#include "world/camera/third_person_camera.h"
#include "world/input/input_manager.h"

namespace StoryTest {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_LT(Vector3::Distance(actual, expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

/// Stories over a world: ground at height 2, scene objects, actions, effects, a main camera, and the scripts' NPC
/// request, which makes an NPC of the hero's model.
class WorldStories : public StoriesOver<TestRealm> {
 protected:
  WorldStories() {
    camera->node().set_tag("MainCamera");
    InputSystem::InputManager::Instance().Init();
    LuaManager::Instance().Global()->Set("__RequestNpcObject", Any::Of(RequestNpc(&WorldStories::MakeNpc)));
    scripts = [this](std::string_view name, const Any& value) { records.push_back({std::string(name), value}); };
  }
  ~WorldStories() override {
    InputSystem::InputManager::Release();
    EndTheShake();
  }

  /// A step of the kind, read from its lines after the base line "mGUID_{guid}|mSatrtTime_{start}".
  template <class T>
  Ref<T> Step(int guid, float start = 0.f) {
    const auto step = New<T>();
    step->mGUID = guid;
    step->mSatrtTime = start;
    return step;
  }

  /// Plays a story of these steps, named "intro".
  void Play(const std::vector<Ref<Script_BaseData>>& steps) {
    AddStory("intro", steps);
    Activate("intro");
  }
  bool Running() const { return controller.FindRunning("intro") != nullptr; }
  void Stop() { Post(ELogicalMessageType::StoryForceStop, "intro"); }

  /// The records of one message, as the scripts heard them, in order.
  template <class R>
  std::vector<Ref<R>> Records(std::string_view message) const {
    std::vector<Ref<R>> found;
    for (const auto& [name, value] : records) {
      if (const Ref<R> record = Cast<R>(value.object()); name == message && record) found.push_back(record);
    }
    return found;
  }

  Ref<NpcObject> Npc(uint64_t clientId, const Vector3& position) {
    const Ref<NpcObject> npc = core.SpawnNpc(position);
    npc->set_ClientGUID(clientId);
    return npc;
  }

  const Ref<Engine::Camera> camera = New<Engine::Node>("Camera")->AddComponent<Engine::Camera>();
  /// Every message the scripts heard. Records are shared and refilled: only the last of a kind is as it was sent.
  std::vector<std::pair<std::string, Any>> records;

 private:
  /// The shake lasts for the whole process, and the next test's shakes would be ignored during it. One that lasts no
  /// time ends it at the next update.
  static void EndTheShake() {
    CameraShakeController& shake = CameraShakeController::Instance();
    shake.SetData(0.f, 0.f, 0.f, -std::numeric_limits<float>::infinity());
    Vector3 unused;
    shake.Update(unused, nullptr);
  }

  using RequestNpc = Delegate<Ref<NotifyBase>(int tableID, uint64_t serverID)>;

  static Ref<NotifyBase> MakeNpc(int tableID, uint64_t serverID) {
    if (tableID <= 0) return nullptr;
    return LogicObjectManager::Instance().CreateNPC(tableID, serverID, TestModels::kHero, true);
  }
};

}  // namespace StoryTest
