/*
 * Tests the conversion of HTML notices into the rich text mark-up of the text controls. The first
 * fixture converts small pieces of HTML and compares both the resulting text and the log lines
 * written on the way, covering styles, refused values, syntax errors, limits and running time. The
 * second draws converted notices on a game canvas and judges them by the pixels read back. All of
 * them use one shared converter, so the tests also depend on each conversion starting without
 * anything left from the last.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/controls/text/label.h"
#include "engine/controls/text/text_generator.h"
#include "engine/render/texture/render_texture.h"
#include "support/growth.h"
#include "support/test_engine.h"
#include "ui/framework/core/cfg/text_image_cfg_data.h"
#include "ui/framework/graphic/u_rich_text.h"
#include "ui/game/html_to_rtf.h"
#include "ui_game/game_canvas.h"

namespace {

struct HtmlNotice : testing::Test {
  // The check sits in the destructor so that every test of the fixture ends with it. Since the log
  // still holds the lines of the last conversion, it also means that complaints about a bad notice
  // are not logged as errors.
  ~HtmlNotice() override { EXPECT_EQ(log.Errors(), ""); }

  /// The conversion, and the lines it wrote.
  std::string Convert(const std::string& html) {
    // Clearing first and delivering before the entries are read makes the lines those of this
    // conversion alone.
    log.Clear();
    std::string text = HtmlToRtf::Instance().to_richtext(html);
    Engine::Log::Deliver();
    lines.clear();
    for (const LogCapture::Entry& entry : log.entries()) lines.push_back(entry.message);
    return text;
  }

  LogCapture log;
  std::vector<std::string> lines;
};

TEST_F(HtmlNotice, TagsEntitiesAndStylesBecomeMarkUp) {
  struct Case {
    const char* html;
    const char* text;
  };
  // A font size n becomes 26.5 + 2.5 * n: 5 gives 39, 2 gives 31.5 and "+7" gives 44, while an
  // unreadable size counts as 3 and gives 34. Blanks and line breaks of the source are dropped, so
  // only entities and tags such as br and p yield spacing. Nested paragraphs that start together
  // share one line break. A "<" from an entity is followed by a zero-width space, which keeps the
  // text controls from reading a tag there.
  const Case cases[] = {
      {R"(<font color="#ff0000" size="5">x</font>)", "<color=#ff0000><size=39>x</size></color>"},
      {R"(<font size="2" color="red">x</font>)", "<size=31.5><color=red>x</color></size>"},
      {R"(<font size=" +7 ">x</font><font size="abc">y</font>)", "<size=44>x</size><size=34>y</size>"},
      {"<p>one</p><p>two</p>", "\none\ntwo"},
      {"<p>one</p>\n<p>two</p>", "\none\ntwo"},
      {"<p>\n  <p>a</p></p>", "\na"},
      {"<p><p>a</p></p><p><b></b></p>", "\na<b></b>"},
      {R"-(<span style="color:rgb(255, 0, 16);font-size:12px">x</span>)-", "<color=#ff0010><size=24>x</size></color>"},
      {"a b&nbsp;c", "ab c"},
      {"&amp;&lt;&gt;&quot;&ensp;&emsp;", "&<\u200B>\"  "},
      {"x<br/>y", "x\ny"},
      {"<b>x</i></b>", "<b>x<i></i></b>"},
      {"<strong><em>x</em></strong>", "<b><i>x</i></b>"},
      {"<del>gone<b>too</b></del>kept", "kept"},
      {"  lead\ttab\r\nnext", "leadtabnext"},
      {"旅人 的<b>消 息</b>", "旅人的<b>消息</b>"},
      {"a<!-- <b> & --><b>b<!--\n--></b>c", "a<b>b</b>c"},
      {"<", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.html), c.text) << c.html;
}

TEST_F(HtmlNotice, CssSizesAndColours) {
  struct Case {
    const char* style;
    const char* opening;
  };
  // A plain number n becomes 20 + 5 * n, so 3 gives 35 and 2147483647 gives 10737418255, which
  // needs more than 32 bits. Pixels are doubled, 12px giving 24, but a pixel number too large for
  // 32 bits is written as it stands. A percentage is taken of 34, so 50% gives 17. Sizes that
  // cannot be read fall back to 35, whereas a colour that cannot be read writes no tag at all.
  const Case cases[] = {
      {"font-size:xx-small", "<size=15>"},
      {"font-size: smaller ", "<size=25>"},
      {"font-size:\u3000large\u3000", "<size=40>"},
      {"font-size:xx-large", "<size=55>"},
      {"font-size:3", "<size=35>"},
      {"font-size:50%", "<size=17>"},
      {"font-size:2147483647", "<size=10737418255>"},
      {"font-size:2147483647px", "<size=4294967294>"},
      {"font-size:99999999999px", "<size=99999999999>"},
      {"font-size:", "<size=35>"},
      {"font-size:99999999999", "<size=35>"},
      {"font-size:%", "<size=35>"},
      {"font-size:px", "<size=35>"},
      {"color:#abc", "<color=#abc>"},
      {"color: rgb( 1 ,2,\t3 ) tail", "<color=#010203>"},
      {"color:blue", "<color=blue>"},
      {"color: 红\u3000", ""},
      {"color:color:green", "<color=green>"},
      {"color:", ""},
      {"color:rgb(256,0,0)", ""},
      {"color:rgb(1,2)", ""},
      {"color:hue:1", ""},
      {"color:#ff0000><quad size=500 width=9", ""},
      {"color:red/><a id=1 text='x' /", ""},
      {"color:red;font-size:large", "<color=red><size=40>"},
  };
  for (const Case& c : cases) {
    const std::string html = std::string(R"(<span style=")") + c.style + R"(">x</span>)";
    const std::string text = Convert(html);
    // The content is the single letter x and none of the expected openings contains one, so the
    // text before the first x is exactly the opening tags.
    EXPECT_EQ(text.substr(0, text.find('x')), c.opening) << c.style;
  }
  // The blank after the semicolon stays part of the name, so " font-size" is not recognised and
  // only the colour is applied.
  EXPECT_EQ(Convert(R"(<span style="color:red; font-size:large;">x</span>)"), "<color=red>x</color>");
  EXPECT_EQ(lines, std::vector<std::string>{R"(Span style " font-size" is not support.)"});
  // An unknown unit still writes the fallback size, together with its line; a malformed colour
  // writes only its line.
  EXPECT_EQ(Convert(R"-(<span style="font-size:12em;color:rgb(1)">x</span>)-"), "<size=35>x</size>");
  EXPECT_EQ(lines,
            (std::vector<std::string>{R"(size unit "em" is not support.)", R"-(color value "rgb(1)" syntax error)-"}));
}

TEST_F(HtmlNotice, UnsupportedPartsAreLeftOutWithALine) {
  // An unsupported attribute costs only itself, and the colour next to it still applies. An
  // unsupported tag is dropped with its content, which is why the b is gone.
  EXPECT_EQ(Convert(R"(<font face="x" color="red">a</font>&copy;<u>b</u><span id="s" style="color:red">c</span>)"),
            "<color=red>a</color><color=red>c</color>");
  EXPECT_EQ(lines, (std::vector<std::string>{"Invalid font attribute : face", "invalid symbol :copy",
                                             "Invalid html tag : u", "Invalid span attribute : id"}));
}

// A value is written into the text controls' mark-up only when it is what its kind allows, so no notice adds a link,
// an image or a box of its own through an attribute.
TEST_F(HtmlNotice, AttributeValuesAddNoMarkUpOfTheirOwn) {
  struct Case {
    const char* html;
    const char* text;
  };
  // A refused colour does not take its neighbours with it: in the fourth case the size beside it
  // is still written. The refused values try to close the colour tag early with ">" and open
  // another one.
  const Case cases[] = {
      {R"(<font color="#FF00aa">x</font>)", "<color=#FF00aa>x</color>"},
      {R"(<font color="Red">x</font>)", "<color=Red>x</color>"},
      {R"(<font color="red><a id=1 text='buy' /><m id=smile /">x</font>)", "x"},
      {R"(<font color="#f00><quad size=500 width=99 />" size="5">x</font>)", "<size=39>x</size>"},
      {R"(<font color="#">x</font><font color="">y</font><font color="#12g4">z</font>)", "xyz"},
      {R"-(<span style="color:color:blue/><tex id=a.png /">x</span>)-", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.html), c.text) << c.html;
  EXPECT_EQ(Convert(R"(<font color="red>">x</font>)"), "x");
  EXPECT_EQ(lines, std::vector<std::string>{R"(Invalid font color : "red>")"});
}

// A colour is written exactly when the text controls read it as one: any other would show as text, and is left out
// with a line.
TEST_F(HtmlNotice, AColourIsWrittenExactlyWhenTheTextControlsReadIt) {
  // The accepted hexadecimal colours have 3, 4, 6 or 8 digits; the refused ones have other
  // lengths, or a character that is no hexadecimal digit, such as a sign.
  const std::vector<std::string> colours = {"#abc", "#AbCd", "#a0b1c2", "#a0b1c2d3", "red", "RED", "Grey", "lightblue"};
  const std::vector<std::string> others = {"#1",   "#12",  "#12345", "#1234567", "#123456789", "#12g",
                                           "#ggg", "#+12", "#-1f",   "reddish",  "crimson",    "0xff0000"};
  for (const auto& [values, isColour] : {std::pair(colours, true), std::pair(others, false)}) {
    for (const std::string& value : values) {
      SCOPED_TRACE(value);
      const std::string tagged = "<color=" + value + ">x</color>";
      // The text controls are asked first, so the lists above cannot drift from what they read.
      // When the tag is understood only the x makes a quad; otherwise the characters of the tag
      // are drawn as well and the count is above 1.
      ASSERT_EQ(Engine::TextGenerator::CountQuads(tagged, Engine::TextSettings()) == 1, isColour);
      EXPECT_EQ(Convert(R"(<font color=")" + value + R"(">x</font>)"), isColour ? tagged : "x");
      EXPECT_EQ(lines, isColour ? std::vector<std::string>{}
                                : std::vector<std::string>{R"(Invalid font color : ")" + value + R"(")"});
      // The same value takes the second way in, through a style, and must be judged alike although
      // the line is worded differently.
      EXPECT_EQ(Convert(R"(<span style="color:)" + value + R"(">x</span>)"), isColour ? tagged : "x");
      EXPECT_EQ(lines, isColour ? std::vector<std::string>{}
                                : std::vector<std::string>{R"(color value ")" + value + R"(" is no colour.)"});
    }
  }
}

// Each line about an unsupported part is written once for a conversion, and a conversion writes a bounded number.
TEST_F(HtmlNotice, AConversionWritesEachLineOnceAndABoundedNumberOfThem) {
  std::string repeated, distinct;
  for (int i = 0; i < 1000; ++i) {
    repeated += "<u>x</u><font face=\"a\">y</font>&copy;";
    distinct += fmt::format("<u{0}></u{0}>", i);
  }
  // Of each repetition only the y survives: the u tag goes with its x, the font tag loses its
  // attribute and the entity is dropped.
  EXPECT_EQ(Convert(repeated), std::string(1000, 'y'));
  EXPECT_EQ(lines, (std::vector<std::string>{"Invalid html tag : u", "Invalid font attribute : face",
                                             "invalid symbol :copy"}));
  // The same complaint was already written by the conversion before, so this fails if the record
  // of written lines outlives a conversion.
  EXPECT_EQ(Convert("<u></u>"), "");
  EXPECT_EQ(lines, std::vector<std::string>{"Invalid html tag : u"}) << "a new conversion writes its own lines";

  EXPECT_EQ(Convert(distinct), "");
  // The limit counts the lines about single parts, and one closing line is added to say that more
  // were left out. The size is asserted because the next checks index into the lines.
  ASSERT_EQ(lines.size(), HtmlToRtf::kMaxNotes + 1u);
  EXPECT_EQ(lines[0], "Invalid html tag : u0");
  EXPECT_EQ(lines.back(), "Too many unsupported parts; the rest are left out unsaid.");
}

// Tags of many attributes and styles of many pairs take time in proportion to their length. A style of sixteen times
// the pairs takes about sixteen times as long, where closings built pair by pair at the front would take some 256
// times.
TEST_F(HtmlNotice, ManyAttributesAndStylePairsConvertInLinearTime) {
  std::string attributes = "<font";
  // All the names differ, as a repeated attribute name is a syntax error and would end the
  // conversion early.
  for (int i = 0; i < 100000; ++i) attributes += fmt::format(R"( a{}="1")", i);
  attributes += ">x</font>";
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Convert(attributes), "x");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

  constexpr int kFew = 12500, kTimes = 16;
  const auto style = [](int pairs) {
    std::string html = R"(<span style=")";
    for (int i = 0; i < pairs; ++i) html += "color:red;";
    return html + R"(">x</span>)";
  };
  std::string styled;
  // The long style has 12500 * 16 = 200000 pairs. The bound of 4 * 16 = 64 lies between the 16 of
  // linear growth and the 256 of quadratic growth, which leaves room for noisy timing.
  EXPECT_LT(TimeGrowth(kFew, kTimes, style, [&](const std::string& html) { styled = Convert(html); }), 4 * kTimes);
  // The text is that of the latest conversion, so these checks expect the long style to be
  // converted last. Each pair adds 11 characters of opening and 8 of closing, which puts the x at
  // 200000 * 11 and the length at 200000 * 19 + 1.
  EXPECT_EQ(styled.size(), kFew * kTimes * std::string_view("<color=red></color>").size() + 1);
  EXPECT_EQ(styled.find('x'), kFew * kTimes * std::string_view("<color=red>").size());
}

TEST_F(HtmlNotice, ASyntaxErrorGivesTheEmptyTextAndSaysWhere) {
  struct Case {
    const char* html;
    std::vector<std::string> lines;
  };
  // Places are given as line and column: in "x<br>y" the pair (1,3) is the b of the unclosed tag,
  // the third character. Any syntax error discards the whole notice, even text before it that was
  // well formed. The cases include single quotes, an attribute without a value, a repeated
  // attribute and an entity without its semicolon.
  const Case cases[] = {
      {"x<br>y", {"input (1,3) error: error syntax tag br not closed."}},
      {"<p>a</p>\n<br>", {"input (2,3) error: error syntax tag br not closed."}},
      {"<font color='red'>x</font>", {"input (1,11) error: syntax error."}},
      {"ab\n cd&amp", {"input (2,4) error: syntax error."}},
      {"<b>x<!-- open",
       {"input (1,2) error: comment syntax error.", "input (1,2) error: error syntax tag b not closed."}},
      {R"(<font color="red>x</font>)", {"input (1,11) error: syntax error, string not closed."}},
      {R"(<font size="1" size="2">x</font>)", {"input (1,17) error: syntax error."}},
      {"<b x>y</b>", {"input (1,4) error: syntax error."}},
      {"<b ", {"input (1,3) error: syntax error."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Convert(c.html), "") << c.html;
    EXPECT_EQ(lines, c.lines) << c.html;
  }
  // A failed parse returns null. The i left open here must not count as open in the next parse.
  EXPECT_FALSE(HtmlToRtf::Instance().parse("<i>"));
  EXPECT_TRUE(HtmlToRtf::Instance().parse("<i></i>")) << "each parse starts afresh";
}

TEST_F(HtmlNotice, NestingIsBoundedAndTheTreeKeepsTheSourceOrder) {
  std::string deep;
  // Wraps from the inside out, giving exactly as many nested tags as the limit allows; the i added
  // further down is one too many.
  for (int i = 0; i < HtmlToRtf::kMaxDepth; ++i) deep = "<b>" + deep + "</b>";
  EXPECT_EQ(Convert(deep), deep);
  EXPECT_EQ(Convert("<i>" + deep + "</i>"), "");
  EXPECT_EQ(lines.front(), "input (1,102) error: syntax error, tags nested deeper than 100.");
  // A long run of opening brackets must end in the empty text instead of exhausting the stack.
  EXPECT_EQ(Convert(std::string(100000, '<')), "");

  // The names are deliberately out of alphabetical order, so a sorted container for the attributes
  // would fail the comparison. The unknown entity still becomes a symbol node, as parsing alone
  // does not judge names.
  const Ref<HtmlBody> body = HtmlToRtf::Instance().parse(R"(<font z="1" a="2" m="3">t</font>&x;)");
  ASSERT_TRUE(body);
  ASSERT_EQ(body->content.size(), 2u);
  const auto& font = dynamic_cast<const HtmlTag&>(*body->content[0]);
  EXPECT_TRUE(font.is_tag() && !font.closed);
  EXPECT_EQ(font.attributes, (std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"a", "2"}, {"m", "3"}}));
  EXPECT_TRUE(font.content.at(0)->is_content());
  EXPECT_TRUE(body->content[1]->is_symbol());
}

struct HtmlNoticeOnScreen : testing::Test, GameCanvas {
  /// How many rows of the screen have a pixel of about that colour.
  static int RowsOf(const Color32& colour) {
    const int width = 1334, height = 750;
    const std::vector<Color32> pixels = Engine::Graphics::screen().ReadPixels({0, 0, width, height});
    // The tolerance accepts glyph edges that are blended a little with the background. Alpha is
    // not compared.
    const auto near = [](uint8_t a, uint8_t b) { return std::abs(a - b) < 40; };
    int rows = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Color32& seen = pixels[static_cast<size_t>(y * width + x)];
        if (near(seen.r, colour.r) && near(seen.g, colour.g) && near(seen.b, colour.b)) {
          ++rows;
          // One matching pixel is enough, so a row counts once however many glyphs cross it.
          break;
        }
      }
    }
    return rows;
  }
};

TEST_F(HtmlNoticeOnScreen, ANoticeShowsItsColoursAndSizes) {
  const std::string notice = HtmlToRtf::Instance().to_richtext(
      R"-(<p><font color="#ff4040" size="7">活动公告</font></p>)-"
      R"-(<p><span style="color:rgb(64, 160, 255);font-size:small">双倍奖励</span>&nbsp;<b>today</b></p>)-");
  const Ref<Engine::Node> box = Box(*PanelLayer(), {0, 0}, {900, 400}, Color(0.15f, 0.15f, 0.2f, 1.f));
  const auto text = New<Engine::Node>("Notice", *box);
  text->set_layer(box->layer());
  Engine::RectTransform::Of(*text).Stretch(20.f);
  const auto label = text->AddComponent<Engine::Label>();
  label->set_supportRichText(true);
  label->set_fontSize(20);
  label->set_text(notice);
  RunFrames(2);
  Shoot("html-notice");

  // The number of rows stands for the height of the glyphs, since each of the two colours belongs
  // to one piece of text. The dark box, roughly (38, 38, 51), is too far from them to match.
  const int title = RowsOf({255, 64, 64, 255}), body = RowsOf({64, 160, 255, 255});
  EXPECT_GT(body, 10);
  // The true ratio is 44 / 30, about 1.47, so asking for more than 4 / 3 allows for glyphs that do
  // not fill their full height.
  EXPECT_GT(title, body * 4 / 3) << "size 7 is 44 units high, small is 30";
  // White is the colour of the part that names none, the bold "today".
  EXPECT_GT(RowsOf({255, 255, 255, 255}), 10);
}

// Whatever the text of entities reads, it is text: it opens no mark-up of the text controls, neither theirs nor the
// links and images of rich text, and it shows as it reads.
TEST_F(HtmlNoticeOnScreen, TheTextOfEntitiesOpensNoMarkUp) {
  using UI::UControl::TextImageCfgData;
  // The image list is shared by the whole process, so it is emptied before and after. The smile is
  // registered so that its tag would find a real image if it were read as mark-up.
  TextImageCfgData::ClearAllTextImageCfgDatas();
  const auto smile = New<TextImageCfgData>();
  smile->id = "smile";
  smile->size = 30;
  TextImageCfgData::AddTextImageCfgData(smile);
  const std::string notice = HtmlToRtf::Instance().to_richtext(
      "<b>&lt;quad&nbsp;size=500&nbsp;width=9&nbsp;/&gt;&lt;/b&gt;</b>"
      "&lt;a&nbsp;id=1&nbsp;text='buy'&nbsp;/&gt;&lt;m&nbsp;id=smile&nbsp;/&gt;&lt;tex&nbsp;id=ui/coin.png&nbsp;/&gt;"
      "&lt;color=red&gt;&lt;size=99&gt;&lt;i&gt;x");
  Engine::TextSettings plain;
  plain.richText = false;
  // Read as plain text, every character of the notice's own tags is drawn: 3 for <b> and 4 for
  // </b>, hence the 7. Any larger difference would mean that a tag spelled with entities had been
  // read too.
  EXPECT_EQ(Engine::TextGenerator::CountQuads(notice, Engine::TextSettings()),
            Engine::TextGenerator::CountQuads(notice, plain) - 7)
      << "the text controls read the notice's own <b> and </b> only";

  const auto node = New<Engine::Node>("RichNotice", *PanelLayer());
  node->set_layer(PanelLayer()->layer());
  const auto rich = node->AddComponent<UI::UControl::URichText>();
  rich->set_text(notice);
  // An unchanged output text shows that the rich text control replaced nothing in the notice.
  EXPECT_EQ(rich->GetOutputText(), notice);
  EXPECT_EQ(rich->linkCount(), 0);
  EXPECT_EQ(rich->imageCount(), 0);
  EXPECT_FALSE(TextImageCfgData::Find("ui/coin.png"));
  TextImageCfgData::ClearAllTextImageCfgDatas();

  // On screen "&lt;b&gt;" reads as "<b>" does in a text without mark-up.
  const Ref<Engine::Node> box = Box(*PanelLayer(), {0, 0}, {600, 200}, Color(0.15f, 0.15f, 0.2f, 1.f));
  const auto text = New<Engine::Node>("Notice", *box);
  text->set_layer(box->layer());
  Engine::RectTransform::Of(*text).Stretch(20.f);
  const auto label = text->AddComponent<Engine::Label>();
  label->set_fontSize(30);
  // The same label in the same place draws every text, so two results can be compared pixel by
  // pixel.
  const auto screen = [&](bool richText, const std::string& shown) {
    label->set_supportRichText(richText);
    label->set_text(shown);
    RunFrames(2);
    return Engine::Graphics::screen().ReadPixels({0, 0, 1334, 750});
  };
  const std::vector<Color32> literal = screen(false, "<b>x</b>");
  // Full equality also requires that the zero-width spaces after each "<" neither draw anything
  // nor shift what follows.
  EXPECT_EQ(screen(true, HtmlToRtf::Instance().to_richtext("&lt;b&gt;x&lt;/b&gt;")), literal);
  Shoot("html-entities");
  // These two checks show that the comparison can fail: mark-up that is read, or no text at all,
  // gives a different picture.
  EXPECT_NE(screen(true, "<b>x</b>"), literal) << "bold and without its tags, it looks otherwise";
  EXPECT_NE(screen(true, ""), literal);
}

}  // namespace
