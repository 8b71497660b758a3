/*
 * Keeps one event for each kind in an array indexed by the kind's value. Adding a listener marks
 * the entry as used and RemoveListeners unmarks it, which is what Handles reports.
 */
#include "engine/controls/events/event_trigger.h"

#include "base/error.h"

namespace Engine {

void EventTrigger::AddListener(UiEvent kind, const Listener& listener) {
  Entry& entry = m_entries[IndexOf(kind)];
  entry.event.AddListener(listener);
  entry.isUsed = true;
}

void EventTrigger::RemoveListeners(UiEvent kind) {
  Entry& entry = m_entries[IndexOf(kind)];
  entry.event.RemoveAllListeners();
  entry.isUsed = false;
}

void EventTrigger::OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) {
  m_entries[IndexOf(kind)].event.Invoke(data);
}

void EventTrigger::DropReferences() {
  for (Entry& entry : m_entries) entry.event.RemoveAllListeners();
}

size_t EventTrigger::IndexOf(UiEvent kind) {
  // The count comes from DragPress, so that must stay the last kind.
  CheckIndex(static_cast<int>(kind), kKinds);
  return static_cast<size_t>(kind);
}

}  // namespace Engine
