/*
 * Drives the frame player on a clock moved by hand, then the control around it on the UI timers in
 * real time, and at last reads drawn pixels. A player is given its data and a frame index before
 * Play; after that each DoUpdate weighs the clock against the current frame's duration, moves on
 * by at most one frame and tells whether it did. An animation that has ended stands at frame index
 * -1, and with that index the control draws nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/graphics/vertex_builder.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/time.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/graphic/u_f_ani.h"

namespace {

using namespace UI::UControl::FAnimation;
using Engine::Rect;
using Engine::Vector2;

/// An animation of `count` frames, each one quad over the part (0.1, 0.2)..(0.9, 0.8) of the control.
Ref<FAniData> Frames(int count, float seconds) {
  const Ref<FAniData> data = New<FAniData>();
  // The native size test expects exactly these 40 by 20.
  data->set_width(40.f);
  data->set_height(20.f);
  for (int i = 0; i < count; ++i) {
    const Ref<FAniFrameData> frame = New<FAniFrameData>();
    frame->set_duration(seconds);
    frame->set_points({New<FAniFramePointData>(0.1f, 0.2f, 0.f, 0.f, 0.f, 0.f),
                       New<FAniFramePointData>(0.1f, 0.8f, 0.f, 1.f, 0.f, 0.f),
                       New<FAniFramePointData>(0.9f, 0.8f, 1.f, 1.f, 0.f, 0.f),
                       New<FAniFramePointData>(0.9f, 0.2f, 1.f, 0.f, 0.f, 0.f)});
    data->AddFrameData(frame);
  }
  return data;
}

/// A player on a clock that the test moves.
struct Player : testing::Test {
  Player() {
    FAniCtrl::clock = [this] { return now; };
  }
  // The clock is static and its function captures this fixture, so it must not stay bound after
  // the fixture is gone.
  ~Player() override { FAniCtrl::clock = nullptr; }

  void Start(int frames, float seconds, int loop) {
    ctrl->set_fAniData(Frames(frames, seconds));
    // A player that has ended stands at -1, so the index has to be set again before it can play
    // from the first frame.
    ctrl->set_frameIndex(0);
    ctrl->set_loop(loop);
    ctrl->Play();
  }
  /// Ticks every `step` seconds up to `until`, noting "index" for each advance, "L" for a pass and "E" for the end.
  std::string Run(float step, float until) {
    std::string seen;
    // Adding 0.05 again and again drifts a little, and the allowance keeps the last tick from
    // being lost to that.
    while (now + step <= until + 1e-4f) {
      now += step;
      if (!ctrl->DoUpdate()) continue;
      seen += std::to_string(ctrl->frameIndex());
      if (ctrl->isLoopEnd()) seen += "L";
      if (ctrl->isAniEnd()) seen += "E";
      seen += " ";
    }
    return seen;
  }

  float now = 0.f;
  int dirtyCalls = 0;
  // The player calls this function when what it shows has changed, and the tests count the calls.
  const Ref<FAniCtrl> ctrl = New<FAniCtrl>([this](const Ref<FAniCtrl>&) { ++dirtyCalls; });
};

TEST_F(Player, CountsPassesAndEndsWithNoFrame) {
  struct Case {
    int loop;
    const char* seen;
  };
  // With 0.1 s frames and 0.05 s ticks every second tick advances, so 0.7 s gives at most seven
  // changes. A pass is reported together with the wrap to frame 0; the last pass goes to -1
  // instead and reports both pass and end. A loop count of 0 never ends.
  for (const Case& c : {Case{1, "1 2 -1LE "}, Case{2, "1 2 0L 1 2 -1LE "}, Case{0, "1 2 0L 1 2 0L 1 "}}) {
    now = 0.f;
    ctrl->set_fAniData(nullptr);
    Start(3, 0.1f, c.loop);
    EXPECT_EQ(Run(0.05f, 0.7f), c.seen) << c.loop;
  }
  // The end stops the player; nothing moves any more.
  now = 0.f;
  Start(3, 0.1f, 1);
  Run(0.05f, 0.3f);
  EXPECT_FALSE(ctrl->isPlay());
  EXPECT_EQ(ctrl->curFrameData(), nullptr);
  // Another 0.7 s on the clock brings no change.
  EXPECT_EQ(Run(0.05f, 1.f), "");
}

TEST_F(Player, AdvancesOneFrameACallAndFallsBehindOnlyWhenTimedFromTheLastEnd) {
  for (const bool byNow : {false, true}) {
    now = 0.f;
    ctrl->set_fAniData(nullptr);
    ctrl->isCalcFTimeByNow = byNow;
    Start(50, 0.02f, 0);
    // Frames shorter than the tick still change once a tick.
    EXPECT_EQ(Run(0.05f, 0.2f), "1 2 3 4 ") << byNow;
    // Timed from the previous end the player owes frames and pays them on every call; timed from now it does not.
    int advances = 0;
    // The clock stands still here. Four ticks have played 4 x 0.02 = 0.08 s of frames while 0.2 s
    // went by, so six frames are owed and each of the five calls pays one. Timed from now, the
    // next change is due only at 0.22 s.
    for (int i = 0; i < 5; ++i) advances += ctrl->DoUpdate();
    EXPECT_EQ(advances, byNow ? 0 : 5) << byNow;
  }
}

TEST_F(Player, LooksAFrameUpOnlyForAChangeAndPlacesItInARectangle) {
  ctrl->set_fAniData(Frames(2, 0.1f));
  ctrl->set_frameIndex(0);
  const int calls = dirtyCalls;
  // Setting the index or the data to what it already is does not count as a change, so the owner
  // is not told.
  ctrl->set_frameIndex(0);
  ctrl->set_fAniData(ctrl->fAniData());
  EXPECT_EQ(dirtyCalls, calls);
  // The quad spans (0.1, 0.2) to (0.9, 0.8) of the rectangle: x is 0.1 x 100 = 10, y 0.2 x 50 =
  // 10, the width 0.8 x 100 = 80 and the height 0.6 x 50 = 30.
  const Rect at = ctrl->CalcCurPos({0, 0, 100, 50});
  EXPECT_NEAR(at.x, 10.f, 1e-4f);
  EXPECT_NEAR(at.y, 10.f, 1e-4f);
  EXPECT_NEAR(at.width, 80.f, 1e-4f);
  EXPECT_NEAR(at.height, 30.f, 1e-4f);
  // An index beyond the last frame is taken and counts as a change, but there is no frame behind
  // it: the rectangle comes back as given and there are no coordinates.
  ctrl->set_frameIndex(7);
  EXPECT_EQ(dirtyCalls, calls + 1);
  EXPECT_EQ(ctrl->CalcCurPos({1, 2, 3, 4}), Rect(1, 2, 3, 4));
  EXPECT_TRUE(ctrl->GetCurFrameUVs().empty());
}

/// Hears the control's reports.
struct Widget : FAniWidget {
  float updateFrequence() const override { return 0.05f; }
  void OnFrameEnd() override { seen += "F"; }
  void OnLoopEnd() override { seen += "L"; }
  void OnAniEnd() override { seen += "E"; }
  std::string seen;
};

class Control : public testing::Test, public TestCanvas {
 protected:
  Control() : TestCanvas(Engine::Options::Display::None) {
    // Playing adds a timer to this global manager, so it is set before a test can call Play and
    // cleared when the fixture goes.
    IU::gUpdateMgr = timers;
    timers->StartUpdate();
  }
  ~Control() override {
    IU::gUpdateMgr = nullptr;
    EXPECT_EQ(log.Errors(), "");
  }

  /// Frames and timer passes until the widget hears the end, in real time.
  bool PlayToEnd() {
    return RunUntil(
        [this] {
          timers->Update();
          return widget->seen.ends_with("E");
        },
        10.f);
  }
  Ref<Engine::VertexBuilder> Mesh() {
    const Ref<Engine::VertexBuilder> mesh = New<Engine::VertexBuilder>();
    // A protected member may be named only through the derived class. The pointer formed that way
    // still belongs to UFAni, so it can be called on the control itself, which need not be a
    // Probe.
    struct Probe : UFAni {
      static void Build(UFAni& ani, Engine::VertexBuilder& mesh) { (ani.*(&Probe::OnPopulateMesh))(mesh); }
    };
    Probe::Build(*ani, *mesh);
    return mesh;
  }

  const Ref<UI::UIGUpdate::GUpdateMgr> timers = New<UI::UIGUpdate::GUpdateMgr>();
  const Ref<Widget> widget = New<Widget>();
  const Ref<UFAni> ani = Add<UFAni>({0, 0, 100, 50});
};

TEST_F(Control, PlaysASheetAndAnAssetOnTheUiTimersInRealTimeAndDrawsNothingAfterTheEnd) {
  const Ref<FAniData> sheet = FAniData::TryParseFAniDataByPngUiSkin("ui/fx/fire.4.2.80.png", {0, 0, 1, 1});
  ASSERT_NE(sheet, nullptr);
  for (const Ref<FAniData>& data : {sheet, Frames(3, 0.1f)}) {
    widget->seen.clear();
    ani->set_mFAni(widget);
    ani->set_fAniData(data);
    // The second round needs this most, as the first one left the control at -1.
    ani->set_frameIndex(0);
    ani->set_loop(1);
    EXPECT_EQ(Mesh()->indexCount(), 6);
    const double start = Engine::Time::preciseRealtime();
    ani->Play();
    // Counted while playing, so that the end shows as exactly one timer less.
    const int timersWhilePlaying = timers->updateCtrl->count();
    ASSERT_TRUE(PlayToEnd());
    const double took = Engine::Time::preciseRealtime() - start;
    float total = 0.f;
    for (int i = 0; i < data->frameNum(); ++i) total += data->GetFrameData(i)->duration();
    // A change for each frame after the first, then the last with the pass and the end.
    EXPECT_EQ(widget->seen, std::string(data->frameNum() - 1, 'F') + "FLE");
    // Real time cannot run short of the frames: 8 x 0.08 = 0.64 s for the sheet and 0.3 s for the
    // other. The millisecond allows for rounding.
    EXPECT_GE(took, total - 1e-3);
    EXPECT_EQ(ani->frameIndex(), -1);
    EXPECT_FALSE(ani->isPlay());
    EXPECT_EQ(timers->updateCtrl->count(), timersWhilePlaying - 1);
    const Ref<Engine::VertexBuilder> mesh = Mesh();
    EXPECT_EQ(mesh->vertexCount(), 4);
    // The four vertices stay, but without an index there is no triangle.
    EXPECT_EQ(mesh->indexCount(), 0);
  }
}

TEST_F(Control, AWidgetThatIsGoneReadsAsNoneAndTheControlPlaysOnWithoutIt) {
  Ref<Widget> gone = New<Widget>();
  ani->set_mFAni(gone);
  // The control does not keep its widget alive, so dropping this reference is enough to end it.
  gone = nullptr;
  EXPECT_EQ(ani->mFAni(), nullptr);
  ani->set_fAniData(Frames(2, 0.05f));
  ani->set_frameIndex(0);
  ani->Play();
  ASSERT_TRUE(RunUntil(
      [this] {
        timers->Update();
        return !ani->isPlay();
      },
      10.f));
  EXPECT_EQ(ani->frameIndex(), -1);
}

TEST_F(Control, DestroyingTheControlEndsItsTimer) {
  const int before = timers->updateCtrl->count();
  ani->set_fAniData(Frames(3, 0.1f));
  ani->set_frameIndex(0);
  ani->Play();
  EXPECT_EQ(timers->updateCtrl->count(), before + 1);
  // The control goes in the middle of playing, so no end of the animation removes the timer; the
  // destruction itself has to.
  ani->node().Destroy();
  RunFrames(2);
  EXPECT_EQ(timers->updateCtrl->count(), before);
}

TEST_F(Control, NativeSizeIsTheAnimationsAndAUvRectFrameSetsTheControlsRectangle) {
  const Ref<FAniData> data = Frames(1, 0.1f);
  // From here the frame takes its part of the texture from the rectangle and hands it to the
  // control when it becomes the current one.
  data->GetFrameData(0)->set_useUvRect(true);
  data->GetFrameData(0)->set_uvRect({0.25f, 0.5f, 0.25f, 0.5f});
  ani->set_fAniData(data);
  ani->set_frameIndex(0);
  EXPECT_EQ(ani->uvRect(), Rect(0.25f, 0.5f, 0.25f, 0.5f));
  ani->SetNativeSize();
  EXPECT_EQ(ani->rectTransform().rect().size(), Vector2(40, 20));
}

/// A 2 x 2 sheet drawn for real: red, green on top, blue, white below.
struct DrawnSheet : testing::Test, TestCanvas {
  DrawnSheet() : TestCanvas(Engine::Options::Display::Offscreen, 200, 200) {
    const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(16, 16);
    std::vector<Color> pixels;
    // Rows of pixels run from the bottom up, so y from 8 is the upper half.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        pixels.push_back(y >= 8 ? (x < 8 ? Color::red : Color::green) : (x < 8 ? Color::blue : Color::white));
    texture->SetPixels(pixels);
    texture->Apply();
    // The sheet is parsed from its name alone and no sprite is loaded, so the control is given its
    // texture by hand.
    ani->set_texture(texture);
    ani->set_fAniData(FAniData::TryParseFAniDataByPngUiSkin("ui/fx/quad.2.2.100.png", {0, 0, 1, 1}));
  }
  ~DrawnSheet() override { EXPECT_EQ(log.Errors(), ""); }

  const Ref<UFAni> ani = Add<UFAni>({40, 40, 120, 120});
};

TEST_F(DrawnSheet, EachFrameShowsItsCellOfTheSheetCountedFromTheTopLeft) {
  struct Case {
    int frame;
    Color color;
  };
  for (const Case& c : {Case{0, Color::red}, Case{1, Color::green}, Case{2, Color::blue}, Case{3, Color::white}}) {
    ani->set_frameIndex(c.frame);
    RunFrames(2);
    // The control covers 40 to 160 both ways: (100, 100) is its middle and (20, 20) lies outside.
    EXPECT_EQ(Pixel(100, 100), c.color) << c.frame;
    EXPECT_EQ(Pixel(20, 20), Color::black) << "nothing outside the control";
    if (c.frame == 1) Shoot("frame_animation_cell_1");
  }
  ani->set_frameIndex(-1);
  RunFrames(2);
  EXPECT_EQ(Pixel(100, 100), Color::black);
}

}  // namespace
