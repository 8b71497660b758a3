/*
 * Finds the persistent host node by name on each call to add or remove components, and keeps the
 * shared string builder.
 */
#include "core/core_global.h"

#include "engine/scene/node.h"

using Engine::Component;
using Engine::Node;

StringBuilder& CoreGlobal::s_strBuilder() {
  static auto* const builder = new StringBuilder;
  return *builder;
}

Ref<Component> CoreGlobal::AddDontDestroyOnLoadScript(const Type& type, bool checkExsit) {
  Ref<Node> host = Node::Find(s_DontDestroyOnLoadScript);
  if (!host) {
    host = New<Node>(std::string(s_DontDestroyOnLoadScript));
    host->MarkPersistent();
  }
  // With `checkExsit`, null means that the component was there already. Without it, a second one
  // of the same type is added.
  return checkExsit && host->GetComponent(type) ? nullptr : host->AddComponent(type);
}

void CoreGlobal::RemoveDontDestroyOnLoadScript(const Type& type) {
  const Ref<Node> host = Node::Find(s_DontDestroyOnLoadScript);
  if (const Ref<Component> component = host ? host->GetComponent(type) : nullptr) component->DestroyNow();
}

void CoreGlobal::SetLayerRecursively(const Ref<Node>& node, int layer) {
  if (node) node->set_layer(layer);
}
