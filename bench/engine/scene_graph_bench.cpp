/*
 * Times frames of 10,000 nodes, of which 1,000 roots move and carry nine children each. Mover
 * shifts its root and then reads each child's world position in the same update, so the cost of
 * bringing the children's poses up to date falls within the frame.
 */
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "support/allocations.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

/// Moves its node, and reads the pose of everything on it as drawing would.
struct Mover : Component {
  void OnUpdate() override {
    node().Translate(Vector3::forward * Time::deltaTime());
    for (const Ref<Node>& child : node().children()) benchmark::DoNotOptimize(child->position());
  }
};

// Overrides nothing, so the parts carry a component without any update code of their own.
struct Decoration : Component {};

void FrameOf10000NodesWith1000Moving(benchmark::State& state) {
  TestEngine engine;
  for (int i = 0; i < 1000; ++i) {
    const auto root = New<Node>();
    root->AddComponent<Mover>();
    for (int j = 0; j < 9; ++j) New<Node>("part", *root)->AddComponent<Decoration>();
  }
  engine.RunFrames(3);
  const AllocationCounter allocations(state);
  for (auto _ : state) engine.RunFrames();
}
BENCHMARK(FrameOf10000NodesWith1000Moving)->Unit(benchmark::kMicrosecond);

}  // namespace
