#pragma once

// What the profilers with a page of controls share: finding the controls, showing the page and hearing its controls
// only while the profiler runs.

#include <string>
#include <string_view>

#include "base/delegate.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/text_input/input_field.h"
#include "engine/scene/node.h"

namespace DebugUI::Page {

/// A control of a page, found by the name of its node.
template <class Control>
Ref<Control> Part(const Ref<Engine::Node>& page, std::string_view name) {
  const Ref<Engine::Node> node = page ? page->FindChild(name) : nullptr;
  return node ? node->GetComponent<Control>() : nullptr;
}

inline void Show(const Ref<Engine::Node>& page, bool shown) {
  if (page) page->SetActive(shown);
}

/// Adds or removes one listener, when the control is there.
template <class Signal, class Listener>
void Listen(Signal* signal, const Listener& listener, bool listen) {
  if (!signal) return;
  listen ? signal->AddListener(listener) : signal->RemoveListener(listener);
}

template <class Profiler>
void ListenToField(const Ref<Engine::InputField>& field, Profiler* profiler,
                   void (Profiler::*changed)(const std::string&), bool listen) {
  Listen(field ? &field->onEndEdit() : nullptr, Delegate<void(const std::string&)>{profiler, changed}, listen);
}

template <class Profiler>
void ListenToButton(const Ref<Engine::Button>& button, Profiler* profiler, void (Profiler::*click)(), bool listen) {
  Listen(button ? &button->onClick() : nullptr, Delegate<void()>{profiler, click}, listen);
}

inline void ShowNumber(const Ref<Engine::InputField>& field, int value) {
  if (field) field->SetTextWithoutNotify(std::to_string(value));
}

}  // namespace DebugUI::Page
