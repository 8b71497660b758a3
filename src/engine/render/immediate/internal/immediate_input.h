#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <utility>

#include "engine/input/internal/input_system.h"

struct ImGuiIO;

namespace Engine {

/// Decides which events the immediate-mode windows take from the game, and hands them what they took. A press is
/// theirs when it starts over one of their windows, and so is everything that pointer does until it is lifted; keys
/// and typing are theirs while a text field of theirs has the keyboard. Like the game's own input, it shows each
/// press and each release in a frame of its own.
class ImmediateInput {
 public:
  /// For `InputSystem::SetClaimer`. `screenHeight` turns the game's positions, from the bottom left, into the windows'.
  InputSystem::Claim Consider(const InputEvent& event, float screenHeight);
  /// Gives the library what was taken since the last frame, just before its frame starts.
  void Feed(ImGuiIO& io);
  /// Notes, after its frame, what the windows want from the next one.
  void Observe(const ImGuiIO& io);
  /// Lets go of everything, as when the windows are gone.
  void Reset() { *this = {}; }

  /// Whether a press went to the game since the last frame, which takes focus from the windows.
  bool TakePressElsewhere() { return std::exchange(m_pressedElsewhere, false); }

  bool hasPointer() const { return m_owner != Owner::None; }
  bool hasKeyboard() const { return m_wantsKeyboard; }

 private:
  enum class Owner { None, Mouse, Finger };
  static constexpr int kButtons = 3;

  InputSystem::Claim ClaimFinger(const FingerEvent& event, const Vector2& point);
  InputSystem::Claim ClaimButton(int button, bool down);
  InputSystem::Claim ClaimKey(const KeyEvent& event);
  InputSystem::Claim ClaimMove(const Vector2& point);
  InputSystem::Claim ClaimWheel(const WheelEvent& event);
  InputSystem::Claim ClaimText(const TextEvent& event);
  InputSystem::Claim LetGo();
  /// A press for the game, which takes the keyboard back too.
  InputSystem::Claim PassElsewhere();
  /// Over one of the windows that the last frame showed, or anywhere while a modal one is open.
  static bool IsOverWindow(const Vector2& point);

  Owner m_owner = Owner::None;
  int m_finger = 0;
  /// Where the windows see the pointer: the mouse, or the finger that they own.
  std::optional<Vector2> m_pointer;
  std::optional<Vector2> m_mouse;
  std::bitset<kButtons> m_buttons;
  /// A press or a release of the pointer has been taken in this frame.
  bool m_pointerChanged = false;
  float m_wheel = 0.f;
  std::bitset<kKeyCodeCount> m_keys;
  std::bitset<kKeyCodeCount> m_keysChanged;
  std::string m_typed;
  bool m_wantsKeyboard = false;
  bool m_wantsText = false;
  bool m_pressedElsewhere = false;
};

}  // namespace Engine
