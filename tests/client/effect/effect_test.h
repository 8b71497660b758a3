#pragma once

#include <gtest/gtest.h>

#include "effect/ground/ground_mesh_system.h"
#include "effect/object/effect_controller.h"
#include "engine/scene/time.h"
#include "support/test_effects.h"

/// Scripts get short names for what they use most, and the test fails when an error is left in the log.
class EffectTest : public testing::Test, public EffectWorld {
 protected:
  template <class... A>
  explicit EffectTest(A... arguments) : EffectWorld(arguments...) {
    Lua(R"(
      V, V2, V4, Color = Engine.Vector3, Engine.Vector2, Engine.Vector4, Engine.Color
      function At(x, y, z) return V(x, 2 + y, z) end
      function Near(a, b, tolerance) return math.abs(a - b) <= (tolerance or 0.001) end
      effects, beams = Effect.EffectController.Instance, LineEffect.LineSystem.Instance
      markers, Grow = GroundMesh.GroundMeshSystem.Instance, GroundMesh.GroundMeshScaleType
      flashes, buffs = DamageFilterController.Instance, BuffTextureController.Instance
      dissolves = DissolveManager.Instance
    )");
  }
  /// The effect systems last for the whole process: the markers and the effects that are left go, and reach their
  /// pools while this test's engine still runs. The pool is then emptied and the scripts' settings of the effects go,
  /// so that the next test starts as the first does. An endless effect left running would otherwise come back to the
  /// pool during a later test and be handed out there in place of the one that test gave back.
  ~EffectTest() override {
    EXPECT_EQ(log.Errors(), "");
    GroundMesh::GroundMeshSystem& markers = GroundMesh::GroundMeshSystem::Instance();
    for (const auto& marker : std::vector(markers.m_List()->items())) markers.RemoveGroundMeshObject(marker);
    Effect::EffectController& effects = Effect::EffectController::Instance();
    for (const auto& effect : std::vector(effects.RunningEffects()->items())) effect->Release();
    RunFrames(2);
    effects.Pool().Clear();
    effects.set_CanPool(false);
    effects.set_bShowOrHideAllEffect(true);
    effects.getEffectName = nullptr;
  }

  /// Frames, with game time standing still, until a Lua expression is true: loading takes what real time it takes.
  void Await(const std::string& expression) {
    Engine::Time::set_timeScale(0.f);
    ASSERT_TRUE(RunUntilLua(expression, 30.f)) << expression << "\n" << log.Errors();
    Engine::Time::set_timeScale(1.f);
  }
};
