/*
 * Drives text fields made by a Lua script through focus, selection, input method and clipboard.
 * Commands in Lua set up the first states; after that, recorded input is replayed through the
 * input system while Step runs the frames and watches the focus. The one test is a single
 * sequence: its counts of focus, changes and ends add up over all the steps before them.
 */
#include <SDL2/SDL_clipboard.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/boot_screen.h"
#include "engine/assets/scene_loader.h"
#include "engine/controls/text_input/input_field.h"
#include "engine/input/internal/input_system.h"
#include "engine/scene/time.h"
#include "support/test_canvas.h"
#include "support/test_client.h"

using namespace Engine;

namespace {

/// The gallery's fields are rows 100 pixels apart on a screen of one pixel a unit.
Vector2 CentreOfRow(int row) { return {640, 750 - 95 - row * 100.f}; }
// The box around CentreOfRow, measured from its lower left corner. Row 1 spans 520 to 590 in
// height, with its centre at 555.
PixelRect BoxOfRow(int row) { return {340, 750 - 130 - row * 100, 600, 70}; }

struct Gallery : TestClient {
  Gallery() : TestClient(Options::Display::Offscreen, "", 1334, 750) {
    SceneLoader::Load("LogoScene");
    Node::Find("Logo")->DestroyNow();
    BootScreen::Create();
    SetGlobal("gallery", Lua(ReadWholeFile("tests/client/controls/input_fields.lua")));
  }
  // A logged error fails the test even if every check passed.
  ~Gallery() { EXPECT_EQ(log.Errors(), ""); }

  /// Frames, each watched as the widgets' focus watcher would.
  void Step(int frames = 1) {
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames();
      Lua("gallery.Watch(gallery.ime)");
    }
  }
  // Looks before it steps, so the screen still shows the very frame in which the expression became
  // true, and a picture can be taken of it. Gives up after 200 frames.
  bool StepUntil(const std::string& expression) {
    for (int frame = 0; frame < 200; ++frame, Step()) {
      if (Lua("return " + expression).As<bool>()) return true;
    }
    return false;
  }
  // The stored text by default; another part is a path of fields below the input field.
  std::string Text(const std::string& field, const char* part = "text") {
    return Lua(fmt::format("return gallery.{}.{}", field, part)).As<std::string>();
  }
  // What is drawn, which differs from the stored text for a password or an unfinished composition.
  std::string Shown(const std::string& field) { return Text(field, "textComponent.text"); }
  int Focus(const char* counter) { return Lua(std::string("return gallery.focus.") + counter).As<int>(); }

  /// Replays lines that start a tenth of a second from now, each with its time from the one before.
  void Replay(const std::string& lines) {
    // The first line has an absolute time, the present, and gives the lines with a plus their
    // start. Steps of +0.1, +0.1 and +0.2 thus end 0.4 seconds from now.
    const std::string path = data.Write("typing.txt", fmt::format("{} mouse 0 0\n{}", Time::unscaledTime(), lines));
    InputSystem::Instance().StartReplay(path);
  }
};

int CountPixels(const PixelRect& area, const Delegate<bool(Color32)>& matches) {
  const std::vector<Color32> pixels = Graphics::screen().ReadPixels(area);
  return static_cast<int>(std::ranges::count_if(pixels, [&](Color32 pixel) { return matches(pixel); }));
}

TEST(InputFieldGallery, StatesTypingThroughAnInputMethodAndTheClipboard) {
  Gallery client;
  client.Lua("gallery.chat:ActivateInputField() gallery.chat:MoveTextEnd(false)");
  // Long enough for the tint of the selected state, short of the caret's first blink.
  client.Step(6);
  TestCanvas::Shoot("input_caret");
  EXPECT_EQ(client.Shown("chat"), "Hello, wayfarer");
  EXPECT_EQ(client.Shown("secret"), "*******");
  EXPECT_TRUE(client.Lua("return gallery.name.placeholder.enabled").As<bool>());
  const std::vector<Color32> withCaret = Graphics::screen().ReadPixels(BoxOfRow(1));
  client.Step(18);
  const std::vector<Color32> blinkedOff = Graphics::screen().ReadPixels(BoxOfRow(1));
  int caretPixels = 0;
  // Between the two pictures only the caret changes, so the differing pixels are its area: 3 wide
  // and 24 to 50 high, 72 to 150 in all.
  for (size_t i = 0; i < withCaret.size(); ++i) caretPixels += withCaret[i] != blinkedOff[i];
  EXPECT_GE(caretPixels, 3 * 24);
  EXPECT_LE(caretPixels, 3 * 50);

  // Selects the first six characters. Activating this field must also take the focus from the chat
  // field, which is checked below.
  client.Lua(
      "gallery.picked:ActivateInputField() gallery.picked.selectionAnchorPosition = 0 "
      "gallery.picked.selectionFocusPosition = 6");
  client.Step(2);
  TestCanvas::Shoot("input_selection");
  const auto isSelection = [](Color32 pixel) {
    return pixel.r > 240 && pixel.g > 195 && pixel.g < 230 && pixel.b < 140;
  };
  EXPECT_GT(CountPixels(BoxOfRow(2), isSelection), 1500);
  EXPECT_FALSE(client.Lua("return gallery.chat.isFocused").As<bool>());

  // A click starts the edit, and an input method composes Chinese in it.
  const Vector2 ime = CentreOfRow(4), picked = CentreOfRow(2);
  client.Replay(fmt::format(R"(+0.1 touch 0 down {0} {1}
                               +0.1 touch 0 up {0} {1}
                               +0.2 compose z
                               +0.1 compose zhong'g
                               +0.1 compose zhong'guo)",
                            ime.x, ime.y));
  ASSERT_TRUE(client.StepUntil("gallery.ime.compositionString == \"zhong'guo\""));
  TestCanvas::Shoot("input_composing");
  EXPECT_EQ(client.Shown("ime"), "zhong'guo");
  // An unfinished composition is shown but not stored. It still hides the placeholder, although
  // the text is empty.
  EXPECT_EQ(client.Text("ime"), "");
  EXPECT_FALSE(client.Lua("return gallery.ime.placeholder.enabled").As<bool>());
  EXPECT_EQ(client.Focus("gained"), 1);

  client.Replay("+0.1 compose 中国\n+0.3 text 中国");
  ASSERT_TRUE(client.StepUntil("gallery.ime.compositionString == '中国'"));
  TestCanvas::Shoot("input_composed");
  ASSERT_TRUE(client.StepUntil("gallery.ime.text == '中国'"));
  client.Step(2);
  TestCanvas::Shoot("input_committed");
  EXPECT_EQ(client.Shown("ime"), "中国");
  // Composing counts as no change; only the committed text does.
  EXPECT_EQ(client.Lua("return gallery.changes.ime").As<int>(), 1);

  // Select all of another field by keys, copy it, and paste it after the Chinese: the limit of 12 cuts it.
  client.Replay(fmt::format(R"(+0.1 touch 0 down {0} {1}
                               +0.1 touch 0 up {0} {1}
                               +0.1 key LeftControl down
                               +0.1 key A down
                               +0.1 key A up
                               +0.1 key C down
                               +0.1 key C up
                               +0.1 key LeftControl up
                               +0.1 touch 0 down {2} {3}
                               +0.1 touch 0 up {2} {3}
                               +0.1 key End down
                               +0.1 key End up
                               +0.1 key RightControl down
                               +0.1 key V down
                               +0.1 key V up
                               +0.1 key RightControl up)",
                            picked.x, picked.y, ime.x, ime.y));
  // Any change ends the wait, so a wrong paste is reported by the comparison below and not by
  // running out of frames.
  ASSERT_TRUE(client.StepUntil("gallery.ime.text ~= '中国'"));
  client.Step(4);
  TestCanvas::Shoot("input_pasted");
  char* clipboard = SDL_GetClipboardText();
  EXPECT_STREQ(clipboard, "选中这几个字 and copy");
  // The clipboard's text is a copy that SDL allocated, so SDL has to free it.
  SDL_free(clipboard);
  // The limit counts characters, not bytes: 2 were there, so 10 of the 15 copied ones fit.
  EXPECT_EQ(client.Text("ime"), "中国选中这几个字 and");
  EXPECT_EQ(client.Lua("return gallery.ime.caretPosition").As<int>(), 12);

  // Each click gave the field the keyboard once, and each took it away once.
  client.Replay("+0.1 touch 0 down 1300 20\n+0.1 touch 0 up 1300 20");
  client.Step(12);
  // The focus counters follow the ime field alone. It gained the keyboard by the click before
  // composing and the click before pasting, and lost it to the picked field and to this click on
  // empty ground.
  EXPECT_EQ(client.Focus("gained"), 2);
  EXPECT_EQ(client.Focus("lost"), 2);
  EXPECT_EQ(client.Lua("return gallery.ends.ime").As<int>(), 2);
  // The picked field's edit ended twice, each time by a click on the ime field: once after the
  // selection made from Lua, once after the copy.
  EXPECT_EQ(client.Lua("return gallery.ends.picked").As<int>(), 2);
}

}  // namespace
