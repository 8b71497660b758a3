/*
 * Answers each input event with Take, Pass or Wait, and gathers what is taken until the next ImGui
 * frame. Consider sends an event to the handler for its kind, which checks who owns the pointer or
 * the key. Feed copies the gathered state into ImGuiIO before the frame and reopens it for
 * changes; Observe reads ImGui's wishes after the frame, and these steer the handlers until the
 * next one.
 */
#include "engine/render/immediate/internal/immediate_input.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>

namespace Engine {
namespace {

using Claim = InputSystem::Claim;

}  // namespace

Claim ImmediateInput::Consider(const InputEvent& event, float screenHeight) {
  // Events count y from the bottom and ImGui from the top: at height 1080, y 100 becomes 980.
  const auto flipped = [screenHeight](const Vector2& at) { return Vector2(at.x, screenHeight - at.y); };
  if (const auto* finger = std::get_if<FingerEvent>(&event)) return ClaimFinger(*finger, flipped(finger->position));
  if (const auto* key = std::get_if<KeyEvent>(&event)) return ClaimKey(*key);
  if (const auto* move = std::get_if<MouseMoveEvent>(&event)) return ClaimMove(flipped(move->position));
  if (const auto* wheel = std::get_if<WheelEvent>(&event)) return ClaimWheel(*wheel);
  if (const auto* text = std::get_if<TextEvent>(&event)) return ClaimText(*text);
  return LetGo();
}

Claim ImmediateInput::ClaimFinger(const FingerEvent& event, const Vector2& point) {
  using enum FingerEvent::Kind;
  if (event.kind == Down) {
    if (m_owner != Owner::None) return Claim::Pass;
    if (!IsOverWindow(point)) return PassElsewhere();
    // Wait leaves the state untouched, so the same press can be judged afresh once Feed has
    // cleared the flag.
    if (m_pointerChanged) return Claim::Wait;
    m_owner = Owner::Finger;
    m_finger = event.fingerId;
    m_buttons.set(0);
  } else if (m_owner != Owner::Finger || event.fingerId != m_finger) {
    return Claim::Pass;
  } else if (m_pointerChanged) {
    // A press or a release is shown where it happened.
    return Claim::Wait;
  } else if (event.kind != Move) {
    m_owner = Owner::None;
    m_buttons.reset();
  }
  m_pointer = point;
  m_pointerChanged = event.kind != Move;
  return Claim::Take;
}

Claim ImmediateInput::ClaimButton(int button, bool down) {
  if (down) {
    // A further button is taken wherever the mouse is, as long as the mouse already owns the
    // pointer.
    if (m_owner == Owner::Finger || m_buttons.test(button)) return Claim::Pass;
    if (m_owner == Owner::None && !(m_mouse && IsOverWindow(*m_mouse))) return PassElsewhere();
  } else if (m_owner != Owner::Mouse || !m_buttons.test(button)) {
    return Claim::Pass;
  }
  if (m_pointerChanged) return Claim::Wait;
  m_buttons.set(button, down);
  // Ownership lasts until the last button is up: after pressing 0 and 1, releasing 0 still leaves
  // the mouse as owner.
  m_owner = m_buttons.any() ? Owner::Mouse : Owner::None;
  m_pointerChanged = true;
  return Claim::Take;
}

Claim ImmediateInput::ClaimKey(const KeyEvent& event) {
  const int button = static_cast<int>(event.key) - static_cast<int>(KeyCode::Mouse0);
  if (button >= 0 && button < kButtons) return ClaimButton(button, event.down);
  if (!KeySet::IsKey(event.key)) return Claim::Pass;
  const size_t key = static_cast<size_t>(event.key);
  if (m_keys.test(key)) {
    // Ours until it goes up, repeats included.
    if (event.down) return Claim::Take;
  } else if (!event.down || !m_wantsKeyboard) {
    // A key that the game saw go down must reach it going up.
    return Claim::Pass;
  }
  // Changes are tracked per key, so a quick tap's release waits for Feed while other keys still go
  // through.
  if (m_keysChanged.test(key)) return Claim::Wait;
  m_keys.set(key, event.down);
  m_keysChanged.set(key);
  return Claim::Take;
}

Claim ImmediateInput::ClaimMove(const Vector2& point) {
  if (m_owner == Owner::Finger) return Claim::Pass;
  // Moving now would show the press at the new place instead of where it was made.
  if (m_owner == Owner::Mouse && m_pointerChanged) return Claim::Wait;
  // Recorded even when the game gets the move, so that windows can show hovering.
  m_mouse = m_pointer = point;
  return m_owner == Owner::Mouse ? Claim::Take : Claim::Pass;
}

Claim ImmediateInput::ClaimWheel(const WheelEvent& event) {
  if (m_owner == Owner::None && !(m_mouse && IsOverWindow(*m_mouse))) return Claim::Pass;
  m_wheel += event.notches.y;
  return Claim::Take;
}

Claim ImmediateInput::ClaimText(const TextEvent& event) {
  if (!m_wantsText) return Claim::Pass;
  m_typed += event.text;
  return Claim::Take;
}

Claim ImmediateInput::PassElsewhere() {
  m_pressedElsewhere = true;
  // Cleared at once, so that a key pressed before the next Observe already goes to the game.
  m_wantsKeyboard = m_wantsText = false;
  return Claim::Pass;
}

/// The game lets go of everything too, so nothing is taken.
Claim ImmediateInput::LetGo() {
  const std::optional<Vector2> mouse = m_mouse;
  const bool wantsKeyboard = m_wantsKeyboard, wantsText = m_wantsText;
  // Reset also wipes the mouse position and the keyboard wishes, hence the copies that are put
  // back after it.
  Reset();
  m_mouse = m_pointer = mouse;
  m_wantsKeyboard = wantsKeyboard;
  m_wantsText = wantsText;
  return Claim::Pass;
}

void ImmediateInput::Feed(ImGuiIO& io) {
  io.MousePos = m_pointer ? ImVec2(m_pointer->x, m_pointer->y) : ImVec2(-FLT_MAX, -FLT_MAX);
  for (int button = 0; button < kButtons; ++button) io.MouseDown[button] = m_buttons.test(button);
  io.MouseWheel = std::exchange(m_wheel, 0.f);
  // Indexed by the engine's key codes, which MapKeys in the pass relates to ImGui's keys.
  for (size_t key = 0; key < m_keys.size(); ++key) io.KeysDown[key] = m_keys.test(key);
  const auto held = [this](KeyCode a, KeyCode b) {
    return m_keys.test(static_cast<size_t>(a)) || m_keys.test(static_cast<size_t>(b));
  };
  io.KeyShift = held(KeyCode::LeftShift, KeyCode::RightShift);
  io.KeyCtrl = held(KeyCode::LeftControl, KeyCode::RightControl);
  io.KeyAlt = held(KeyCode::LeftAlt, KeyCode::RightAlt);
  if (!m_typed.empty()) io.AddInputCharactersUTF8(m_typed.c_str());
  m_typed.clear();
  // A lifted finger hovers over nothing from the next frame on.
  if (m_owner == Owner::None) m_pointer = m_mouse;
  m_pointerChanged = false;
  m_keysChanged.reset();
}

void ImmediateInput::Observe(const ImGuiIO& io) {
  // WantTextInput is settled when a frame starts; the second test catches a field activated during
  // the frame just run.
  m_wantsText = io.WantTextInput || GImGui->WantTextInputNextFrame == 1;
  m_wantsKeyboard = m_wantsText || io.WantCaptureKeyboard;
}

bool ImmediateInput::IsOverWindow(const Vector2& point) {
  const ImGuiContext* context = GImGui;
  if (!context) return false;
  if (ImGui::GetTopMostPopupModal()) return true;
  for (const ImGuiWindow* window : context->Windows) {
    // The pass's underlay window has NoInputs, which includes this flag, so it never claims a
    // press.
    if (!window->Active || window->Hidden || (window->Flags & ImGuiWindowFlags_NoMouseInputs)) continue;
    if (window->OuterRectClipped.Contains(ImVec2(point.x, point.y))) return true;
  }
  return false;
}

}  // namespace Engine
