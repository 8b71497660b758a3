/*
 * Feeds chat markup to the writer and checks the text it produces for the layout, the range of
 * each link and the vertex where each image starts. Positions count what is drawn, so where the
 * text holds a bracket that is not a known tag, the writer asks a counter how many quads it will
 * take. Image descriptions live in a registry shared by the whole process, which the fixture
 * clears before and after each test. The last test drives the tag scanner by itself.
 */
#include "ui/framework/graphic/internal/rich_markup.h"

#include <gtest/gtest.h>

#include "ui/framework/core/cfg/text_image_cfg_data.h"

namespace {

using UI::UControl::TextImageCfgData;

/// Treats every "<" as text, as the layout does with a tag it does not know.
struct AllLiteral final : RichMarkup::QuadCounter {
  // Counts one quad for each UTF-8 character except the plain blank. Bytes of the form 10xxxxxx
  // continue a character and are passed over, so the six bytes of "中文" count as 2. An unbreakable
  // blank is not ' ' and counts as 1.
  int CountQuads(std::string_view literal) override {
    ++calls;
    int quads = 0;
    for (char c : literal) quads += c != ' ' && (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return quads;
  }
  // Shows whether the writer had to ask at all.
  int calls = 0;
};

struct RichMarkupTest : testing::Test {
  RichMarkupTest() {
    TextImageCfgData::ClearAllTextImageCfgDatas();
    const auto smile = New<TextImageCfgData>();
    smile->id = "smile";
    smile->size = 30;
    smile->width = 1;
    TextImageCfgData::AddTextImageCfgData(smile);
  }
  ~RichMarkupTest() override { TextImageCfgData::ClearAllTextImageCfgDatas(); }

  // Fills the same output each time, so the returned reference shows the newest result and an
  // earlier one is gone.
  const RichMarkup::Output& Write(std::string_view source) {
    RichMarkup::WriteOutput(source, counter, output);
    return output;
  }
  std::string Keys() {
    std::string keys;
    for (const RichMarkup::Image& image : output.images) keys += std::to_string(image.vertexIndex) + " ";
    return keys;
  }

  AllLiteral counter;
  RichMarkup::Output output;
};

// Plain blanks draw nothing: in "Hi <a ...", the link starts at 2 and its four letters end at 6. A
// quad has four vertices, so an image after "中文" starts at vertex 8. The unknown "<m id=nope />"
// stays as text with 11 visible characters, which puts the next image at 44.
TEST_F(RichMarkupTest, TagsBecomeWhatTheLayoutDrawsAndCountWhereItDrawsThem) {
  struct Case {
    std::string_view source, output, links, images;
  };
  // Links as "id:name:start-end", images by the first vertex of their box.
  const Case cases[] = {
      {"Hi <a id=7 text='shop' />!", "Hi <color=#0000FF>shop</color>!", "7:shop:2-6 ", ""},
      {"<a id=1 color=#FF0000 text='x' />", "<color=#FF0000>x</color>", "1:x:0-1 ", ""},
      {"<a id=1 color=0xff8800 text='x' />", "<color=#ff8800>x</color>", "1:x:0-1 ", ""},
      {"<a id=1 text='it's mine' />", "<color=#0000FF>it's mine</color>", "1:it's mine:0-8 ", ""},
      {"<area id=2 text='y' />", "<color=#0000FF>y</color>", "2:y:0-1 ", ""},
      // Blanks made unbreakable still part the attributes.
      {"a\u00A0<a\u00A0id=3\u00A0text='z'\u00A0/>", "a\u00A0<color=#0000FF>z</color>", "3:z:2-3 ", ""},
      {"中文<m id=smile />好", "中文<quad size=30 width=1 />好", "", "8 "},
      // Left as they stood, and counted as drawn: an unknown image, a link without text, a stray tag.
      {"<m id=nope /><m id=smile />", "<m id=nope /><quad size=30 width=1 />", "", "44 "},
      {"<a id=1 /><x>b<m id=smile />", "<a id=1 /><x>b<quad size=30 width=1 />", "", "48 "},
      {"<m id=smile /><m id=smile />", "<quad size=30 width=1 /><quad size=30 width=1 />", "", "0 4 "},
      // A tag runs to the first close after its kind, whatever lies between.
      {"<m/> <ab <m id=smile />", "<quad size=30 width=1 />", "", "0 "},
      {"<m/> <ab", "<m/> <ab", "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.source);
    const RichMarkup::Output& written = Write(test.source);
    EXPECT_EQ(written.text, test.output);
    std::string links;
    for (const RichMarkup::Link& link : written.links)
      links +=
          link.id + ":" + link.name + ":" + std::to_string(link.startIndex) + "-" + std::to_string(link.endIndex) + " ";
    // Each link and image is written out with a blank after it, so one string comparison covers
    // number, order and values.
    EXPECT_EQ(links, test.links);
    EXPECT_EQ(Keys(), test.images);
  }
}

TEST_F(RichMarkupTest, TheFirstTextureTagOfAnIdFixesItsEntry) {
  // A new id is registered with size 35 and width 1 when the tag gives neither.
  EXPECT_EQ(Write("<tex id=ui/icons/coin.png />").text, "<quad size=35 width=1 />");
  const Ref<TextImageCfgData> coin = TextImageCfgData::Find("ui/icons/coin.png");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->textureUrl, "ui/icons/");
  EXPECT_EQ(coin->imgName, "coin.png");
  // The id is known by now, so the size in this tag is ignored.
  EXPECT_EQ(Write("<tex id=ui/icons/coin.png size=60 />").text, "<quad size=35 width=1 />");

  struct Case {
    std::string_view source, id, folder;
    int size, width;
    float offX;
  };
  // A size that is no number becomes 0, not the default 35. A width loses its fraction, 2.9 to 2,
  // and nan gives 0, as does an infinite offset. A width of 1e30 stops at 2147483520, the largest
  // float that still fits an int. The slash that closes "a/b.png/>" does not belong to the id.
  const Case cases[] = {
      {"<tex id=coin.png size=abc />", "coin.png", "", 0, 1, 0.f},
      {"<tex id=a/b.png/>", "a/b.png", "a/", 35, 1, 0.f},
      {"<text id=t.png width=2.9 offX=-3.5 />", "t.png", "", 35, 2, -3.5f},
      {"<tex id=n.png width=nan offX=inf />", "n.png", "", 35, 0, 0.f},
      {"<tex id=h.png width=1e30 size=-5 />", "h.png", "", -5, 2147483520, 0.f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.source);
    Write(test.source);
    ASSERT_EQ(output.images.size(), 1u);
    const Ref<TextImageCfgData>& image = output.images[0].cfgData;
    EXPECT_EQ(image->id, test.id);
    EXPECT_EQ(image->textureUrl, test.folder);
    EXPECT_EQ(image->size, test.size);
    EXPECT_EQ(image->width, test.width);
    EXPECT_EQ(image->offX, test.offX);
  }
  // The layout would show a negative box as text.
  EXPECT_EQ(Write("<tex id=h.png />").text, "<quad size=0 width=2147483520 />");
}

TEST_F(RichMarkupTest, TextureTagsStopAddingEntriesAtTheCap) {
  const auto tag = [](int i) { return "<tex id=t" + std::to_string(i) + ".png />"; };
  // The fixture's "smile" already takes one place, so the room is the cap less what is registered.
  const int room = RichMarkup::kMaxRegisteredImages - TextImageCfgData::registry().Count();
  std::string source;
  // Runs one tag past the room, so exactly the last one meets a full registry.
  for (int i = 0; i <= room; ++i) source += tag(i);
  Write(source);
  EXPECT_EQ(TextImageCfgData::registry().Count(), RichMarkup::kMaxRegisteredImages);
  EXPECT_EQ(static_cast<int>(output.images.size()), room);
  // The refused tag stays in the text as it was typed.
  EXPECT_TRUE(output.text.ends_with(tag(room))) << output.text.substr(output.text.size() - 60);
  // Known ones still resolve, and a cleared registry has room again.
  EXPECT_EQ(Write(tag(0)).images.size(), 1u);
  TextImageCfgData::ClearAllTextImageCfgDatas();
  // The very tag that was refused above is accepted after the clearing.
  EXPECT_EQ(Write(tag(room)).images.size(), 1u);
}

TEST_F(RichMarkupTest, OnlyTextWithABracketIsCountedByTheLayout) {
  Write("plain 中文 text <m id=smile /> more");
  // Without a foreign bracket the writer counts the quads by itself, Chinese characters included.
  EXPECT_EQ(counter.calls, 0);
  Write("a <b>c</b> <m id=smile />");
  // Both "<b>" and "</b>" lie in one stretch of text before the image, which is counted in a
  // single call.
  EXPECT_EQ(counter.calls, 1);
}

TEST(RichMarkupScanner, NestedAndUnclosedBracketsEndInOnePass) {
  // Each "<a" would search to the end for a close that never comes.
  std::string hostile;
  // Makes 10000 characters without one ">". Searching anew from each opening would take about 25
  // million steps, so a scanner that lost its single pass would show up as a slow test.
  for (int i = 0; i < 5000; ++i) hostile += "<a";
  RichMarkup::TagScanner scanner(hostile);
  EXPECT_FALSE(scanner.Next());

  const std::string nested = "<a <m <tex id=x/> <a id=1 text='q'/>";
  RichMarkup::TagScanner tags(nested);
  const auto first = tags.Next();
  ASSERT_TRUE(first);
  // The first opening takes everything up to the first close, including the two openings in
  // between, which do not become tags of their own. The end lies one past the last character.
  EXPECT_EQ(nested.substr(first->begin, first->end - first->begin), "<a <m <tex id=x/>");
  const auto second = tags.Next();
  ASSERT_TRUE(second);
  // The scan goes on behind the first tag, so the next one found is the complete link.
  EXPECT_EQ(second->kind, RichMarkup::TagKind::Link);
  EXPECT_FALSE(tags.Next());
}

}  // namespace
