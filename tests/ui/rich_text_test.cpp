/*
 * Drives a rich text control on a test canvas and checks what comes out of it: image quads, link
 * boxes and clicks, underline pixels, output text and the timer. A source string goes in through
 * set_text, RunFrames lays it out and draws it, and the results are read from the recording owner,
 * from the control or from the screen. Ticks do not come from RunFrames here: a test lets time
 * pass with RunSeconds and then calls Update on the timer manager itself. The image table and the
 * managers are globals, so the fixture resets them around every test. The last two tests cover the
 * plain text widget and the spacing effect in the same way.
 */
#include "ui/framework/graphic/u_rich_text.h"

#include <gtest/gtest.h>

#include "engine/controls/events/event_trigger.h"
#include "support/test_canvas.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/res_data.h"
#include "ui/framework/core/res/ui_res_bundle.h"
#include "ui/framework/graphic/text_spacing.h"

namespace {

using UI::UControl::TextImageCfgData;

/// The widget's side: keeps the image quads it is handed and the links it is told of.
struct TestOwner : Engine::Component, IRichTextOwner {
  struct Quad {
    std::string flag;
    // Corner 1 lies above corner 0 and corner 3 to its right, so 1 minus 0 gives the height and 3
    // minus 0 the width.
    std::array<Vector2, 4> corners;
  };
  void AddDrawerData(const std::string& flag, const Ref<UI::UIRes::SpriteData>&,
                     const std::array<Vector2, 4>& corners) override {
    // The quad is stored before onImage runs, so a ClearAllDrawerData raised from inside that
    // handler drops this quad too.
    quads.push_back({flag, corners});
    onImage.TryInvoke();
  }
  void ClearAllDrawerData() override { quads.clear(); }
  Vector3 GetSpriteDrawerDis() override { return offset; }
  void OnURichTextLink(const Ref<Engine::PointerEventData>&, const std::string& id, const std::string& name) override {
    // The handler runs first and may replace the text, yet id and name are read after it. The
    // references must therefore outlive the link they came from.
    onLink.TryInvoke();
    links += id + ":" + name + " ";
  }

  std::vector<Quad> quads;
  std::string links;
  Vector3 offset;
  /// Run inside the callbacks, before they record anything.
  Delegate<void()> onImage, onLink;
};

// Registers an image in the shared table under its id. An empty aniName makes a still image, and a
// non-empty one a moving image that needs the timer. Size 30 with width 1 gives a box 30 by 30.
Ref<TextImageCfgData> AddImage(const std::string& id, int size, const std::string& aniName = "") {
  const auto image = New<TextImageCfgData>();
  image->id = id;
  image->textureUrl = "ui/emoji/";
  image->imgName = id + ".png";
  image->aniName = aniName;
  image->size = size;
  image->width = 1;
  TextImageCfgData::AddTextImageCfgData(image);
  return image;
}

class RichText : public testing::Test, public TestCanvas {
 protected:
  // The text and its owner are members, so they already exist when this body runs. The timer
  // manager has to be in place before a test lays out an image that needs ticks.
  RichText() {
    // The fixture's images have no resources: a manager left by another test would keep them loading for ever.
    IU::resMgr = nullptr;
    TextImageCfgData::ClearAllTextImageCfgDatas();
    AddImage("smile", 30);
    IU::gUpdateMgr = timers;
    timers->StartUpdate();
    text->set_fontSize(20);
    text->set_mRichText(owner);
  }
  // This body runs before the members are destroyed, so the global stops pointing at the manager
  // while that manager is still alive.
  ~RichText() override {
    IU::gUpdateMgr = nullptr;
    TextImageCfgData::ClearAllTextImageCfgDatas();
  }

  /// The screen point of a point in the text's space: the canvas is one unit a pixel and the pivot is the bottom left.
  Vector2 ScreenOf(const Vector2& local) const { return kPlace.position() + local; }

  // With this place, local (0, 0) is screen (20, 40) and local (160, 120) is screen (180, 160).
  static constexpr Rect kPlace{20, 40, 160, 120};
  const Ref<UI::UIGUpdate::GUpdateMgr> timers = New<UI::UIGUpdate::GUpdateMgr>();
  const Ref<UI::UControl::URichText> text = Add<UI::UControl::URichText>(kPlace);
  // Must stay declared after text, because members are initialised in order and this one is added
  // to the text's node.
  const Ref<TestOwner> owner = text->node().AddComponent<TestOwner>();
};

TEST_F(RichText, AnImageGoesOnItsOwnBoxWhateverTheLayoutLeftAsText) {
  // Each source has one 30-unit image; glyphs of size 20 are never that wide and tall at once.
  const char* sources[] = {
      "<x><m id=smile />",
      "a <b>b</b> <m id=smile />",
      "<color=red>r</color><color=nope>n</color><m id=smile />",
      "<a id=1 /> <a id=2 text='go' color=0xff0000 /> 中文<tex id=q.png size=30 />",
      "line\r\nnext\n<m id=smile /> <m id=unknown />",
      // Tags that close what opened before a link or an image.
      "<b>a <a id=1 text='b' /> c</b><m id=smile />",
      "<color=#00FF00>a <a id=1 text='<i>b' /></i> c</color> <m id=smile />",
  };
  for (const bool wrapWords : {false, true}) {
    // Set before the text, since blanks are replaced when a text is assigned. Both modes must
    // leave the image on the same kind of box, although the characters differ.
    text->set_autoWordWrap(wrapWords);
    for (const char* source : sources) {
      SCOPED_TRACE(std::string(source) + (wrapWords ? " (unbreakable blanks)" : ""));
      text->set_text(source);
      RunFrames();
      // One quad each time also shows that a new text clears the quads of the last one: otherwise
      // the second source would count 2. The unknown image id must add none.
      ASSERT_EQ(owner->quads.size(), 1u);
      const std::array<Vector2, 4>& at = owner->quads[0].corners;
      EXPECT_FLOAT_EQ(at[3].x - at[0].x, 30.f);
      EXPECT_FLOAT_EQ(at[1].y - at[0].y, 30.f);
    }
  }
}

TEST_F(RichText, AWrappedLinkHasABoxOnEachLineAndEachClickRaisesItOnce) {
  // The link starts its line, and is too long for one.
  text->set_text("<a id=9 text='abcdefghijklmnopqrstuvwxyz' />");
  RunFrames();
  const Ref<List<Rect>> boxes = text->GetLinkBoxes(0);
  // One box for each line the link covers, and at least two, or the test would not be about
  // wrapping.
  ASSERT_EQ(boxes->Count(), text->generator().lineCount());
  ASSERT_GE(boxes->Count(), 2);
  // Boxes run from the top line down while y grows upwards, so the second box ends below the
  // middle of the first.
  EXPECT_LT((*boxes)[1].yMax(), (*boxes)[0].center().y);

  // Every box must report the whole link, not the part on its line: two boxes give the same
  // "9:..." entry twice.
  for (int line = 0; line < boxes->Count(); ++line) Tap(ScreenOf((*boxes)[line].center()));
  std::string expected;
  for (int line = 0; line < boxes->Count(); ++line) expected += "9:abcdefghijklmnopqrstuvwxyz ";
  EXPECT_EQ(owner->links, expected);

  // Between the lines, and right of the first line's end.
  owner->links.clear();
  // Halfway between the bottom of the first box and the top of the second, so inside neither.
  Tap(ScreenOf({(*boxes)[0].center().x, ((*boxes)[0].yMin() + (*boxes)[1].yMax()) / 2.f}));
  Tap(ScreenOf({kPlace.width - 1.f, kPlace.height - 1.f}));
  EXPECT_EQ(owner->links, "");
}

TEST_F(RichText, ATextWithoutLinksLeavesClicksToTheControlAboveIt) {
  int clicks = 0;
  root->AddComponent<Engine::EventTrigger>()->AddListener(Engine::UiEvent::PointerClick,
                                                          [&](const auto&) { ++clicks; });
  text->set_text("plain <m id=smile />");
  RunFrames();
  Tap(ScreenOf({10.f, kPlace.height - 10.f}));
  EXPECT_EQ(clicks, 1);
  text->set_text("<a id=1 text='link' />");
  RunFrames();
  // The text now has a link and takes the click itself, so the count of the control above stays at
  // 1.
  Tap(ScreenOf((*text->GetLinkBoxes(0))[0].center()));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(owner->links, "1:link ");
}

TEST_F(RichText, TheOwnerMayChangeTheTextFromItsCallbacks) {
  AddImage("dance", 30, "dance");
  text->set_text("<a id=5 text='go' /><m id=dance /><m id=smile />");
  RunFrames();
  // Replaces the text and reads it back while the click is still being handled. The owner must
  // still receive the old link's id and name, "5:go".
  owner->onLink = [&] { text->set_text("gone"), text->GetOutputText(); };
  Tap(ScreenOf((*text->GetLinkBoxes(0))[0].center()));
  EXPECT_EQ(owner->links, "5:go ");

  text->set_text("<m id=dance /><m id=smile /><m id=smile />");
  RunFrames();
  // Set after the first layout, so the handler first runs when the images are placed again. It
  // swaps three images for one in the middle of that placing, and the old images must not be left
  // among the quads.
  owner->onImage = [&] { text->set_text("<m id=smile />"), text->GetOutputText(); };
  RunSeconds(0.1f);
  timers->Update();
  RunFrames();
  EXPECT_EQ(owner->quads.size(), 1u);
}

TEST_F(RichText, ALinkIsUnderlinedInTheColourItWasDrawnIn) {
  text->set_text("x <a id=1 color=#FF0000 text='red' />");
  RunFrames();
  const std::vector<Engine::UiVertex>& mesh = text->generator().vertices();
  // Four visible glyphs, "x", "r", "e" and "d", with 4 vertices each make 16; the blank adds none.
  // Vertex 4 is therefore the first of the "r".
  ASSERT_EQ(mesh.size(), 16u);
  EXPECT_EQ(mesh[4].color, Color32(255, 0, 0, 255));
  TestCanvas::Shoot("rich_text_underline");
  // Under the "r", in red.
  const Rect box = (*text->GetLinkBoxes(0))[0];
  // Two units in from the left edge of the link's box and one above its bottom, where the line is
  // expected.
  const Vector2 under = ScreenOf({box.xMin() + 2.f, box.yMin() + 1.f});
  const Color seen = Pixel(static_cast<int>(under.x), static_cast<int>(under.y));
  EXPECT_GT(seen.r, 0.8f);
  EXPECT_LT(seen.g + seen.b, 0.2f);
}

TEST_F(RichText, TheTimerRunsOnlyWhileAnImageMoves) {
  AddImage("dance", 30, "dance");
  text->set_text("<m id=dance />");
  RunFrames();
  EXPECT_TRUE(text->isUpdate());
  EXPECT_EQ(timers->updateCtrl->count(), 1);

  // Each tick places the image again without a new layout.
  owner->offset = Vector3(5.f, 0.f, 0.f);
  const float before = owner->quads.at(0).corners[0].x;
  // Time has to pass before Update, or the timer would not be due yet.
  RunSeconds(0.1f);
  timers->Update();
  EXPECT_FLOAT_EQ(owner->quads.at(0).corners[0].x, before + 5.f);

  // A still image with no resource manager has nothing to wait for, so the new layout takes the
  // timer away.
  text->set_text("<m id=smile />");
  RunFrames();
  EXPECT_FALSE(text->isUpdate());
  EXPECT_EQ(timers->updateCtrl->count(), 0);

  text->set_text("<m id=dance />");
  RunFrames();
  // Released is final: the timer goes at once, and a later text with a moving image does not start
  // it again.
  text->Released();
  EXPECT_EQ(timers->updateCtrl->count(), 0);
  text->set_text("<m id=dance /> again");
  RunFrames();
  EXPECT_FALSE(text->isUpdate());
}

TEST_F(RichText, AStillImageKeepsTheTimerUntilItsBundleHasLoaded) {
  IU::resMgr = New<UI::UIRes::UIResMgr>();
  // The key is the image's textureUrl followed by its imgName, so this is the record the text will
  // look up. Starting the load here leaves the bundle pending during the layout.
  const Ref<UI::UIRes::ResData> record = IU::resMgr->GetResData("ui/emoji/smile.png");
  record->TryLoad(nullptr, nullptr);
  text->set_text("<m id=smile />");
  RunFrames();
  EXPECT_TRUE(text->isUpdate());

  record->bundle()->CompleteLoad(false);
  RunSeconds(0.1f);
  // The tick itself finds the load finished and stops the timer; no new text or layout is needed.
  timers->Update();
  EXPECT_FALSE(text->isUpdate());
  EXPECT_EQ(timers->updateCtrl->count(), 0);
  IU::resMgr = nullptr;
}

TEST_F(RichText, ADestroyedTextLeavesNoTimerBehind) {
  AddImage("dance", 30, "dance");
  text->set_text("<m id=dance />");
  RunFrames();
  ASSERT_EQ(timers->updateCtrl->count(), 1);
  text->node().Destroy();
  // The count is read after a frame and a due tick, so the timer may go with the node or at its
  // next tick.
  RunFrames();
  RunSeconds(0.1f);
  timers->Update();
  EXPECT_EQ(timers->updateCtrl->count(), 0);
}

TEST_F(RichText, WithoutAnOwnerLinksAreStillLaidOutAndUnderlined) {
  text->set_mRichText(nullptr);
  text->set_text("<a id=1 text='ab' /><m id=smile />");
  RunFrames();
  EXPECT_EQ(text->GetLinkBoxes(0)->Count(), 1);
  // A link without a colour of its own comes out blue, and the image becomes a quad tag with its
  // size and width.
  EXPECT_EQ(text->GetOutputText(), "<color=#0000FF>ab</color><quad size=30 width=1 />");
  // The image takes 30 and two glyphs of size 20 take at most about 40, so 80 is passed only if
  // tags are laid out as characters.
  EXPECT_GT(text->preferredWidth(), 30.f);
  EXPECT_LT(text->preferredWidth(), 80.f);
}

struct UiText : testing::Test, TestCanvas {};

TEST_F(UiText, UnbreakableBlanksStayWhenTheModeIsTurnedOff) {
  const Ref<UI::UControl::UText> label = Add<UI::UControl::UText>({0, 0, 100, 40});
  label->set_autoWordWrap(true);
  label->set_text("a b");
  EXPECT_EQ(label->text(), "a\u00A0b");
  label->set_autoWordWrap(false);
  // The blank was replaced when the text was set, so turning the mode off does not bring it back.
  EXPECT_EQ(label->text(), "a\u00A0b");
  label->set_text("x<br/>y<br/>");
  label->ReplaceBRFlag();
  EXPECT_EQ(label->text(), "x\r\ny\r\n");

  // The global is read when a label is created: this one keeps replacing blanks although the flag
  // is off again before its text is set.
  UI::UControl::UText::globalAutoWordWrap = true;
  const Ref<UI::UControl::UText> later = Add<UI::UControl::UText>({0, 0, 100, 40});
  UI::UControl::UText::globalAutoWordWrap = false;
  later->set_text("c d");
  EXPECT_EQ(later->text(), "c\u00A0d");
}

TEST_F(UiText, SpacingSpreadsTheCharactersOrAddsAFixedStep) {
  struct Case {
    const char* text;
    bool average;
    float spacing;
    std::vector<float> shifts;  // of each character's left edge
  };
  // Label width 200, font size 20. A lone character is centred: (200 - 20) / 2 = 90. Five of 20
  // leave 100 to share over 4 gaps, 25 each. With a fixed step of 3, character i moves by 3 * i.
  const Case cases[] = {
      {"W", true, 1.f, {90.f}},
      {"一二三四五", true, 1.f, {0.f, 25.f, 50.f, 75.f, 100.f}},
      {"abc", false, 3.f, {0.f, 3.f, 6.f}},
      {"a", false, 3.f, {0.f}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    const Ref<UI::UControl::UText> plain = Add<UI::UControl::UText>({0, 0, 200, 40});
    const Ref<UI::UControl::UText> spaced = Add<UI::UControl::UText>({0, 0, 200, 40});
    for (const Ref<UI::UControl::UText>& label : {plain, spaced}) {
      label->set_fontSize(20);
      label->set_alignment(Engine::TextAnchor::MiddleLeft);
      label->set_text(test.text);
    }
    const Ref<TextSpacing> spacing = spaced->node().AddComponent<TextSpacing>();
    spacing->averageSpacing = test.average;
    spacing->textSpacing = test.spacing;
    RunFrames();
    const std::vector<Engine::UiVertex>& before = plain->generator().vertices();
    Engine::VertexBuilder mesh;
    // The effect is applied by hand to a copy of the plain label's quads, 4 vertices to a
    // character, so the shifts are measured against an untouched layout.
    for (size_t i = 0; i < before.size(); i += 4) mesh.AddQuad(before[i], before[i + 1], before[i + 2], before[i + 3]);
    spacing->ModifyMesh(mesh);
    ASSERT_EQ(mesh.vertexCount(), static_cast<int>(4 * test.shifts.size()));
    for (size_t q = 0; q < test.shifts.size(); ++q) {
      // All four corners move by the same amount, so a character is shifted and not stretched.
      for (int corner = 0; corner < 4; ++corner)
        EXPECT_FLOAT_EQ(mesh.GetVertex(4 * q + corner).position.x - before[4 * q + corner].position.x, test.shifts[q]);
    }
  }
}

}  // namespace
