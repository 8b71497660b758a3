/*
 * Translates SDL events into the engine's own and queues them in `InputSystem`. The time is worked
 * out first and kept in `m_time`, so that whatever one SDL event leads to carries the same moment;
 * a mouse button, for instance, gives a move and then a key. Two things last from call to call:
 * the lag that a raw display message leaves for the event after it, and the slots that give
 * fingers their small ids. Echoes and events with no counterpart queue nothing.
 */
#include "engine/input/internal/device_events.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/internal/display_stamp.h"
#include "engine/input/internal/input_system.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

// clang-format off
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_UP, KeyCode::UpArrow},          {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},       {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_HOME, KeyCode::Home},           {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},       {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_LSHIFT, KeyCode::LeftShift},    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},   {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},        {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},   {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_AC_BACK, KeyCode::Escape},      {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDLK_KP_0, KeyCode::Keypad0},        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},  {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide}, {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},   {SDLK_KP_EQUALS, KeyCode::KeypadEquals}};
// clang-format on

KeyCode After(KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

// The first range is a plain cast, so `KeyCode` has to number these keys as SDL does: SDLK_a is 97
// and becomes key 97. The next two ranges count on both sides having consecutive values. Keypad 0
// is in the table because SDL puts it after 9, not before 1. An unknown key gives `None`, which
// `InputState` drops.
KeyCode KeyOf(SDL_Keycode key) {
  if (key >= 0 && key <= SDLK_DELETE) return static_cast<KeyCode>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return After(KeyCode::F1, key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return After(KeyCode::Keypad1, key - SDLK_KP_1);
  const auto* named = std::ranges::find(kNamedKeys, key, &std::pair<SDL_Keycode, KeyCode>::first);
  return named == std::end(kNamedKeys) ? KeyCode::None : named->second;
}

// SDL numbers the middle button 2 and the right one 3, the other way round from `Mouse1` and
// `Mouse2`, so an offset would swap them. Further buttons give `None`.
KeyCode KeyOfButton(int button) {
  if (button == SDL_BUTTON_LEFT) return KeyCode::Mouse0;
  if (button == SDL_BUTTON_RIGHT) return KeyCode::Mouse1;
  return button == SDL_BUTTON_MIDDLE ? KeyCode::Mouse2 : KeyCode::None;
}

/// The picture need not have as many pixels as the window has points.
MouseMoveEvent MoveMouse(Uint32 windowId, int x, int y) {
  // If the window can no longer be found, the picture's own size stands in for it, and the scale
  // is 1.
  int width = Screen::width();
  int height = Screen::height();
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
  // With a window 800 points wide and a picture of 1600 pixels, x = 100 becomes 200. The lower
  // bound of 1 keeps a window without extent from dividing by zero.
  const auto scale = [](int at, int from, int to) { return static_cast<float>(at) * to / std::max(from, 1); };
  // SDL counts rows from the top: in a window 600 high, y = 599 becomes row 0 before scaling, and
  // y = 0 becomes 599.
  return {{scale(x, width, Screen::width()), scale(height - 1 - y, height, Screen::height())}};
}

}  // namespace

// SDL echoes touches as mouse events and the other way round; the echoes are left out.
void DeviceEvents::Translate(const SDL_Event& event, double toUnscaled) {
  // The raw message comes ahead of the event that SDL makes of it. It only leaves its lag behind,
  // and has to return before the exchange below, which would use that lag up.
  if (event.type == SDL_SYSWMEVENT) {
    m_displayLag = DisplayLag(*event.syswm.msg);
    return;
  }
  // Taken out even when the event turns out to be ignored, so that a lag never reaches a later
  // event that it does not belong to.
  const std::optional<double> lag = std::exchange(m_displayLag, std::nullopt);
  const double sdlLag = LagOf(event.common.timestamp, SDL_GetTicks()).value_or(0.0);
  // At a real time of 20 s, a lag of 0.25 s and an offset of -5 s give 14.75 s. With no usable lag
  // from either clock, the event counts as happening now.
  m_time = static_cast<float>(Time::preciseRealtime() - lag.value_or(sdlLag) + toUnscaled);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats are passed on as further presses; `InputState` tells them apart by the key being
      // held already.
      return Queue(KeyEvent{KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN});
    case SDL_TEXTINPUT:
      return Queue(TextEvent{event.text.text});
    case SDL_TEXTEDITING:
      return Queue(CompositionEvent{event.edit.text, event.edit.start});
    case SDL_TEXTEDITING_EXT:
      // A composition too long for the plain event; its text is ours to free.
      Queue(CompositionEvent{event.editExt.text ? event.editExt.text : "", event.editExt.start});
      return SDL_free(event.editExt.text);
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      return Queue(MoveMouse(event.motion.windowID, event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      // The move goes first because the press starts its touch at the pointer's last known
      // position. Without it, a click could land where the mouse was before.
      Queue(MoveMouse(event.button.windowID, event.button.x, event.button.y));
      return Queue(KeyEvent{KeyOfButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN});
    case SDL_MOUSEWHEEL:
      return Queue(WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) TranslateFinger(event.tfinger);
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
      // `InputState` cancels the touches for this event. With the slots forgotten, later moves and
      // releases of fingers still on the glass are dropped until they come down anew.
      m_fingers.clear();
      return Queue(FocusLostEvent{});
  }
}

// The slot's index serves as the finger id, and the lowest free slot is taken first. If fingers 0
// and 1 are down and 0 lifts, the next finger becomes 0 while 1 keeps its id.
void DeviceEvents::TranslateFinger(const SDL_TouchFingerEvent& event) {
  using enum FingerEvent::Kind;
  const auto kind = event.type == SDL_FINGERDOWN ? Down : event.type == SDL_FINGERUP ? Up : Move;
  const std::pair<int64_t, int64_t> finger(event.touchId, event.fingerId);
  auto slot = std::find(m_fingers.begin(), m_fingers.end(), finger);
  if (slot == m_fingers.end()) {
    // A move or release of a finger that has no slot belongs to no known touch.
    if (kind != Down) return;
    slot = std::find(m_fingers.begin(), m_fingers.end(), std::nullopt);
    // Growing the vector may move its elements, so the iterator is replaced by the one that
    // `emplace` returns.
    if (slot == m_fingers.end()) slot = m_fingers.emplace(slot);
    *slot = finger;
  }
  // This empties the slot but does not erase it: the index is still needed below, and erasing
  // would shift the ids of other fingers.
  if (kind == Up) slot->reset();
  // SDL gives fractions of the window from its top left. At a height of 800, y = 0.25 becomes 600.
  const Vector2 position(event.x * Screen::width(), (1.f - event.y) * Screen::height());
  Queue(FingerEvent{kind, static_cast<int>(slot - m_fingers.begin()), position});
}

void DeviceEvents::Queue(InputEvent event) { InputSystem::Instance().Queue(std::move(event), m_time); }

}  // namespace Engine
