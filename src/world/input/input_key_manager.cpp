/*
 * Keeps three lists of key callbacks and searches them in turn each frame until one yields a
 * pressed, held or released key. That key is then offered to the later lists too, so one key can
 * trigger several kinds of callback in a frame. Key states are read through the input manager,
 * whose focus and typing checks apply here as well.
 */
#include "world/input/input_key_manager.h"

#include <algorithm>

#include "world/input/input_manager.h"

using Engine::KeyCode;

namespace InputSystem {

namespace {

using Entry = std::pair<KeyCode, OnKeyEvent>;
using Entries = std::vector<Entry>;

void Set(Entries& entries, KeyCode code, const OnKeyEvent& callback) {
  // Replacing a callback keeps the entry's place, and with it the key's priority, since searches
  // take the first match.
  const auto found = std::ranges::find(entries, code, &Entry::first);
  (found == entries.end() ? entries.emplace_back() : *found) = {code, callback};
}

void Remove(Entries& entries, KeyCode code) {
  std::erase_if(entries, [code](const Entry& entry) { return entry.first == code; });
}

void Call(const Entries& entries, KeyCode code) {
  const auto found = std::ranges::find(entries, code, &Entry::first);
  // `None` means that no key was found, so a callback registered under it is not called.
  if (code != KeyCode::None && found != entries.end()) found->second.TryInvoke(code);
}

KeyCode FirstKey(const Entries& entries, bool (InputManager::*test)(KeyCode) const) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const KeyCode code = entries[i].first;
    if ((InputManager::Instance().*test)(code)) return code;
  }
  return KeyCode::None;
}

}  // namespace

void InputKeyManager::AddKeyDownEvent(KeyCode code, const OnKeyEvent& callback) { Set(m_ltKeyDown, code, callback); }
void InputKeyManager::AddKeyUpEvent(KeyCode code, const OnKeyEvent& callback) { Set(m_ltKeyUp, code, callback); }
void InputKeyManager::AddKeyEvent(KeyCode code, const OnKeyEvent& callback) { Set(m_ltKeys, code, callback); }
void InputKeyManager::RemoveKeyDownEvent(KeyCode code) { Remove(m_ltKeyDown, code); }
void InputKeyManager::RemoveKeyUpEvent(KeyCode code) { Remove(m_ltKeyUp, code); }
void InputKeyManager::RemoveKeysEvent(KeyCode code) { Remove(m_ltKeys, code); }

void InputKeyManager::Notify() {
  if (Lock) return;
  KeyCode key = FirstKey(m_ltKeyDown, &InputManager::GetKeyDown);
  Call(m_ltKeyDown, key);
  if (key == KeyCode::None) key = FirstKey(m_ltKeys, &InputManager::GetKey);
  // A key found in the down list reaches this call as well, so its held callback already runs in
  // the frame of the press.
  Call(m_ltKeys, key);
  if (key == KeyCode::None) key = FirstKey(m_ltKeyUp, &InputManager::GetKeyUp);
  // The key may come from an earlier list, so its release is tested again: a key pressed and
  // released within one frame gets both callbacks.
  if (InputManager::Instance().GetKeyUp(key)) Call(m_ltKeyUp, key);
}

}  // namespace InputSystem
