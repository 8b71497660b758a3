/*
 * Checks that an area which draws nothing still receives pointer presses inside its rectangle.
 */
#include "ui/framework/graphic/u_raycast.h"

#include <gtest/gtest.h>

#include "engine/controls/events/event_trigger.h"
#include "support/test_canvas.h"

namespace {

struct RaycastArea : testing::Test, TestCanvas {};

TEST_F(RaycastArea, DrawsNothingAndStillTakesThePress) {
  // Covers 50 to 150 both ways: (100, 100) is its middle and (10, 10) lies outside.
  const Ref<URaycast> area = Add<URaycast>({50, 50, 100, 100});
  int presses = 0;
  area->node().AddComponent<Engine::EventTrigger>()->AddListener(Engine::UiEvent::PointerDown,
                                                                 [&](const auto&) { ++presses; });
  RunFrames(2);
  EXPECT_EQ(Pixel(100, 100), Color::black);

  Tap({100, 100});
  EXPECT_EQ(presses, 1);
  Tap({10, 10});
  EXPECT_EQ(presses, 1);
}

}  // namespace
