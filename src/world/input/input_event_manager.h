#pragma once

#include <vector>

#include "world/input/input_key_manager.h"

namespace InputSystem {

enum class InputEventType {
  TouchUp,
  TouchDown,
  /// The number of touches that are down has changed.
  TouchChange,
  TouchMoved,
  TouchStationary,
  LeftMouseDown,
  LeftMouseUp,
  RightMouseDown,
  RightMouseUp,
  /// The button is held.
  LeftMouse,
  RightMouse,
  LeftMouseDoubleClick,
  RightMouseDoubleClick,
  MouseMove,
  /// Raised before the first events after frames in which the manager heard nothing, as while input was locked: a
  /// press held then may have ended unseen.
  Unheard,
};

/// `iTouch` is an index into this frame's touches, or 0 for events without one. A result of 0 hides the event from the
/// handlers behind.
using InputEvent = Delegate<int(InputEventType type, int iTouch)>;

/// Turns each frame's touches and mouse buttons into events for a chain of handlers.
///
/// The left button is also a touch. While `bUseMouse` is on, its press and release come as mouse events only, so that
/// no click counts twice. The touches that stand in for the wheel raise nothing.
class InputEventManager final : public Object {
 public:
  NATIVE static constexpr int kStop = 0;
  NATIVE static constexpr int kPassOn = 1;

  /// A handler that is in the chain already is refused.
  void AddInputEvent(const InputEvent& func, bool isHead);
  void RemoveInputEvent(const InputEvent& func);
  /// Handlers may change the chain: each that remains gets the event once, and so does one that is appended.
  void HappenEvent(InputEventType type, int iTouch);
  void Update();
  /// Notes a frame whose input goes unheard; the next `Update` raises `Unheard` first.
  void Miss();

  PROPERTY const Ref<InputKeyManager>& KeyMgr() const { return m_keyMgr; }

  bool bUseTouch = true;
  bool bUseMouse = true;
  bool bUseKeyBoard = true;
  /// The most seconds from one release to the next.
  float fDoubleClickedTimeLimit = 0.5f;

 private:
  struct MouseButton {
    int number;
    InputEventType down, up, held, doubleClick;
    float lastReleaseTime = -1.f;
  };

  void CheckMouse();
  NATIVE void CheckButton(MouseButton& button);
  void CheckTouch();

  std::vector<InputEvent> m_events;
  /// For each dispatch under way, the index of its next handler.
  std::vector<size_t> m_dispatches;
  const Ref<InputKeyManager> m_keyMgr = New<InputKeyManager>();
  MouseButton m_left{0, InputEventType::LeftMouseDown, InputEventType::LeftMouseUp, InputEventType::LeftMouse,
                     InputEventType::LeftMouseDoubleClick};
  MouseButton m_right{1, InputEventType::RightMouseDown, InputEventType::RightMouseUp, InputEventType::RightMouse,
                      InputEventType::RightMouseDoubleClick};
  int m_iLastTouchCount = 0;
  bool m_missed = false;
};

}  // namespace InputSystem
