#pragma once

#include "engine/assets/internal/value_reader.h"
#include "engine/scene/node.h"

namespace Engine {

/// Makes a template from JSON in two passes: first all nodes and bare components, then their fields, which may refer to
/// any of them. A tree that was not finished is destroyed with the builder.
class NodeBuilder {
 public:
  explicit NodeBuilder(const Linker& linker) : m_linker(linker) {}
  NodeBuilder(const NodeBuilder&) = delete;
  ~NodeBuilder();

  /// The tree stays the builder's until `Finish`.
  Node& Build(const Json& json, const std::string& name);
  /// The same for a list of nodes, as the children of a bare root.
  Node& BuildAll(const Json& nodes);
  Ref<Node> Finish() { return std::move(m_root); }

 private:
  struct PendingFields {
    Ref<Component> component;
    const Json* fields;
  };

  Ref<Node> Create(const Json& json, const std::string& fallbackName);
  void Describe(Node& node, const Json& json);
  void AddChildren(Node& parent, const Json& children);
  void AddComponents(Node& node, const Json& components);
  Node& FillComponents();

  const Linker& m_linker;
  Ref<Node> m_root;
  std::vector<PendingFields> m_pending;
  size_t m_nodeCount = 0;
};

Decoded DecodeTemplate(SourceFile& file);

}  // namespace Engine
