#include <gtest/gtest.h>

#include "engine/controls/text/text_generator.h"
#include "support/test_engine.h"

namespace Engine {
namespace {

/// Each character's quad starts at its stop, give or take its bearing, on every line and for every alignment.
TEST(CaretStops, StandWhereTheQuadsAreAndFollowTheLines) {
  TestEngine engine;
  const std::string text = "ab 中文\nxyz";  // 4 quads, a blank, a line end, 3 quads
  for (const TextAnchor alignment : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    const TextSettings settings{.fontSize = 20, .alignment = alignment, .extents = {200, 100}};
    const auto quads = New<TextGenerator>(), carets = New<TextGenerator>();
    quads->Populate(text, settings);
    carets->PopulateCarets(text, settings);
    const std::vector<CaretStop>& stops = carets->caretStops();
    ASSERT_EQ(stops.size(), 10u);
    ASSERT_EQ(carets->lines().size(), 2u);
    const std::vector<UiVertex>& corners = quads->vertices();
    const int quadOf[] = {0, 1, -1, 2, 3, -1, 4, 5, 6};
    for (int at = 0; at < 9; ++at) {
      if (quadOf[at] < 0) continue;
      const Vector3 upperLeft = corners[quadOf[at] * 4].position;
      EXPECT_NEAR(upperLeft.x, stops[at].position.x, 3.f) << at;
      const TextLine& line = carets->lines()[stops[at].line];
      EXPECT_LE(upperLeft.y, line.top + 1.f) << at;
      EXPECT_GE(corners[quadOf[at] * 4 + 3].position.y, line.top - line.height - 1.f) << at;
    }
    EXPECT_EQ(stops[5].line, 0);  // before the line end
    EXPECT_EQ(stops[6].line, 1);
    EXPECT_GT(stops[9].position.x, stops[8].position.x);
    EXPECT_NEAR(carets->lines()[0].top - carets->lines()[0].height, carets->lines()[1].top, 1.f);
  }

  // A wrapped line keeps the blank it broke at; a line that was cut leaves its carets at the end of the last one.
  const TextSettings narrow{.fontSize = 20, .extents = {45, 22}};
  const auto carets = New<TextGenerator>();
  carets->PopulateCarets("aaa bbb ccc", narrow);
  const std::vector<CaretStop>& stops = carets->caretStops();
  EXPECT_EQ(carets->lines().size(), 1u);
  EXPECT_EQ(stops[3].line, 0);
  EXPECT_EQ(stops[11].line, 0);
  EXPECT_EQ(stops[11].position, stops[4].position);
  EXPECT_GT(stops[4].position.x, stops[3].position.x);
}

}  // namespace
}  // namespace Engine
