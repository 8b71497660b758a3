/*
 * Plays frame animations in real time and compares the reported events and the pixels on screen.
 * Animation data comes either from a sheet skin, whose name gives the grid and frame time, or from
 * frames built by hand. Listeners on the widget write each event into one string, while listeners
 * on the parent count what bubbles up. UI timers do not advance with the canvas frames alone, so
 * playing goes through RunTill, which also updates the UI manager until a condition holds or time
 * runs out.
 */
#include "ui/widgets/anim/m_f_ani.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/container/m_con.h"

namespace {

using UI::MUI::MFAni;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;
using namespace UI::UControl::FAnimation;

/// `count` frames of `seconds` each, every one a quad over the whole control.
Ref<FAniData> Frames(int count, float seconds) {
  const Ref<FAniData> data = New<FAniData>();
  for (int i = 0; i < count; ++i) {
    const Ref<FAniFrameData> frame = New<FAniFrameData>();
    frame->set_duration(seconds);
    // Each point starts with a position and a texture coordinate, both in fractions from 0 to 1,
    // so the quad covers whatever size the control has.
    frame->set_points({New<FAniFramePointData>(0, 0, 0, 0, 0, 0), New<FAniFramePointData>(0, 1, 0, 1, 0, 0),
                       New<FAniFramePointData>(1, 1, 1, 1, 0, 0), New<FAniFramePointData>(1, 0, 1, 0, 0, 0)});
    data->AddFrameData(frame);
  }
  return data;
}

/// A frame-animation widget inside a plain container, with a bundle "ui/fx" whose atlas holds a 2 x 2 sheet
/// "quad.2.2.20" of 20 ms frames: red, green on top, blue, white below.
struct FrameAnimationWidget : testing::Test, TestCanvas {
  FrameAnimationWidget() : TestCanvas(Engine::Options::Display::Offscreen, 200, 200) {
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
    IU::resMgr = New<UiTest::ManualResMgr>();
    const auto bundle = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/fx", ""));
    bundle->state = UI::UIRes::BundleState::LoadedSuccess;
    std::vector<Color> pixels;
    // Four cells of 8 x 8. Rows are listed from the bottom up, so the rows from y = 8 on hold
    // frames 0 and 1.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        pixels.push_back(y >= 8 ? (x < 8 ? Color::red : Color::green) : (x < 8 ? Color::blue : Color::white));
    sheet->set_filterMode(Engine::FilterMode::Point);
    sheet->SetPixels(pixels);
    sheet->Apply();
    const auto atlas = New<Engine::SpriteAtlas>();
    const auto sprite = New<Engine::Sprite>(*sheet, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f));
    sprite->set_name("quad.2.2.20");
    atlas->Add(*sprite);
    bundle->atlas = atlas;

    const Ref<Engine::Node> box = New<Engine::Node>("Box", *root);
    Engine::RectTransform::Of(*box).Place(Vector2::zero, Vector2::zero, {200, 200});
    parent = box->AddComponent<UI::MUI::MCon>();
    // The control spans 40 to 160 on both axes, so pixel (100, 100) lies at its centre and shows
    // whether a frame is drawn.
    widget = Add<UFAni>({40, 40, 120, 120}, box)->node().AddComponent<MFAni>();
    for (const UiEvtEnum kind : {UiEvtEnum::ItemIndexChange, UiEvtEnum::ValueChange, UiEvtEnum::complete}) {
      widget->AddEventListener(kind, [this, kind](const Ref<UiEvtDataBase>&, const Any&) { Note(kind); });
      parent->AddEventListener(kind, [this](const Ref<UiEvtDataBase>&, const Any&) { ++bubbled; });
    }
  }
  ~FrameAnimationWidget() override { IU::ReleaseCallbacks(); }

  /// "index" for a frame, "L" for a pass, "E" for the end; frames apart by blanks.
  void Note(UiEvtEnum kind) {
    // The index is read back from the widget during the event, so the string also proves that the
    // index had changed before the report.
    if (kind == UiEvtEnum::ItemIndexChange) seen += (seen.empty() ? "" : " ") + std::to_string(widget->frameIndex());
    if (kind == UiEvtEnum::ValueChange) seen += "L";
    if (kind == UiEvtEnum::complete) seen += "E";
  }
  /// Frames and UI timer passes, in real time, until `done` holds.
  bool RunTill(const std::function<bool()>& done, float seconds = 10.f) {
    return RunUntil(
        [&] {
          // Drives the UI timers by hand; without this call the animation would not tick.
          IU::gUpdateMgr->Update();
          return done();
        },
        seconds);
  }

  const Ref<Engine::Texture2D> sheet = New<Engine::Texture2D>(16, 16);
  Ref<UI::MUI::MCon> parent;
  Ref<MFAni> widget;
  std::string seen;
  int bubbled = 0;
};

TEST_F(FrameAnimationWidget, ASheetSkinPlaysTwiceReportsEachFramePassAndEndAndThenShowsNothing) {
  widget->set_uiSkin("ui/fx/quad.2.2.20.png");
  ASSERT_TRUE(widget->fAniData()) << "the skin names a sheet";
  EXPECT_EQ(widget->fAniData()->frameNum(), 4);
  EXPECT_EQ(widget->texture(), Ref<Engine::Texture>(sheet));
  widget->set_frameIndex(1);
  RunFrames(2);
  // Frame 1 is the upper-right cell of the sheet, the green one.
  EXPECT_EQ(Pixel(100, 100), Color::green);

  widget->Play(2);
  EXPECT_TRUE(widget->isPlay());
  ASSERT_TRUE(RunTill([&] { return widget->frameIndex() == 2; }));
  RunFrames(1);
  Shoot("frame_animation_playing");
  ASSERT_TRUE(RunTill([&] { return seen.ends_with("E"); }));
  // A pass ends by moving the index on and then reporting the pass: after frame 3 the first gives
  // "0L", and the last gives "-1L" followed by the end.
  EXPECT_EQ(seen, "1 2 3 0L 1 2 3 -1LE");
  EXPECT_EQ(bubbled, 0) << "animation events stay on the widget";
  EXPECT_FALSE(widget->isPlay());
  RunFrames(2);
  // Index -1 stands for no frame, so the black background shows through.
  EXPECT_EQ(Pixel(100, 100), Color::black);
  Shoot("frame_animation_completed");
}

TEST_F(FrameAnimationWidget, TheFirstPassCountsFromTheStartFrameAndNoLoopCountPlaysOnUntilStopped) {
  widget->set_fAniData(Frames(5, 0.01f));
  widget->Play(2, 3);
  ASSERT_TRUE(RunTill([&] { return seen.ends_with("E"); }));
  // The start frame 3 is not reported itself. The first pass therefore adds only 4 before it wraps
  // to 0, and the second runs through all five frames.
  EXPECT_EQ(seen, "4 0L 1 2 3 4 -1LE");

  seen.clear();
  widget->Play(0);
  // Three finished passes show that a count of 0 sets no limit.
  ASSERT_TRUE(RunTill([&] { return std::ranges::count(seen, 'L') == 3; }));
  EXPECT_TRUE(widget->isPlay());
  widget->StopClear();
  // Copied after the stop, so a report made by StopClear itself would be in both strings; only
  // later ones count as wrong.
  const std::string stopped = seen;
  for (int i = 0; i < 10; ++i) {
    RunFrames(1);
    IU::gUpdateMgr->Update();
  }
  EXPECT_EQ(seen, stopped) << "no report after a stop";
  EXPECT_EQ(seen.find('E'), std::string::npos);
  EXPECT_EQ(widget->frameIndex(), -1);
  EXPECT_EQ(Pixel(100, 100), Color::black);
}

TEST_F(FrameAnimationWidget, TheTickIntervalFollowsTheTimingModeUnlessSet) {
  struct Case {
    float set;
    bool byNow;
    float interval;
  };
  // Zero and negative values mean "not set" and give 0.05 or, when timed by the clock, 0.03. A
  // positive value wins in both modes.
  for (const Case& c : {Case{0.f, false, 0.05f}, Case{0.f, true, 0.03f}, Case{-1.f, true, 0.03f},
                        Case{0.1f, false, 0.1f}, Case{0.1f, true, 0.1f}}) {
    widget->set_updateFrequence(c.set);
    // The mode changes after the interval is set, so the default has to be worked out from the
    // current mode.
    widget->set_isCalcFTimeByNow(c.byNow);
    EXPECT_FLOAT_EQ(widget->updateFrequence(), c.interval) << c.set << " " << c.byNow;
    EXPECT_EQ(widget->uFAni()->isCalcFTimeByNow(), c.byNow);
  }
}

TEST_F(FrameAnimationWidget, ReleaseStopsAndAWidgetWithoutAControlFailsAsAScriptError) {
  widget->set_fAniData(Frames(3, 0.01f));
  widget->Play(0);
  widget->Release();
  EXPECT_FALSE(widget->uFAni()->isPlay());
  // The condition never holds, so this just lets 0.2 seconds pass, time enough for many frames of
  // 10 ms if a timer were still running.
  RunTill([] { return false; }, 0.2f);
  EXPECT_EQ(seen, "");

  const Ref<MFAni> bare = New<Engine::Node>("Bare", *root)->AddComponent<MFAni>();
  // Without a control, stopping and setting a skin do nothing harmful, but playing and reading the
  // index throw.
  bare->Stop();
  EXPECT_THROW(bare->Play(), NullReference);
  EXPECT_THROW(static_cast<void>(bare->frameIndex()), NullReference);
  bare->set_uiSkin("ui/fx/none.png");
}

}  // namespace
