/*
 * Presses the status bar panel's buttons through their click events and checks the bar states, the
 * dimming and the colours that the panel then reports. The buttons are assigned before the first
 * frames run, and the clicks come after.
 */
#include "ui/game/debug/status_bar_test.h"

#include <gtest/gtest.h>

#include "engine/controls/events/selectable.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"

namespace {

TEST(StatusBarPanel, ItsButtonsSetTheBarsAndMissingOnesAreSkipped) {
  TestEngine engine;
  const auto node = New<Engine::Node>("bars");
  const auto panel = node->AddComponent<StatusBarTest>();
  // Each button sits on a child node of the panel's own node, named after its purpose.
  const auto button = [&](const char* name) { return New<Engine::Node>(name, *node)->AddComponent<Engine::Button>(); };
  panel->hiddenButton = button("hidden");
  panel->ntranslucentOverContentButton = button("nav");
  panel->clolorButton = button("colour");
  panel->nclolorButton = button("ncolour");
  panel->toggleDimmedButton = button("dim");
  engine.RunFrames();

  panel->hiddenButton->onClick().Invoke();
  panel->ntranslucentOverContentButton->onClick().Invoke();
  panel->toggleDimmedButton->onClick().Invoke();
  EXPECT_EQ(panel->statusBarState(), SystemBarState::Hidden);
  EXPECT_EQ(panel->navigationBarState(), SystemBarState::TranslucentOverContent);
  EXPECT_TRUE(panel->dimmed());

  // The colour buttons toggle: the first click gives blue and green, the second black for both,
  // the third blue and green again.
  const std::pair<uint32_t, uint32_t> colours[] = {{StatusBarTest::kBlue, StatusBarTest::kGreen},
                                                   {StatusBarTest::kBlack, StatusBarTest::kBlack},
                                                   {StatusBarTest::kBlue, StatusBarTest::kGreen}};
  for (const auto& [status, navigation] : colours) {
    panel->clolorButton->onClick().Invoke();
    panel->nclolorButton->onClick().Invoke();
    EXPECT_EQ(panel->statusBarColor(), status);
    EXPECT_EQ(panel->navigationBarColor(), navigation);
  }
  // Three clicks are an odd number, so the toggle ends away from the default.
  EXPECT_FALSE(panel->isDefaultColor());
}

}  // namespace
