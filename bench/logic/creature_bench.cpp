/*
 * Times the logic of creatures at several depths: their updates alone, whole frames, one walk over
 * components, one posted record and one change of animation. The benchmarks all work on the world
 * that Crowd builds at its first call, so what one leaves behind, such as the animation playing,
 * is where the next begins.
 */
#include <benchmark/benchmark.h>

#include "logic/message/logic_notify_data.h"
#include "logic/part/exchange_part_component.h"
#include "support/allocations.h"
#include "support/test_world.h"

namespace {

// Has no work of its own, so the updates measure the handling of an action and not the action.
struct Standing final : IObjectAction {
  std::string __Type() const override { return "Standing"; }
  bool Run() override { return true; }
  EActionCancelType Cancel(const Ref<IObjectAction>&) override { return EActionCancelType::Cancel; }
};

/// A process has room for one engine, so the benchmarks share a crowd of 200 with three parts each.
TestWorld<>& Crowd() {
  // Built once and never deleted, so no destructor runs for it at exit.
  static TestWorld<>* const crowd = [] {
    auto* world = new TestWorld<>;
    Ref<ExchangePartObject> last;
    for (int i = 0; i < 200; ++i) {
      // Even places hold kHero and odd ones kAnimatorHero. SwitchAnimation picks its creature by
      // this order, with 0 and 1 as its arguments.
      const auto creature = world->Spawn(i % 2 ? TestModels::kAnimatorHero : TestModels::kHero);
      creature->AddModelMaterialComponent();
      creature->AddAction(New<Standing>());
      creature->PlayAnimation("stand", 0.f, Engine::WrapMode::Loop, false);
      for (const char* model : {TestModels::kSword, TestModels::kShield, TestModels::kGiant}) {
        last = creature->GetOrAddComponent<ExchangePartComponent>()->Exchangepart(
            model, EChangePartType::mountPoint, model, "Hand", 1.f, {}, {}, true, false);
      }
    }
    // By now `last` is the third part of the last creature, the final one asked for.
    world->AwaitBody(*last, TestModels::kGiant);
    world->RunFrames(200);
    return world;
  }();
  return *crowd;
}

/// The logic's share of a frame: components, actions and the part controller, without the engine's animation.
void Update200CreaturesWithThreeParts(benchmark::State& state) {
  const auto& creatures = Crowd().objects;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    ExchangePartController::Instance().Update();
    // Two loops, so that every creature has had its Update before the first LateUpdate.
    for (const auto& creature : creatures) creature->Update();
    for (const auto& creature : creatures) creature->LateUpdate();
  }
}
BENCHMARK(Update200CreaturesWithThreeParts)->Unit(benchmark::kMicrosecond);

void WholeFrameOf200Creatures(benchmark::State& state) {
  TestWorld<>& world = Crowd();
  AllocationCounter allocations(state);
  for (auto _ : state) world.RunFrames();
}
BENCHMARK(WholeFrameOf200Creatures)->Unit(benchmark::kMicrosecond);

void ComponentWalk(benchmark::State& state) {
  ModelObject& creature = *Crowd().objects[0];
  AllocationCounter allocations(state);
  // The qualified name calls the base class's Update directly, past any override in a derived
  // class.
  for (auto _ : state) creature.ComponentObject::Update();
}
BENCHMARK(ComponentWalk);

void DeliverARecord(benchmark::State& state) {
  const auto creature = Cast<AnimationObject>(Crowd().objects[0]);
  AllocationCounter allocations(state);
  for (auto _ : state) {
    // The record is made inside the loop, so its cost is timed along with the delivery.
    LogicNotifyData::Post(*creature, NotifyMessage::AnimationStart,
                          LogicNotifyData::G(creature, "stand", "move", Engine::WrapMode::Loop));
  }
}
BENCHMARK(DeliverARecord);

/// 0 is a clip player, 1 an animator.
void SwitchAnimation(benchmark::State& state) {
  const auto creature = Cast<AnimationObject>(Crowd().objects[state.range()]);
  const auto next = [&] {
    // Asks for the animation that is not playing, so that each call is a real change: from "stand"
    // to "move", then back.
    creature->PlayAnimation(creature->AnimName() == "move" ? "stand" : "move", 0.1f, Engine::WrapMode::Loop, false);
  };
  // Two calls go through both animations, which keeps the first use of either out of the
  // measurement.
  for (int i = 0; i < 2; ++i) next();
  AllocationCounter allocations(state);
  for (auto _ : state) next();
}
BENCHMARK(SwitchAnimation)->Arg(0)->Arg(1);

}  // namespace
