/*
 * Polls the mouse, touches and keys once a frame and passes the mouse and touch changes down an
 * ordered chain of handlers. Handlers run inside the polling and may add or remove handlers or
 * raise further events. Each dispatch therefore keeps its position as an index on a stack, which
 * the chain's edits correct. Keys bypass the chain and go to the key manager last.
 */
#include "world/input/input_event_manager.h"

#include <algorithm>
#include <utility>

#include "base/scope_exit.h"
#include "core/log/log_system.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "world/input/input_manager.h"

using Engine::Input;
using Engine::TouchPhase;
using Engine::TouchSource;

namespace InputSystem {

using enum InputEventType;

void InputEventManager::AddInputEvent(const InputEvent& func, bool isHead) {
  if (std::ranges::find(m_events, func) != m_events.end()) return LogSystem::LogError("Add input event repet.");
  m_events.insert(isHead ? m_events.begin() : m_events.end(), func);
  if (!isHead) return;
  // Everything moved back by one, so a running dispatch must too, or it would call its current
  // handler again. The new head misses that event.
  for (size_t& next : m_dispatches) ++next;
}

void InputEventManager::RemoveInputEvent(const InputEvent& func) {
  const auto found = std::ranges::find(m_events, func);
  if (found == m_events.end()) return;
  const size_t index = found - m_events.begin();
  m_events.erase(found);
  // With `next` at 2, removing index 0 or 1 makes it 1. Removing index 2 leaves it, as the
  // following handler has slid into that place.
  for (size_t& next : m_dispatches) next -= index < next;
}

void InputEventManager::HappenEvent(InputEventType type, int iTouch) {
  m_dispatches.push_back(0);
  const ScopeExit done([this] { m_dispatches.pop_back(); });
  while (m_dispatches.back() < m_events.size()) {
    // The copy survives a handler that removes itself or makes the vector reallocate. The index
    // advances before the call, so that edits made during it adjust the right position.
    const InputEvent handler = m_events[m_dispatches.back()++];
    if (handler && handler(type, iTouch) == kStop) return;
  }
}

void InputEventManager::Update() {
  if (std::exchange(m_missed, false)) HappenEvent(Unheard, 0);
  if (bUseMouse) CheckMouse();
  if (bUseTouch) CheckTouch();
  if (bUseKeyBoard) m_keyMgr->Notify();
}

void InputEventManager::Miss() { m_missed = true; }

void InputEventManager::CheckMouse() {
  // Read before any handler runs: without a plugin each read resets the baseline, and a handler
  // that asked first would leave no movement here.
  const Vector3 movement = InputManager::Instance().GetMouseMoveDelta();
  CheckButton(m_left);
  CheckButton(m_right);
  if (movement != Vector3::zero) HappenEvent(MouseMove, 0);
}

void InputEventManager::CheckButton(MouseButton& button) {
  if (InputManager::Instance().GetMouseButtonDown(button.number)) {
    HappenEvent(button.down, 0);
  } else if (InputManager::Instance().GetMouseButtonUp(button.number)) {
    const float now = Engine::Time::time();
    HappenEvent(button.up, 0);
    // Every release becomes the next baseline, so with the limit at 0.5, releases at 1.0, 1.3 and
    // 1.6 seconds raise two double clicks.
    if (now - button.lastReleaseTime <= fDoubleClickedTimeLimit) HappenEvent(button.doubleClick, 0);
    button.lastReleaseTime = now;
  } else if (InputManager::Instance().GetMouseButton(button.number)) {
    HappenEvent(button.held, 0);
  }
}

void InputEventManager::CheckTouch() {
  int count = 0;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Engine::Touch touch = Input::GetTouch(i);
    if (touch.source == TouchSource::Wheel) continue;
    count += !touch.isOver();
    if (touch.phase == TouchPhase::Moved) {
      HappenEvent(TouchMoved, i);
    } else if (touch.phase == TouchPhase::Stationary) {
      HappenEvent(TouchStationary, i);
    } else if (touch.source != TouchSource::Mouse || !bUseMouse) {
      HappenEvent(touch.isOver() ? TouchUp : TouchDown, i);
    }
  }
  // One event covers the whole frame: going from 0 to 2 touches raises it once, and one finger
  // replacing another raises none.
  if (std::exchange(m_iLastTouchCount, count) != count) HappenEvent(TouchChange, 0);
}

}  // namespace InputSystem
