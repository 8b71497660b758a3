/*
 * Drives the camera finder through one frame step at a time: a camera set by hand wins over a
 * tagged one, and the tagged one steps in once the first is destroyed. A second test measures how
 * the projection scale falls with depth.
 */
#include "core/utility/camera_finder.h"

#include <gtest/gtest.h>

#include "core/utility/math_utility.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"

using namespace Engine;

namespace {

TEST(CameraFinder, FallsBackToTheEnginesMainCamera) {
  TestEngine engine;
  const auto tagged = New<Node>()->AddComponent<Camera>(), chosen = New<Node>()->AddComponent<Camera>();
  tagged->node().set_tag("MainCamera");
  chosen->node().set_position({1, 2, 3});
  CameraFinder::set_main(chosen);
  CameraFinder::OnBeforeLateUpate();
  EXPECT_EQ(CameraFinder::main(), chosen);
  EXPECT_TRUE(CameraFinder::isMainActiveAndEnabled);

  chosen->node().DestroyNow();
  CameraFinder::OnBeforeLateUpate();
  EXPECT_EQ(CameraFinder::main(), tagged);
  EXPECT_FALSE(CameraFinder::isMainActiveAndEnabled);
  // The tagged camera was never moved, so (1, 2, 3) is the place remembered from the destroyed
  // one.
  EXPECT_EQ(CameraFinder::mainPos, Vector3(1, 2, 3));
}

TEST(MathUtility, ThingsTwiceAsFarLookHalfAsLarge) {
  TestEngine engine;
  const auto camera = New<Node>()->AddComponent<Camera>();
  camera->node().set_eulerAngles({0, 90, 0});
  EXPECT_NEAR(MathUtility::GetProjectScale(*camera, {10, 0, 0}), 1.f, 1e-4f);
  // Turned by 90 degrees about y, the camera looks along +x, so only the 20 along x counts as
  // depth: 10 / 20 = 0.5, whatever the offsets 3 and 1.
  EXPECT_NEAR(MathUtility::GetProjectScale(*camera, {20, 3, 1}), 0.5f, 1e-4f);
}

}  // namespace
