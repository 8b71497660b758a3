/*
 * Applies one event at a time to the state that a frame shows. An event that would hide something
 * already shown this frame is refused before anything changes, and the caller offers it again in
 * the next frame. `changed` and the touch phases are what these refusals go by, so `BeginFrame`
 * has to clear them first. `eventTime` must be set before each `Apply`, since keys and touches
 * take their times from it.
 */
#include "engine/input/internal/input_state.h"

#include <algorithm>
#include <utility>

namespace Engine {

using enum FingerEvent::Kind;

// `held`, `keyTimes`, `composition` and the pointer's position outlast the frame; the rest here
// describes one frame only.
void InputState::BeginFrame() {
  touches.BeginFrame();
  changed = {};
  mouseDelta = scroll = {};
  typed.clear();
  typing.clear();
}

bool InputState::Apply(const FingerEvent& event) {
  const std::vector<Touch>& all = touches.all();
  // True means dropped, not waiting: the extra finger gets no touch, so its later moves and
  // release fit nothing and are dropped too.
  if (event.kind == Down && !multiTouch && !std::ranges::all_of(all, &Touch::isOver)) return true;
  if (!touches.Apply(event, TouchSource::Finger, eventTime)) return false;
  // `all` refers to the live list, so this sees the touch as just updated. A touch that began this
  // frame places the pointer without adding to `mouseDelta`.
  if (!all.empty() && all[0].source == TouchSource::Finger) {
    MovePointer(all[0].position, all[0].phase == TouchPhase::Began);
  }
  return true;
}

bool InputState::Apply(const KeyEvent& event) {
  if (!KeySet::IsKey(event.key)) return true;
  // A second press without a release is the key repeating: only typing sees it.
  if (held.Has(event.key) == event.down) {
    // Repeats change no key state, so they need not wait for another frame.
    if (event.down) NoteKeyPress(event.key);
    return true;
  }
  // A press and release within one frame show as down in this frame and up in the next.
  if (changed.Has(event.key)) return false;
  // Tried before the key's state is written, because it may refuse, and then nothing may have
  // changed.
  if (event.key == KeyCode::Mouse0 && !ApplyMouseTouch(event.down ? Down : Up, mousePosition)) return false;
  held.bits[static_cast<size_t>(event.key)] = event.down;
  changed.bits[static_cast<size_t>(event.key)] = true;
  keyTimes[static_cast<size_t>(event.key)] = eventTime;
  if (event.down) NoteKeyPress(event.key);
  return true;
}

bool InputState::Apply(const MouseMoveEvent& event) {
  // A press or a release is shown where it happened.
  if (changed.Has(KeyCode::Mouse0) || changed.Has(KeyCode::Mouse1)) return false;
  // The result can be ignored: a mouse touch begins only with a press of `Mouse0`, and the check
  // above has already held back moves in that frame.
  ApplyMouseTouch(Move, event.position);
  MovePointer(event.position, !m_pointerIsKnown);
  return true;
}

bool InputState::Apply(const WheelEvent& event) {
  scroll += event.notches;
  if (mouseMakesTouches && multiTouch && !mouseIsOverUi) pinch.Turn(event.notches.y);
  return true;
}

bool InputState::Apply(const TextEvent& event) {
  typed += event.text;
  // Typing what it composed ends the composition, whether or not the input method says so as well.
  composition.clear();
  typing.push_back({.kind = TypingEvent::Kind::Text, .text = event.text});
  return true;
}

bool InputState::Apply(const CompositionEvent& event) {
  composition = event.text;
  typing.push_back({.kind = TypingEvent::Kind::Composition, .text = event.text, .cursor = event.cursor});
  return true;
}

bool InputState::Apply(const FocusLostEvent&) {
  // Cancelling now would overwrite a beginning or an end that this frame has yet to show.
  const auto isFresh = [](const Touch& touch) { return touch.phase == TouchPhase::Began || touch.isOver(); };
  if (changed.bits.any() || std::ranges::any_of(touches.all(), isFresh)) return false;
  touches.CancelAll(eventTime);
  pinch = {};
  if (!composition.empty()) Apply(CompositionEvent{});
  for (size_t key = 0; key < keyTimes.size(); ++key) {
    if (held.bits[key]) keyTimes[key] = eventTime;
  }
  // Keys that were held become this frame's changes and are held no longer, so they show as
  // released.
  changed = std::exchange(held, {});
  return true;
}

bool InputState::ApplyMouseTouch(FingerEvent::Kind kind, const Vector2& position) {
  if (kind == Down) {
    if (!mouseMakesTouches) return true;
    // A press waits while the pinch is still active, so the wheel's fingers and the mouse touch do
    // not overlap.
    pinch.Finish();
    if (pinch.isActive()) return false;
  }
  // Only a press looks at `mouseMakesTouches`, so a touch that began before it was switched off
  // can still move and end.
  return touches.Apply({kind, 0, position}, TouchSource::Mouse, eventTime);
}

void InputState::NoteKeyPress(KeyCode key) {
  // `held` is already updated for a new press, so pressing Shift itself reports `shift` as true.
  if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) return;
  const auto either = [this](KeyCode left, KeyCode right) { return held.Has(left) || held.Has(right); };
  typing.push_back({.kind = TypingEvent::Kind::Key,
                    .key = key,
                    .shift = either(KeyCode::LeftShift, KeyCode::RightShift),
                    .control = either(KeyCode::LeftControl, KeyCode::RightControl),
                    .alt = either(KeyCode::LeftAlt, KeyCode::RightAlt)});
}

void InputState::MovePointer(const Vector2& position, bool jumps) {
  // A jump, such as the first position ever reported, is no movement and must not turn up in the
  // mouse axes.
  if (!jumps) mouseDelta += position - mousePosition;
  mousePosition = position;
  m_pointerIsKnown = true;
}

}  // namespace Engine
