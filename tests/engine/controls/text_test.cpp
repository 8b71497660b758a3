#include <gtest/gtest.h>
#include <malloc.h>

#include <functional>
#include <set>

#include "engine/controls/internal/font_face.h"
#include "engine/controls/internal/sized_font.h"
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
  /// The caret stop at which the text's second line starts: the count of those on its first.
  size_t secondLineStart(const std::string& text) {
    generator->PopulateCarets(text, settings);
    const std::vector<CaretStop>& stops = generator->caretStops();
    const auto first = std::ranges::find_if(stops, [](const CaretStop& stop) { return stop.line > 0; });
    return static_cast<size_t>(first - stops.begin());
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

// A closing mark goes down with the character before it and an opening one with the character after it, whether the
// line breaks between Chinese characters or, having no place to break, where it is full.
TEST_F(TextLayouts, NoLineStartsWithAClosingMarkOrEndsWithAnOpeningOne) {
  const size_t full = secondLineStart(std::string(40, 'x'));
  ASSERT_GT(full, 2u);
  const struct {
    std::string text;
    size_t secondLine;
  } cases[] = {
      {"一二三四五。六", 4},
      {"一二三四五」六", 4},
      {"一二三四五]六", 4},
      {"一二三四「五六", 4},
      {"一二三四[五六", 4},
      {std::string(full, 'x') + "）xx", full - 1},
      {std::string(full - 1, 'x') + "x\u00A0xx", full},
  };
  for (const auto& [text, secondLine] : cases) EXPECT_EQ(secondLineStart(text), secondLine) << text;
}

// Where a line's only places to break lie inside a bracketed word, the word goes down whole, its opening mark with it;
// one that starts the line, and so cannot go down, leaves the line to break where it is full rather than inside it, as
// a chat line "[系统]" joined to its Latin text by no-break spaces does. Elsewhere lines break as they did: where there
// is a place to break outside the word, and at the blanks inside brackets around words.
TEST_F(TextLayouts, ABracketedWordThatHoldsTheLinesOnlyBreaksGoesDownWhole) {
  const size_t full = secondLineStart(std::string(40, 'x'));
  ASSERT_GT(full, 6u);
  const std::string x(full, 'x');
  const struct {
    std::string text;
    size_t secondLine;
  } cases[] = {
      // The word holds the only places to break: it goes down with its mark, or starts the line and fills it.
      {"xx\u00A0「系统」\u00A0一二", 3},
      {"xx\u00A0[系统]\u00A0" + x, 3},
      {"「系统」\u00A0一二三", 5},
      // Chinese around the word, and Latin blanks, give other places to break.
      {"一二三「四五」六", 5},
      {"一二「三四五六七八」", 5},
      {"一二三四五六", 5},
      {"(" + std::string(full - 3, 'x') + " xxxx)", full - 1},
      {"xx [xx " + x + "]", 7},
  };
  for (const auto& [text, secondLine] : cases) EXPECT_EQ(secondLineStart(text), secondLine) << text;
  EXPECT_GT(secondLineStart("[系统]\u00A0" + x), 5u) << "the Latin that follows fills the line";
}

// A hyphen lets the line break after it inside a word, after a letter or a digit; one that begins a word, as an
// option's "-D" or a minus sign does, or that follows another mark, goes down with the word.
TEST_F(TextLayouts, AHyphenBreaksTheLineOnlyInsideAWord) {
  const size_t full = secondLineStart(std::string(40, 'x'));
  ASSERT_GT(full, 6u);
  const std::string x(full, 'x');
  const struct {
    std::string text;
    size_t secondLine;
  } cases[] = {
      {"ab-" + x, 3},
      {"12-" + x, 3},
      {"\u00E9t\u00E9-" + x, 4},
      {"ab -" + x, 3},
      {"ab -DWAYFARER_DEVELOPMENT=ON", 3},
      {"-" + x + "x", full},
      {"ab (-" + x, 3},
      {"ab --" + x, 3},
  };
  for (const auto& [text, secondLine] : cases) EXPECT_EQ(secondLineStart(text), secondLine) << text;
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

// A text's own tags cannot make it wider than its characters at the largest size: a box is held as a size is.
TEST_F(TextLayouts, SizesAndBoxesAreHeldToTheLargestSize) {
  const float most = static_cast<float>(Font::MaxPixelSize);
  const struct {
    const char* text;
    float width;
  } cases[] = {
      {"<quad size=500 width=4294967295 />", most},
      {"<quad size=1e30 width=1e30 />", most},
      {"<quad size=10 width=1e38 /><quad size=10 width=1e38 />", 2 * most},
      {"<quad size=400 width=2 />", most},
      {"<quad size=100 width=2 />", 200},
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(TextGenerator::GetPreferredWidth(text, settings), width) << text;
  EXPECT_LE(TextGenerator::GetPreferredWidth("<size=1e30>W</size>", settings), most);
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

/// A label keeps the lines of its last layout for its next: after each change, what it gives is what a generator that
/// never laid anything out gives, whether its height or its mesh is asked for first.
TEST_F(TextLayouts, ALabelThatKeepsItsLinesGivesWhatAFreshLayoutGivesAfterEachChange) {
  const auto label = Add<Label>({0, 0, 100, 40});
  label->set_verticalOverflow(VerticalWrapMode::Truncate);
  const auto other = New<Font>(std::make_unique<FontFace>("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"text", [&] { label->set_text("abcde abcde abcde abcde"); }},
      {"text of the same length", [&] { label->set_text("abcdeabcdeabcde abcdeab"); }},
      {"width",
       [&] {
         label->rectTransform().set_sizeDelta({60, 40});
       }},
      {"height only",
       [&] {
         label->rectTransform().set_sizeDelta({60, 200});
       }},
      {"font", [&] { label->set_font(other); }},
      {"font size", [&] { label->set_fontSize(11); }},
      {"style", [&] { label->set_fontStyle(FontStyle::Bold); }},
      {"line spacing", [&] { label->set_lineSpacing(1.5f); }},
      {"colour", [&] { label->set_color(Color::red); }},
      {"tags as text", [&] { label->set_text("<b>abcde</b> abcde"), label->set_supportRichText(false); }},
      {"no wrapping", [&] { label->set_horizontalOverflow(HorizontalWrapMode::Overflow); }},
      {"best fit", [&] { label->set_horizontalOverflow(HorizontalWrapMode::Wrap), label->set_bestFit(true); }},
      {"canvas scale",
       [&] {
         root->AddComponent<CanvasScaler>()->set_referenceResolution({100, 100});
       }},
  };
  for (const bool heightFirst : {true, false}) {
    label->set_text("一二三四五六七八");
    for (const auto& [change, make] : changes) {
      const auto fresh = New<TextGenerator>();
      const auto heights = [&] {
        const TextSettings asked = label->GetGenerationSettings({label->rectTransform().rect().width, 0.f});
        return std::pair(label->preferredHeight(), fresh->PreferredHeight(label->text(), asked));
      };
      make();
      std::pair<float, float> height;
      if (heightFirst) height = heights();
      RunFrames();
      if (!heightFirst) height = heights();

      SCOPED_TRACE(testing::Message() << change << (heightFirst ? ", the height first" : ", the mesh first"));
      EXPECT_EQ(height.first, height.second);
      fresh->Populate(label->text(), label->GetGenerationSettings(label->rectTransform().rect().size()));
      EXPECT_EQ(label->generator().lineCount(), fresh->lineCount());
      EXPECT_EQ(label->generator().fontSizeUsed(), fresh->fontSizeUsed());
      const std::vector<UiVertex>& mesh = label->generator().vertices();
      ASSERT_EQ(mesh.size(), fresh->vertices().size());
      for (size_t i = 0; i < mesh.size(); ++i) {
        EXPECT_EQ(mesh[i].position, fresh->vertices()[i].position) << i;
        EXPECT_EQ(mesh[i].color, fresh->vertices()[i].color) << i;
      }
    }
    label->set_font(nullptr);
    label->set_fontSize(14), label->set_fontStyle(FontStyle::Normal), label->set_lineSpacing(1.f);
    label->set_supportRichText(true), label->set_bestFit(false), label->set_color(Color::white);
    label->rectTransform().set_sizeDelta({100, 40});
    root->GetComponent<CanvasScaler>()->Destroy();
  }
}

/// What a text keeps of a font at one size answers as the font does: its own characters, those of the default font that
/// it lacks, and in each style, asked for again after its glyphs were painted.
TEST_F(TextLayouts, AFontAtOneSizeAnswersAsTheFontDoes) {
  const auto font = New<Font>(std::make_unique<FontFace>("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_FALSE(font->HasCharacter(U'旅'));
  for (const int size : {9, 31})
    for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
      SizedFont& sized = font->AtSize(size, style);
      EXPECT_EQ(&sized, &font->AtSize(size, style));
      for (int round = 0; round < 2; ++round)
        for (const char32_t code : {U'a', U'W', U'\u00A0', U'é', U'Ж', U'旅', U'\n'}) {
          SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(code) << std::dec << " at " << size
                                          << ", style " << static_cast<int>(style) << ", round " << round);
          EXPECT_EQ(sized.Advance(code), font->Advance(code, size, style));
          const Glyph glyph = sized.GetGlyph(code), painted = font->GetGlyph(code, size, style);
          EXPECT_EQ(glyph.box, painted.box);
          EXPECT_EQ(glyph.uv, painted.uv);
        }
    }
}

/// A text fitted to its box tries size after size, and one that is fitted again as its box changes tries them all: the
/// font keeps little of them.
TEST_F(TextLayouts, AFontKeepsLittleOfTheSizesThatBestFitTries) {
  settings.font = New<Font>(std::make_unique<FontFace>("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  settings.bestFit = true, settings.minSize = 1, settings.maxSize = Font::MaxPixelSize;
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  const auto heldBytes = [] { return static_cast<int64_t>(mallinfo2().uordblks); };
  const int64_t before = heldBytes();
  std::set<int> fitted;
  for (int width = 1; width <= 2500; ++width) {
    settings.extents = {static_cast<float>(width), 1000.f};
    generator->PopulateCarets("Wayfarer", settings);
    fitted.insert(generator->fontSizeUsed());
  }
  ASSERT_GT(fitted.size(), 400u);
  // A table for each size tried would be some megabytes.
  EXPECT_LT(heldBytes() - before, 512 << 10);
}

}  // namespace
}  // namespace Engine
