#include <benchmark/benchmark.h>

#include "support/allocations.h"
#include "support/test_realm.h"
#include "world/ride/mount_manager.h"

namespace {

constexpr int kPlayers = 300, kMounted = 50;

TestRealm& Realm() {
  static TestRealm* const realm = new TestRealm;
  return *realm;
}

/// To and fro, for longer than any benchmark lasts.
std::vector<Vector3> Laps(float lane) {
  std::vector<Vector3> path;
  for (int i = 0; i < 100; ++i) path.push_back(TestRealm::At(i % 2 ? 90.f : 10.f, lane));
  return path;
}

void FillWithWalkers() {
  TestRealm& realm = Realm();
  TestRealm::Registry().ClearAllObject();
  for (int i = 0; i < kPlayers; ++i) {
    const std::vector<Vector3> path = Laps(5.f + 0.3f * static_cast<float>(i));
    const auto player = realm.SpawnPlayer(false, path[0], TestModels::kAnimatorHero);
    player->set_HpMpName("Head");
    player->StepSpeed = 3.f;
    player->AutoAddCollider();
    if (i % (kPlayers / kMounted) == 0) {
      MountManager::Instance().UseMount(*player, TestModels::kAnimatorHero, "Head", {}, 0, true, 3.f, 1.f, 1.f);
    }
    ActionInterface::Instance().MoveFromPath(player, path, static_cast<int>(path.size()), true, 0, false);
  }
  realm.RunFrames(30);
}

/// The engine's animation and physics are included, so the logic's share is less.
void WholeFrameOf300WalkingPlayers(benchmark::State& state) {
  FillWithWalkers();
  Realm().RunSeconds(25.f);  // everybody has turned a corner
  AllocationCounter allocations(state);
  for (auto _ : state) Realm().RunFrames();
}
BENCHMARK(WholeFrameOf300WalkingPlayers)->Unit(benchmark::kMicrosecond)->Iterations(2000);

/// Apart, so that a profiler can count the release alone: `--toggle-collect='*ReleaseEveryone*'`.
[[gnu::noinline]] void ReleaseEveryone() {
  TestRealm::Registry().ClearAllObject();
  TestRealm::Registry().Update();
}

/// With the update that pools or destroys them. Only the release's allocations are counted, not the refill's.
///
/// The first release of a process fills the pools that later ones reuse (the records of the instances kept, the
/// physics' tree, the lists of idle components and actions), some 370 allocations; one release before the loop lets
/// every repetition start from the same state.
void Release300Players(benchmark::State& state) {
  FillWithWalkers();
  ReleaseEveryone();
  int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillWithWalkers();
    state.ResumeTiming();
    const int64_t before = AllocationsSoFar();
    ReleaseEveryone();
    allocations += AllocationsSoFar() - before;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Release300Players)->Unit(benchmark::kMicrosecond)->Iterations(10);

}  // namespace
