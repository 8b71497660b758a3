#pragma once

#include <vector>

#include "base/delegate.h"
#include "engine/input/key_code.h"

namespace InputSystem {

using OnKeyEvent = Delegate<void(Engine::KeyCode code)>;

/// Callbacks for keys that go down, are held and come up: one of each kind for a key. Only one key is served in a
/// frame: the first registered that went down, else the first that is held, else the first that came up.
class InputKeyManager final : public Object {
 public:
  void AddKeyDownEvent(Engine::KeyCode code, const OnKeyEvent& callback);
  void AddKeyUpEvent(Engine::KeyCode code, const OnKeyEvent& callback);
  void AddKeyEvent(Engine::KeyCode code, const OnKeyEvent& callback);
  void RemoveKeyDownEvent(Engine::KeyCode code);
  void RemoveKeyUpEvent(Engine::KeyCode code);
  void RemoveKeysEvent(Engine::KeyCode code);

  void Notify();

  /// Silences every callback.
  bool Lock = false;

 private:
  /// In the order of registration.
  using Callbacks = std::vector<std::pair<Engine::KeyCode, OnKeyEvent>>;

  Callbacks m_ltKeyDown;
  Callbacks m_ltKeyUp;
  Callbacks m_ltKeys;
};

}  // namespace InputSystem
