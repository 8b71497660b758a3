/*
 * Times the updates of a crowd on hilly ground, once with 200 walkers and once with 50 casters.
 * Both benchmarks hand Measure a callback that gives an idle creature its next order. Measure lets
 * the crowd join, runs 3,000 frames unmeasured, then clocks the updates alone. Both use the same
 * shared world, so each run releases its creatures at the end.
 */
#include <chrono>

#include "action/core/action_interface.h"
#include "action/core/rotate_controller.h"
#include "action/core/simple_actions.h"
#include "action/skill/skill_script.h"
#include "base/math/random.h"
#include "support/allocations.h"
#include "support/shared_fixture.h"
#include "support/test_effects.h"
#include "support/test_skills.h"

namespace {

using namespace Engine;
using Crowd = std::vector<Ref<CreatureObject>>;

constexpr int kCells = 224;

// Heights run from 15 to 25. The mesh and the creatures' places both come from here, so nobody
// starts far off the ground.
Vector3 OnHills(float x, float z) { return {x, 20.f + 5.f * std::sin(0.1f * x) * std::cos(0.07f * z), z}; }

/// Rolling ground of 100,352 triangles.
void AddHills() {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (int at = 0; at < (kCells + 1) * (kCells + 1); ++at) {
    const auto [z, x] = std::div(at, kCells + 1);
    const int above = at + kCells + 1;
    vertices.push_back(OnHills(x, z));
    // The last row and column only close the cells before them, as a cell begun there would reach
    // past the grid. Corner 0 gives the triangles 0, 225, 226 and 0, 226, 1.
    if (x < kCells && z < kCells) triangles.insert(triangles.end(), {at, above, above + 1, at, above + 1, at + 1});
  }
  const auto mesh = New<Mesh>();
  mesh->set_vertices(vertices);
  mesh->set_triangles(triangles);
  const auto hills = New<Node>("Hills");
  hills->set_layer(ELayerName::GetLayerByName(ELayerName::Floor));
  hills->AddComponent<MeshCollider>()->set_sharedMesh(mesh);
}

struct HillWorld : EffectWorld {
  HillWorld() {
    Lua("function __LogicalMessageToLuaNotify() end; Effect.EffectController.Instance.CanPool = true");
    AddHills();
  }
};

/// Times the creatures' updates and turns, and `employ` for each that has stood for a frame. They join in one by one.
template <class Employ>
void Measure(benchmark::State& state, size_t count, const Employ& employ) {
  Crowd crowd;
  const auto act = [&] {
    for (const Ref<CreatureObject>& creature : crowd) {
      // Asked before Update, so a creature whose action ends in this very update is employed a
      // frame later.
      const bool idle = Cast<IdleAction>(creature->GetNowAction()) != nullptr;
      creature->Update();
      if (idle) employ(creature);
    }
    RotateController::Instance().Update();
  };
  EffectWorld& world = SharedFixture<HillWorld>();
  Random::InitState(1);
  for (int frame = 0; frame < 3000; ++frame) {
    // One joins per frame: 200 creatures are in after 200 frames, which leaves 2,800 for the full
    // crowd.
    if (crowd.size() < count) {
      crowd.push_back(world.Spawn(TestModels::kHero, OnHills(Random::Range(20.f, 200.f), Random::Range(20.f, 200.f))));
      world.objects.clear();
      ActionInterface::Instance().Idle(crowd.back());
    }
    act();
    world.RunFrames();
  }

  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = AllocationsSoFar();
    const auto start = std::chrono::steady_clock::now();
    act();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    allocations += AllocationsSoFar() - before;
    // Runs after both readings, so the rest of the frame counts neither as time nor as
    // allocations.
    world.RunFrames();
  }
  state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  for (const Ref<CreatureObject>& creature : crowd) creature->Release();
  if (!world.log.Errors().empty()) state.SkipWithError(world.log.Errors().c_str());
}

void WalkersOf200(benchmark::State& state) {
  Measure(state, 200, [](const Ref<CreatureObject>& walker) {
    const Vector3 goal = OnHills(Random::Range(20.f, 200.f), Random::Range(20.f, 200.f));
    // A leg is 5 to 20 units long, or shorter when the goal is nearer.
    const Vector3 leg = Vector3::MoveTowards(walker->GetPosition(), goal, Random::Range(5.f, 20.f));
    ActionInterface::Instance().MoveTo(walker, leg, 0, false, false);
  });
}
BENCHMARK(WalkersOf200)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

void CastersOf50(benchmark::State& state) {
  // Without its hits and the server's effect, it has the 20 commands that a skill runs.
  SkillScript::Instance().LoadData(TestSkills::Everything());
  const auto target = SharedFixture<HillWorld>().Spawn(TestModels::kHero, OnHills(100.f, 100.f));
  Measure(state, 50, [&](const Ref<CreatureObject>& caster) {
    // Every cast starts 8 to about 11.3 units from the target, measured flat: 8 along z and up to
    // 8 along x.
    caster->SetPosition(OnHills(Random::Range(92.f, 108.f), 92.f));
    ActionInterface::Instance().ReleaseSkill(caster, 1, 25, target, target->GetPosition(), true, false, true);
  });
}
BENCHMARK(CastersOf50)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
