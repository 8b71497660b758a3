#pragma once

#include "engine/scene/node.h"

/// Like `Node::GetComponentsInChildren`, but without a list. `visit` must not add, move or destroy anything.
template <class T, class Visit>
void ForEachComponent(const Engine::Node& root, const Visit& visit, bool includeInactive = false) {
  for (const Ref<Engine::Component>& component : root.components()) {
    if (auto* found = dynamic_cast<T*>(component.get())) visit(*found);
  }
  for (const Ref<Engine::Node>& child : root.children()) {
    if (includeInactive || child->activeSelf()) ForEachComponent<T>(*child, visit, includeInactive);
  }
}
