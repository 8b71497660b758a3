#pragma once

#include <string_view>
#include <vector>

#include "base/math/geometry.h"
#include "engine/input/input_event.h"

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

enum class TouchSource {
  Finger,
  /// The left button, which also shows as a button in the same frames: read one of the two, or a click counts twice.
  Mouse,
  /// One of the two fingers that stand in for the wheel. They point at nothing, so the UI passes over them.
  Wheel,
};

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  TouchSource source = TouchSource::Finger;
  /// When it began, or ended, in unscaled seconds, as its device tells.
  float time = 0.f;

  /// In its last frame.
  PROPERTY bool isOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// One step of typing, in the order in which it came within the frame. Text fields read these, since the key states
/// show one change of each key a frame and no repeats.
struct NATIVE TypingEvent {
  enum class Kind { Key, Text, Composition };
  Kind kind = Kind::Key;
  /// A key that went down, or repeats while it is held.
  KeyCode key = KeyCode::None;
  /// Whether either key of that kind was held with it.
  bool shift = false;
  bool control = false;
  bool alt = false;
  /// What was typed; or what the input method composes now, which is empty when it stopped.
  std::string text;
  /// The input method's caret, in characters from the start of its composition.
  int cursor = 0;
};

/// Touches, mouse and keys as they stand for this frame. Positions are pixels from the bottom left. Every press and
/// every release gets a frame of its own, however quickly they follow each other. A finger presses no mouse button.
class Input {
 public:
  Input() = delete;

  /// Oldest first; an index is not a finger id. A touch that ended stays listed for that frame.
  PROPERTY static const std::vector<Touch>& touches();
  PROPERTY static int touchCount();
  static Touch GetTouch(int index);
  /// When off, a second finger is ignored. On by default.
  PROPERTY static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool enabled);
  /// The left button is a touch, and the wheel a pinch. On by default.
  PROPERTY static bool mouseMakesTouches();
  static void set_mouseMakesTouches(bool enabled);
  /// For the UI to say: while it has the mouse, the wheel starts no pinch.
  NATIVE static void SetMouseOverUi(bool over);

  /// Follows the first finger too.
  PROPERTY static Vector3 mousePosition();
  /// In notches.
  PROPERTY static Vector2 mouseScrollDelta();
  /// 0 is left, 1 right and 2 the middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// As `GetKeyTime`.
  static float GetMouseButtonTime(int button);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// When the key last went down or came up, in unscaled seconds, as its device tells: on a slow frame rate that is
  /// well before the frame that shows it. 0 for a key that never changed.
  static float GetKeyTime(KeyCode key);
  PROPERTY static bool anyKey();
  PROPERTY static bool anyKeyDown();
  /// What was typed in this frame.
  PROPERTY static const std::string& inputString();
  /// What the input method composes and has not typed yet; empty while it composes nothing.
  PROPERTY static const std::string& compositionString();
  /// This frame's keys, text and compositions, in order.
  NATIVE static const std::vector<TypingEvent>& typingEvents();
  /// A text field has the keyboard: a phone shows its keyboard, and an input method shows its candidates beside the
  /// caret, a rectangle in pixels from the bottom left. Call again when the caret moves.
  NATIVE static void BeginTextEntry(const Rect& caret);
  /// Drops what the input method was composing, and hides the phone's keyboard again.
  NATIVE static void EndTextEntry();
  /// This frame's keys are typing: a text field has the keyboard, or had it earlier in this frame (the Return that
  /// ended its edit is no command). "Horizontal" and "Vertical" read 0 meanwhile, and the game's key bindings hear
  /// nothing.
  PROPERTY static bool isTyping();

  /// "Mouse X" and "Mouse Y" give 0.1 a pixel of this frame's movement, "Mouse ScrollWheel" 0.1 a notch; "Horizontal"
  /// and "Vertical" give -1, 0 or 1 from the arrows and W, A, S, D. Any other name throws.
  static float GetAxis(std::string_view name);
  /// The same: no axis is smoothed.
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

  /// Queues an event for the next frame, as a device would, as having happened now or at that unscaled time.
  NATIVE static void Inject(InputEvent event);
  NATIVE static void Inject(InputEvent event, float time);
};

}  // namespace Engine
