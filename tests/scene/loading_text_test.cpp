#include <gtest/gtest.h>

#include "scene/load/scene_new_manager.h"

// The loading screen reads the share of the scene's downloads as text: halves to even at two decimals, and 0 while
// no total is known yet rather than a division by nothing.
TEST(SceneLoadingText, ThePercentOfADownloadIsRoundedAndNeverUndefined) {
  const struct {
    int64_t progress, total;
    const char* text;
  } cases[] = {{0, 0, "0"}, {512, 0, "0"}, {0, 100, "0"}, {1, 3, "33.33"}, {2, 3, "66.67"}, {100, 100, "100"}};
  for (const auto& [progress, total, text] : cases) {
    EXPECT_EQ(SceneNewManager::PercentText(progress, total), text) << progress << " of " << total;
  }
}
