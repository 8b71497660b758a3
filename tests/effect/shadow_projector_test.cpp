/*
 * Checks how the shadow projector controller sets itself up: it adopts a node that already bears
 * its name, configures the light camera on it, and joins the late update through a replaceable
 * hook. The second test keeps one controller across two stages to show that it builds once per run
 * and starts afresh when the former stage is gone.
 */
#include "base/scope_exit.h"
#include "core/logic_base_global.h"
#include "effect/shadow/shadow_projector_controller.h"
#include "engine/render/camera/camera.h"
#include "engine/render/effects/projector.h"
#include "support/test_stage.h"

namespace {

using namespace Engine;

class ShadowProjector : public testing::Test, public TestStage {};

TEST_F(ShadowProjector, TakesOverANodeOfItsNameWithALightCameraOfItsOwnSettings) {
  const auto node = New<Node>("ShadowProjector");
  // The camera starts with the opposite of what the controller wants, so the checks below cannot
  // pass on defaults.
  const auto found = node->AddComponent<Camera>();
  found->set_allowHDR(true);
  found->set_allowMSAA(true);
  found->set_useOcclusionCulling(true);

  // An empty hook lets init register itself without the game's update loop being there.
  LogicBaseGlobal::RegisterLateUpdate = [](const Action&, const std::string&) {};
  const auto controller = New<ShadowProjectorController>();
  controller->init(1 << 9, ~1);
  ASSERT_EQ(controller->go(), node);
  ASSERT_EQ(controller->lightCamera(), found);
  EXPECT_FALSE(found->allowHDR());
  EXPECT_FALSE(found->allowMSAA());
  EXPECT_FALSE(found->useOcclusionCulling());
  EXPECT_TRUE(found->reusesShadowMap()) << "its sunlit colour is never thrown";
  EXPECT_TRUE(found->orthographic());
  EXPECT_EQ(found->cullingMask(), 1 << 9);
  EXPECT_EQ(found->farClipPlane(), controller->projector()->farClipPlane);
  EXPECT_FALSE(node->activeSelf()) << "off until the shadows are opened";
}

TEST(ShadowProjectorRuns, EachRunBuildsTheProjectorOnceAndDrivesIt) {
  int joins = 0;
  // The hook counts registrations, and the previous one returns when the test ends.
  const ScopedValue<RegisterUpdateDelegate> hook(LogicBaseGlobal::RegisterLateUpdate,
                                                 [&](const Action&, const std::string&) { ++joins; });
  const auto controller = New<ShadowProjectorController>();
  Ref<Node> first;
  {
    // The stage ends with this block and takes its nodes with it, while the controller lives on
    // and must notice that its node is gone.
    TestStage stage;
    controller->init(1 << 9, ~1);
    first = controller->go();
    // A second call in the same run keeps the node and does not join again.
    controller->init(1 << 9, ~1);
    EXPECT_EQ(controller->go(), first);
  }
  TestStage next;
  controller->init(1 << 9, ~1);
  EXPECT_TRUE(controller->go() && controller->go() != first);
  // Three calls of init, but one registration for each of the two runs.
  EXPECT_EQ(joins, 2);
}

}  // namespace
