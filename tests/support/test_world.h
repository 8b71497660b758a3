#pragma once

#include "engine/physics/collider.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/model/game_object_pool.h"
#include "logic/object/creature_object.h"
#include "logic/part/exchange_part_controller.h"
#include "logic/sound/sound_controller.h"
#include "logic/spawn/asyn_load_mono_pool.h"
#include "logic/spawn/logic_mono_manager.h"
#include "logic/utility/layers.h"
#include "resource/load/async_load_dependent_manager.h"
#include "support/bundle_services.h"
#include "support/test_models.h"

/// Creatures with real models on real ground, over `BundleServices` (for a library's tests) or `TestClient`:
///
///     TestWorld<> world;
///     const auto hero = world.Spawn(TestModels::kHero);
///     world.RunSeconds(1.f);
///
/// The models come through the real loader. The ground is a slab on the floor layer, 200 across.
template <class Services = BundleServices>
class TestWorld : public Services {
 public:
  static constexpr float kGroundHeight = 2.f;

  /// `bundles` are installed beside those of `TestModels`. The other arguments go to the services.
  template <class... A>
  explicit TestWorld(std::vector<Engine::PackedBundle> bundles = {}, A... arguments) : Services(arguments...) {
    InstallBundles(this->data, "scene/", TestModels::Bundles(std::move(bundles)));
    SoundController::Instance().Init();
    ExchangePartController::Instance().Init();
    LogicMonoManager::Instance().Init();
    UpdaterManager::Instance()->RegisterUpdater([this] { Each(&ComponentObject::Update); }, "TestWorld");
    UpdaterManager::Instance()->RegisterLateUpdater([this] { Each(&ComponentObject::LateUpdate); }, "TestWorld");
    AddBlock(ELayerName::Floor, {0.f, kGroundHeight - 0.5f, 0.f}, {200.f, 1.f, 200.f});
  }
  ~TestWorld() { EmptyWhatOutlivesTheRun(); }

  /// An unseen box to stand on or to bump into.
  static Ref<Engine::Node> AddBlock(std::string_view layer, const Vector3& centre, const Vector3& size) {
    const auto block = New<Engine::Node>("Block");
    block->set_layer(ELayerName::GetLayerByName(layer));
    block->set_position(centre);
    block->AddComponent<Engine::BoxCollider>()->set_size(size);
    return block;
  }

  /// An unseen ball, as a tree's rounded crown.
  static Ref<Engine::Node> AddBall(std::string_view layer, const Vector3& centre, float radius) {
    const auto ball = New<Engine::Node>("Ball");
    ball->set_layer(ELayerName::GetLayerByName(layer));
    ball->set_position(centre);
    ball->AddComponent<Engine::SphereCollider>()->set_radius(radius);
    return ball;
  }

  /// A running creature without a body, which animates whether a camera sees it or not.
  template <class T = CreatureObject>
  Ref<T> AddCreature(const Vector3& position = {0.f, kGroundHeight, 0.f}) {
    const Ref<T> creature = New<T>();
    creature->set_AnimComp(New<ActionAnimationComp>());
    creature->Init();
    creature->set_AnimCullType(Engine::AnimationCullingType::AlwaysAnimate);
    creature->set_AnimatorCullMode(Engine::AnimatorCullingMode::AlwaysAnimate);
    creature->SetPosition(position);
    objects.push_back(creature);
    return creature;
  }

  /// The same, once its body has arrived.
  template <class T = CreatureObject>
  Ref<T> Spawn(const std::string& model = TestModels::kHero, const Vector3& position = {0.f, kGroundHeight, 0.f}) {
    const Ref<T> creature = AddCreature<T>(position);
    creature->LoadModel(model);
    AwaitBody(*creature, model);
    return creature;
  }

  /// Frames until the object shows that model; throws when it never does.
  void AwaitBody(ModelObject& object, const std::string& model) {
    this->RunUntil([&] { return object.MData().ResPath() == model || !this->log.Errors().empty(); });
    if (object.MData().ResPath() != model) throw Error("{} did not load: {}", model, this->log.Errors());
  }

  /// These are updated every frame, while they are running.
  std::vector<Ref<ModelObject>> objects;

 private:
  /// The pools and the bundle loader last for the whole process, and would hand the next test the objects and bundles
  /// of this one, whose files are gone with it. They are emptied while the engine still runs, and while what waits for
  /// a load is still here to hear of its failure.
  static void EmptyWhatOutlivesTheRun() {
    SoundController::Instance().Pool().Clear();
    ExchangePartController::Instance().Pool().ClearPool();
    GameObjectPool::Instance().Clear();
    AsynLoadMonoPool::Instance().ClearAllData();
    ResourceLoad::AsyncLoadDependentManager::Instance().UnLoadAllAsset(true);
  }

  void Each(void (ComponentObject::*step)()) {
    for (size_t i = 0; i < objects.size(); ++i) {
      if (const Ref<ModelObject> object = objects[i]; object->IsRunning()) ((*object).*step)();
    }
  }
};
