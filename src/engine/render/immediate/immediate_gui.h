#pragma once

#include "base/delegate.h"

namespace Engine {

/// The immediate-mode pass of the developer panels. Each frame, after the scene and the UI have had their turn, it
/// calls its drawers, which submit their windows through the immediate-mode library, and it draws those windows over
/// everything else. Their rectangles are pixels from the screen's top left, y down. The default font shows Chinese.
///
/// It takes a press, a drag or the wheel only when it starts over one of its windows, and keys and typing only while
/// one of its text fields has the keyboard. What it takes, neither the game's input nor the UI's event system sees;
/// the rest reaches them as if it were not there. It costs nothing until the first drawer is added.
///
/// A texture id handed to the library is a `Texture*`; engine textures have their origin at the bottom left, so an
/// image of one passes the uv corners (0, 1) and (1, 0).
class ImmediateGui {
 public:
  ImmediateGui() = delete;

  /// Called once a frame each, in the order they were added, on the main thread; one added during that waits for the
  /// next frame. One that throws, or that leaves a window open, costs only its own windows; so does one that ends one
  /// window more than it began, or pops a few colours or style values more than it pushed, which is logged as an error.
  /// Adding an equal drawer again does nothing.
  static void AddDrawer(const Delegate<void()>& drawer);
  static void RemoveDrawer(const Delegate<void()>& drawer);
  PROPERTY static int drawerCount();

  /// Whether its windows hold a press of the mouse or of a finger, and whether one of their text fields has the
  /// keyboard.
  PROPERTY static bool hasPointer();
  PROPERTY static bool hasKeyboard();
};

}  // namespace Engine
