/*
 * Drives the engine's input one frame at a time and checks what a game would read from it:
 * touches, mouse, keys, typing and the clipboard. Events are injected through the test helpers,
 * pushed on SDL's own queue, or read from a replay file when the Runtime is made. They wait for a
 * frame to run, so the tests queue them first, run frames, and then read the state of the latest
 * one. Trace and Typing turn that state into short strings, so that one comparison covers order,
 * phase and place.
 */
#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_events.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/assets/bitmap.h"
#include "engine/input/clipboard.h"
#include "engine/input/internal/display_stamp.h"
#include "engine/platform/application.h"
#include "support/test_engine.h"
#include "support/test_input.h"

namespace Engine {
namespace {

using namespace TestInput;

/// Runs frames and gives their touches: "0B@10,20 1S@5,5|0E@10,20|".
std::string Trace(Runtime& runtime, int frames) {
  std::string trace;
  for (int frame = 0; frame < frames; ++frame) {
    runtime.RunFrame();
    for (const Touch& touch : Input::touches()) {
      if (&touch != Input::touches().data()) trace += ' ';
      // The phase's number picks its letter, so the letters must stay in the order of TouchPhase's
      // values.
      const char phase = "BMSEC"[static_cast<int>(touch.phase)];
      trace += fmt::format("{}{}@{},{}", touch.fingerId, phase, touch.position.x, touch.position.y);
    }
    trace += '|';
  }
  return trace;
}

TEST(Input, EveryPressAndReleaseGetsAFrame) {
  TestEngine engine;
  Tap({1, 2});
  Click({3, 4});
  // All four changes belong to finger 0 and are queued before the first frame. Each gets a frame
  // of its own, which leaves the fifth empty.
  EXPECT_EQ(Trace(engine.runtime, 5), "0B@1,2|0E@1,2|0B@3,4|0E@3,4||");

  KeyDown(KeyCode::W);
  KeyUp(KeyCode::W);
  engine.RunFrames();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
  engine.RunFrames();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(512)));
  EXPECT_THROW(Input::GetTouch(0), OutOfRange);
}

TEST(Input, FollowsSeveralFingers) {
  TestEngine engine;
  Press({1, 1}, 7);
  Press({2, 2}, 3);
  // Touches are listed in the order in which they came down, not by finger number.
  EXPECT_EQ(Trace(engine.runtime, 2), "7B@1,1 3B@2,2|7S@1,1 3S@2,2|");
  EXPECT_FALSE(Input::GetMouseButton(0));
  Move({4, 2}, 3);
  Move({9, 2}, 3);
  Release({1, 1}, 7);
  // Both moves of finger 3 fall in one frame and show as one, from x = 2 to x = 9, hence the delta
  // of 7 below.
  EXPECT_EQ(Trace(engine.runtime, 1), "7E@1,1 3M@9,2|");
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(7, 0));
  EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0));

  Input::set_multiTouchEnabled(false);
  Press({5, 5}, 1);
  // With several touches switched off, the new press of finger 1 is not shown, while finger 3,
  // already down, keeps its touch.
  EXPECT_EQ(Trace(engine.runtime, 1), "3S@9,2|");
  Input::Inject(FocusLostEvent{});
  EXPECT_EQ(Trace(engine.runtime, 2), "3C@9,2||");
}

TEST(Input, TheWheelIsAPinchThatNeitherTapsNorDrags) {
  TestEngine engine;
  // One notch spreads the touches by 0.06 * 256 = 15.36. Fourteen need 215.04, more than the 153.6
  // that a finger can travel within the bounds checked below, so they take more than one pinch.
  for (const float notches : {1.f, -1.f, 14.f}) {
    Wheel(notches);
    float spread = 0.f;
    int framesDown = 0;
    for (int frame = 0; frame < 100; ++frame) {
      engine.RunFrames();
      if (Input::touchCount() == 0) continue;
      ASSERT_EQ(Input::touchCount(), 2);
      EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);
      for (const Touch& touch : Input::touches()) EXPECT_NEAR(touch.position.x, 128.f, 0.3f * 256.f);
      spread += Input::GetTouch(1).deltaPosition.x;
      // Counts the frames since the second finger came down, starting again with each pinch. The
      // next check lets that finger lift only after a quarter of a second.
      framesDown = Input::GetTouch(1).phase == TouchPhase::Began ? 0 : framesDown + 1;
      EXPECT_TRUE(!Input::GetTouch(1).isOver() || framesDown * TestEngine::kStep >= 0.25f);
    }
    EXPECT_NEAR(spread, notches * 0.06f * 256.f, 0.1f);
    EXPECT_EQ(Input::touchCount(), 0);
  }

  Wheel(5.f);
  engine.RunFrames(2);
  Click({3, 4});
  // The click comes while the pinch is still under way. Its press and release must show in frames
  // without the pinch's two fingers.
  EXPECT_THAT(Trace(engine.runtime, 20), testing::HasSubstr("|0B@3,4|0E@3,4||"));
}

TEST(Input, TranslatesTheWindowSystemsEvents) {
  TestEngine engine(Options::Display::Offscreen, 200, 100);
  SDL_Event events[4] = {};
  events[0].button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 30, .y = 9};
  events[1].key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_F11}};
  events[2].key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_LEFT}};
  events[3].key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_z}};
  engine.RunFrames();
  for (SDL_Event& event : events) SDL_PushEvent(&event);
  // SDL counts y from the top and Input from the bottom: in a window 100 high, 9 becomes 100 - 1 -
  // 9 = 90.
  EXPECT_EQ(Trace(engine.runtime, 1), "0B@30,90|");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  for (const int code : {292, 276, 122}) EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>(code))) << code;

  SDL_Event editing[2] = {};
  editing[0].edit = {.type = SDL_TEXTEDITING, .text = "zhong", .start = 2};
  // The text of an extended editing event is heap memory that its receiver frees with SDL_free, so
  // it must come from SDL_strdup and not be a literal.
  editing[1].editExt = {.type = SDL_TEXTEDITING_EXT, .text = SDL_strdup("zhong'guo'ren'min"), .start = 17};
  SDL_PushEvent(&editing[0]);
  engine.RunFrames();
  EXPECT_EQ(Input::compositionString(), "zhong");
  EXPECT_EQ(Input::typingEvents().at(0).cursor, 2);
  SDL_PushEvent(&editing[1]);
  engine.RunFrames();
  EXPECT_EQ(Input::compositionString(), "zhong'guo'ren'min");
}

Options Replaying(const std::string& file) {
  return {.display = Options::Display::None, .width = 200, .height = 100, .fixedStep = 0.25f, .input = file};
}

TEST(Input, ReplaysAFile) {
  const TempFolder folder;
  // A plain number is a time in seconds and a "+" adds to the time of the line before, so finger 0
  // lifts at 0.75. Positions may be given as a share of the 200 by 100 screen.
  Runtime runtime(Replaying(folder.Write("a", R"(# two fingers
      0.5 touch 0 down 50% 10
      +0 touch 1 down 1 1
      +0.25 touch 0 up 50% 20%
      1 key Escape down
      1 text two words
      +0.25 compose 中文 zhong
      +0.25 resize 320 240)")));
  // Frames are 0.25 apart: the second reaches 0.5 and shows both presses, the fourth reaches 1 and
  // brings the key and the text.
  EXPECT_EQ(Trace(runtime, 4), "|0B@100,10 1B@1,1|0E@100,20 1S@1,1|1S@1,1|");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::inputString(), "two words");
  runtime.RunFrame();
  EXPECT_EQ(Input::compositionString(), "中文 zhong");
  // Without a cursor in the file it stands at the end, counted in characters and not in bytes: 2 +
  // 1 + 5 = 8.
  EXPECT_EQ(Input::typingEvents().at(0).cursor, 8);
  EXPECT_EQ(Screen::width(), 200);
  runtime.RunFrame();
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 240);
}

/// A press and a release keep the times at which they happened, also when they show frames later: a release that
/// follows its press within one frame waits for the next. The display's own stamps tell how long ago an event
/// happened, across the wrap of its clock; those of another machine's clock tell nothing.
TEST(Input, PressesAndReleasesKeepTheTimesAtWhichTheyHappened) {
  const TempFolder folder;
  Runtime runtime(Replaying(folder.Write("a", R"(0.3 key Mouse0 down
      0.4 key Mouse0 up
      0.6 touch 2 down 5 5
      0.65 touch 2 up 5 5)")));
  // The second frame covers 0.25 to 0.5, so it holds both the press at 0.3 and the release at 0.4;
  // the release moves to the third.
  EXPECT_EQ(Trace(runtime, 2), "|0B@0,0|");
  EXPECT_FLOAT_EQ(Input::GetMouseButtonTime(0), 0.3f);
  EXPECT_FLOAT_EQ(Input::touches().at(0).time, 0.3f);
  EXPECT_EQ(Trace(runtime, 1), "0E@0,0 2B@5,5|");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(Input::GetMouseButtonTime(0), 0.4f);
  EXPECT_FLOAT_EQ(Input::GetKeyTime(KeyCode::Mouse0), 0.4f);
  EXPECT_FLOAT_EQ(Input::touches().at(1).time, 0.6f);
  EXPECT_EQ(Trace(runtime, 1), "2E@5,5|");
  EXPECT_FLOAT_EQ(Input::touches().at(0).time, 0.65f);
  EXPECT_EQ(Input::GetKeyTime(KeyCode::A), 0.f);

  EXPECT_DOUBLE_EQ(*LagOf(1000, 1150), 0.15);
  // The clock wraps after 0x100 = 256 ms and runs on for 0x50 = 80 ms, 336 ms in all.
  EXPECT_DOUBLE_EQ(*LagOf(0xFFFFFF00u, 0x50u), 0.336);
  EXPECT_EQ(LagOf(5000, 100), std::nullopt) << "a stamp from the future";
  EXPECT_EQ(LagOf(0, 100000), std::nullopt) << "a hundred seconds old";
}

/// A replay's screenshots are saved after the frame at their time is drawn; a relative path is fixed when the file is
/// read, in the folder that the program started in.
TEST(Input, AReplaySavesScreenshotsOnceTheirFrameIsDrawn) {
  const TempFolder folder, elsewhere;
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  // The path is the rest of the line, spaces included. The second one passes through a folder that
  // the test never makes and must still end up as second.png.
  Options options = Replaying(folder.Write("a", "0.5 screenshot " + (folder / "first one.png") +
                                                    "\n+0 screenshot shots/../second.png\n1 key Escape down\n"));
  options.display = Options::Display::Offscreen;
  Runtime runtime(options);
  std::filesystem::current_path(elsewhere.path());
  runtime.RunFrame();
  EXPECT_FALSE(folder.Has("first one.png"));
  runtime.RunFrame();
  // The working folder belongs to the whole process, so it is put back before the first ASSERT
  // that could leave the test.
  std::filesystem::current_path(started);
  for (const char* name : {"first one.png", "second.png"}) {
    const std::string png = folder.Read(name);
    ASSERT_FALSE(png.empty()) << name;
    const Bitmap shot = Bitmap::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
    EXPECT_EQ(shot.width, 200) << name;
    EXPECT_EQ(shot.height, 100) << name;
  }
  EXPECT_FALSE(elsewhere.Has("second.png"));
}

/// This frame's typing: "+Left" for a key with shift held, "'x'" for text, "[ni@2]" for a composition.
std::string Typing() {
  std::string trace;
  for (const TypingEvent& event : Input::typingEvents()) {
    using enum TypingEvent::Kind;
    if (event.kind == Key) {
      trace += fmt::format("{}{}{}{} ", event.control ? "^" : "", event.shift ? "+" : "", event.alt ? "~" : "",
                           TypeOf<KeyCode>().NameOf(static_cast<int>(event.key)));
    }
    if (event.kind == Text) trace += fmt::format("'{}' ", event.text);
    if (event.kind == Composition) trace += fmt::format("[{}@{}] ", event.text, event.cursor);
  }
  return trace;
}

TEST(Input, TypingKeepsItsOrderRepeatsAndModifiers) {
  TestEngine engine;
  KeyDown(KeyCode::LeftShift), KeyDown(KeyCode::LeftArrow), KeyDown(KeyCode::LeftArrow);
  Input::Inject(TextEvent{"x"});
  Input::Inject(CompositionEvent{"ni", 2});
  KeyUp(KeyCode::LeftShift), KeyDown(KeyCode::RightControl), KeyDown(KeyCode::V), KeyUp(KeyCode::V);
  Input::Inject(CompositionEvent{"ni'h", 4});
  Input::Inject(TextEvent{"你"});
  Input::Inject(CompositionEvent{"hao", 3});
  Input::Inject(FocusLostEvent{});
  engine.RunFrames();
  // The release of shift must wait for the next frame, and everything queued after it waits too,
  // which keeps the typing in order. The second press of the held arrow counts as a repeat.
  EXPECT_EQ(Typing(), "+LeftShift +LeftArrow +LeftArrow 'x' [ni@2] ");
  EXPECT_EQ(Input::compositionString(), "ni");
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  engine.RunFrames();
  EXPECT_EQ(Typing(), "^RightControl ^V ");
  engine.RunFrames();
  // The release of V, held back from the frame before, opens this frame but is not typing, so it
  // leaves no mark.
  EXPECT_EQ(Typing(), "[ni'h@4] '你' [hao@3] ");
  EXPECT_EQ(Input::inputString(), "你");
  EXPECT_EQ(Input::compositionString(), "hao");
  engine.RunFrames();
  // Losing the focus ends the open composition with an empty one and lets go of the control key.
  EXPECT_EQ(Typing(), "[@0] ");
  EXPECT_EQ(Input::compositionString(), "");
  EXPECT_FALSE(Input::GetKey(KeyCode::RightControl));
}

TEST(Input, TheClipboardIsTheWindowSystemsOrElseOurOwn) {
  {
    TestEngine engine;
    Clipboard::set_text("没有窗口");
    EXPECT_EQ(Clipboard::text(), "没有窗口");
  }
  TestEngine engine(Options::Display::Offscreen);
  Clipboard::set_text("复制 copy");
  char* held = SDL_GetClipboardText();
  EXPECT_STREQ(held, "复制 copy");
  SDL_free(held);
  // The literal is split because "e" is a hex digit and would otherwise be read as part of the
  // \xff escape. That byte never occurs in UTF-8, so it comes back as U+FFFD.
  SDL_SetClipboardText(
      "from\xff"
      "elsewhere");
  EXPECT_EQ(Clipboard::text(), "from\uFFFDelsewhere");
}

TEST(Input, TheClipboardKeepsATextPastItsNulCharactersWithAWarning) {
  using namespace std::string_literals;
  for (const Options::Display display : {Options::Display::None, Options::Display::Offscreen}) {
    TestEngine engine(display);
    LogCapture log;
    // The "s" suffix keeps the full length of six characters; a plain literal would end at the
    // first NUL.
    Clipboard::set_text("a\0b\0\0c"s);
    EXPECT_EQ(Clipboard::text(), "abc");
    Log::Deliver();
    EXPECT_EQ(log.Count("The clipboard holds no NUL characters: 3 were left out of the text"), 1);
  }
}

TEST(Input, NamesTheBadLineOfAReplay) {
  const TempFolder folder;
  EXPECT_THROW(Runtime(Replaying(folder / "missing")), IoError);
  for (const std::string line : {"0 wheel 1", "2 jump", "2 screenshot", "2 key Nope down", "2 touch 0 down 1",
                                 "2 wheel 1 2", "NaN wheel 1", "2 resize 640", "2 resize 0 480", "2 resize 64x48 1"}) {
    EXPECT_THAT([&] { Runtime(Replaying(folder.Write("a", "1 wheel 1\n" + line))); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("a:2: ")))
        << line;
  }
}

}  // namespace
}  // namespace Engine
