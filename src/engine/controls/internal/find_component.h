#pragma once

#include <typeinfo>

#include "engine/scene/node.h"

namespace Engine {

/// A `dynamic_cast` that remembers its answer for each class: canvases look at all their components every frame.
/// Classes whose first slot is taken look a few slots further, so that two common ones never evict each other.
template <class T>
T* ComponentAs(Component& component) {
  struct Answer {
    const std::type_info* type;
    bool fits;
  };
  constexpr size_t kSlots = 128, kProbes = 8;
  static thread_local Answer answers[kSlots];
  const std::type_info* type = &typeid(component);
  const size_t first = reinterpret_cast<uintptr_t>(type) / alignof(std::type_info);
  for (size_t probe = 0; probe < kProbes; ++probe) {
    Answer& answer = answers[(first + probe) % kSlots];
    if (!answer.type) answer = {type, dynamic_cast<T*>(&component) != nullptr};
    if (answer.type == type) return answer.fits ? static_cast<T*>(&component) : nullptr;
  }
  return dynamic_cast<T*>(&component);
}

template <class T>
T* FindOn(const Node& node) {
  for (const Ref<Component>& component : node.components()) {
    if (T* found = component ? ComponentAs<T>(*component) : nullptr) return found;
  }
  return nullptr;
}

/// The node's first `T`, if that is on.
template <class T>
T* FindEnabledOn(const Node& node) {
  T* found = FindOn<T>(node);
  return found && found->isActiveAndEnabled() ? found : nullptr;
}

/// The nearest `T` at or above a node, on or off.
template <class T>
T* FindAbove(const Node* node) {
  for (; node; node = node->parent().get()) {
    if (T* found = FindOn<T>(*node)) return found;
  }
  return nullptr;
}

/// Calls `visit` for each `T` of the node that is on. It may add and remove components, or destroy the node.
template <class T, class F>
void ForEachOn(const Ref<Node>& node, const F& visit) {
  for (size_t i = 0; node && i < node->components().size();) {
    const Ref<Component> component = node->components()[i];
    if (auto* found = dynamic_cast<T*>(component.get()); found && component->isActiveAndEnabled()) visit(*found);
    // When it removed itself, the next one has taken its place.
    if (node && i < node->components().size() && node->components()[i] == component) ++i;
  }
}

}  // namespace Engine
