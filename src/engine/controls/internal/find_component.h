#pragma once

#include <tuple>
#include <typeinfo>

#include "engine/scene/node.h"

namespace Engine {

/// Which of `T...` the component is, as bit i for the i-th class: a `dynamic_cast` that remembers its answer for each
/// class, since canvases look at all their components every frame. Classes whose first slot is taken look a few slots
/// further, so that two common ones never evict each other.
template <class... T>
uint32_t KindsOf(Component& component) {
  static_assert(sizeof...(T) <= 32);
  const auto ask = [&component] {
    uint32_t kinds = 0, bit = 1;
    ((kinds |= dynamic_cast<T*>(&component) ? bit : 0, bit <<= 1), ...);
    return kinds;
  };
  struct Answer {
    const std::type_info* type;
    uint32_t kinds;
  };
  constexpr size_t kSlots = 128, kProbes = 8;
  static thread_local Answer answers[kSlots];
  const std::type_info* type = &typeid(component);
  const size_t first = reinterpret_cast<uintptr_t>(type) / alignof(std::type_info);
  for (size_t probe = 0; probe < kProbes; ++probe) {
    Answer& answer = answers[(first + probe) % kSlots];
    if (!answer.type) answer = {type, ask()};
    if (answer.type == type) return answer.kinds;
  }
  return ask();
}

template <class T>
T* ComponentAs(Component& component) {
  return KindsOf<T>(component) ? static_cast<T*>(&component) : nullptr;
}

template <class T>
T* FindOn(const Node& node) {
  for (const Ref<Component>& component : node.components()) {
    if (T* found = component ? ComponentAs<T>(*component) : nullptr) return found;
  }
  return nullptr;
}

/// The node's first of each of `T...`, on or off, in one pass over its components.
template <class... T>
std::tuple<T*...> FindEachOn(const Node& node) {
  std::tuple<T*...> found{};
  for (const Ref<Component>& component : node.components()) {
    const uint32_t kinds = component ? KindsOf<T...>(*component) : 0;
    if (kinds == 0) continue;
    uint32_t bit = 1;
    ((std::get<T*>(found) =
          std::get<T*>(found) || !(kinds & bit) ? std::get<T*>(found) : static_cast<T*>(component.get()),
      bit <<= 1),
     ...);
  }
  return found;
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
