#pragma once

#include <array>

#include "base/event.h"
#include "engine/controls/events/ui_event.h"
#include "engine/scene/component.h"

namespace Engine {

/// Hands its node's events to callbacks. It handles only the kinds that it has listeners for; the others go on upward.
class EventTrigger : public Component, public IUiEventHandler {
 public:
  using Listener = Delegate<void(const Ref<PointerEventData>&)>;

  void AddListener(UiEvent kind, const Listener& listener);
  /// Removes every listener of that kind.
  void RemoveListeners(UiEvent kind);

  NATIVE bool Handles(UiEvent kind) const override { return m_entries[IndexOf(kind)].isUsed; }
  NATIVE void OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) override;

 protected:
  void DropReferences() override;

 private:
  static constexpr int kKinds = static_cast<int>(UiEvent::DragPress) + 1;

  struct Entry {
    Event<void(const Ref<PointerEventData>&)> event;
    bool isUsed = false;
  };

  static size_t IndexOf(UiEvent kind);

  std::array<Entry, kKinds> m_entries;
};

}  // namespace Engine
