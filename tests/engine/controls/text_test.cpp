#include <gtest/gtest.h>

#include "engine/controls/text/label.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

struct TextLayouts : testing::Test, TestCanvas {
  TextLayouts() : TestCanvas(Options::Display::None) {}
  const std::vector<UiVertex>& LayOut(std::string_view text) {
    generator->Populate(text, settings);
    return generator->vertices();
  }

  /// Five Chinese characters fit on a line.
  TextSettings settings{.fontSize = 20, .verticalOverflow = VerticalWrapMode::Overflow, .extents = {100, 100}};
  const Ref<TextGenerator> generator = New<TextGenerator>();
};

TEST_F(TextLayouts, QuadsAndLines) {
  const struct {
    const char* text;
    size_t quads;
    int lines;
  } cases[] = {
      {"", 0, 1},
      {"a b\tc", 3, 1},
      {"a\r\nb\rc\n", 3, 4},
      {"<b>a</b><color=>b</color><size=9.5>c</size>", 3, 1},
      {"<x>", 3, 1},
      {"</i>", 4, 1},
      {"<b><i>a</b>", 1, 1},
      {"a<quad size=10 width=2 />", 2, 1},
      {"一二三四五六七八九十百", 11, 3},
      {"一二三 abcdef 四五六", 12, 3},
      {"abcde abcde abcde", 15, 3},
      {"abcde\u00A0abcde\u00A0abcde", 17, 2},
      {"一二三四五      ", 5, 1},
  };
  for (const auto& [text, quads, lines] : cases) {
    EXPECT_EQ(LayOut(text).size(), quads * 4) << text;
    EXPECT_EQ(generator->lineCount(), lines) << text;
    EXPECT_EQ(TextGenerator::CountQuads(text, settings), static_cast<int>(quads)) << "counted alone: " << text;
  }
}

TEST_F(TextLayouts, ABoxHasItsSizeItsCornersInOrderAndFollowsTheAlignment) {
  settings.alignment = TextAnchor::LowerRight;
  settings.scaleFactor = 2;
  const std::vector<UiVertex>& box = LayOut("<color=#f008><quad size=10 width=3 /></color>");
  const Vector3 corners[] = {{20, -40}, {50, -40}, {50, -50}, {20, -50}};
  ASSERT_EQ(box.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box[i].position, corners[i]);
  EXPECT_EQ(box[0].color, Color32(255, 0, 0, 0x88));
}

TEST_F(TextLayouts, TruncationAndBestFit) {
  settings.extents = {100, 50};
  settings.verticalOverflow = VerticalWrapMode::Truncate;
  EXPECT_EQ(LayOut("一二三四五六七八九十百千").size(), 10u * 4);
  settings.bestFit = true;
  EXPECT_EQ(LayOut("一二三四五六七八九十百千").size(), 12u * 4);
  EXPECT_EQ(generator->fontSizeUsed(), 16);
}

TEST_F(TextLayouts, ThePreferredSizeIsRightBeforeAnyDrawAndHoldsTheText) {
  root->AddComponent<CanvasScaler>()->set_referenceResolution({137, 137});
  const auto label = Add<Label>({0, 0, 1000, 10});
  label->set_text("一二三 and four");
  const Vector2 line(label->preferredWidth(), label->preferredHeight());
  label->rectTransform().set_sizeDelta({line.x - 1, 10});
  EXPECT_FLOAT_EQ(label->preferredHeight(), line.y * 2);
  label->rectTransform().set_sizeDelta(line);
  RunFrames();
  EXPECT_EQ(label->generator().vertices().size(), 10u * 4);
}

}  // namespace
}  // namespace Engine
