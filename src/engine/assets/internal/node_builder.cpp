#include "engine/assets/internal/node_builder.h"

namespace Engine {

namespace {

/// Templates that place each other multiply, so a few small files could ask for any amount of memory.
constexpr size_t kMaxNodes = 250'000;
/// Trees are walked by recursion.
constexpr int kMaxHeight = 256;

/// The keys of a node that are its properties under a shorter name.
constexpr std::pair<const char*, const char*> kNodeProperties[] = {
    {"name", "name"},        {"tag", "tag"}, {"position", "localPosition"}, {"rotation", "localRotation"},
    {"scale", "localScale"},
};

size_t CountNodes(const Node& node) {
  size_t count = 1;
  for (const Ref<Node>& child : node.children()) count += CountNodes(*child);
  return count;
}

int HeightOf(const Node& node) {
  int below = 0;
  for (const Ref<Node>& child : node.children()) below = std::max(below, HeightOf(*child));
  return below + 1;
}

int DepthOf(const Node& node) { return node.parent() ? DepthOf(*node.parent()) + 1 : 1; }

void SetLayerOfTree(Node& node, int layer) {
  node.set_layer(layer);
  for (const Ref<Node>& child : node.children()) SetLayerOfTree(*child, layer);
}

}  // namespace

NodeBuilder::~NodeBuilder() {
  if (m_root) m_root->DestroyNow();
}

Node& NodeBuilder::Build(const Json& json, const std::string& name) {
  m_root = Create(json, name);
  m_root->set_name(name);
  Describe(*m_root, json);
  return FillComponents();
}

Node& NodeBuilder::BuildAll(const Json& nodes) {
  m_root = New<Node>(Node::Detached{}, "");
  AddChildren(*m_root, nodes);
  return FillComponents();
}

Ref<Node> NodeBuilder::Create(const Json& json, const std::string& fallbackName) {
  Ref<Node> model;
  if (json.contains("model")) model = Cast<Node>(m_linker.Resolve(json.at("model").get<std::string>(), TypeOf<Node>()));
  m_nodeCount += model ? CountNodes(*model) : 1;
  if (m_nodeCount > kMaxNodes) throw FormatError("it has more than {} nodes", kMaxNodes);
  return model ? model->CloneDetached() : New<Node>(Node::Detached{}, fallbackName);
}

void NodeBuilder::Describe(Node& node, const Json& json) {
  // A copy, since the description may rename the node.
  InContext(std::string(node.name()), [&] {
    ExpectKeys(json, {"name", "tag", "layer", "active", "persistent", "position", "rotation", "scale", "model", "nodes",
                      "components", "children"});
    const ValueReader reader(m_linker);
    for (const auto& [key, property] : kNodeProperties) {
      if (json.contains(key)) reader.Set(node, TypeOf<Node>(), property, json.at(key));
    }
    // Its own children do not exist yet, so this reaches only the nodes of a model.
    if (json.contains("layer")) SetLayerOfTree(node, reader.Read<int>(json.at("layer")));
    node.SetActive(json.value("active", node.activeSelf()));
    if (json.value("persistent", false)) node.MarkPersistent();

    AddComponents(node, ArrayAt(json, "components"));
    // A model whose bundle is not open leaves a bare node, with nothing to change.
    if (node.childCount() > 0) {
      for (const auto& [path, changes] : ObjectAt(json, "nodes").items()) Describe(NodeNamed(node, path), changes);
    }
    AddChildren(node, ArrayAt(json, "children"));
  });
}

void NodeBuilder::AddChildren(Node& parent, const Json& children) {
  for (const Json& json : children) {
    const Ref<Node> child = Create(json, json.value("name", "Node"));
    child->SetParent(&parent, false);
    if (DepthOf(parent) + HeightOf(*child) > kMaxHeight)
      throw FormatError("its nodes lie more than {} deep", kMaxHeight);
    Describe(*child, json);
  }
}

void NodeBuilder::AddComponents(Node& node, const Json& components) {
  // A component that came with a model is changed, not doubled.
  std::vector<Ref<Component>> inherited = node.components();
  for (const Json& json : components) {
    const Type& type = TypeNamed(json.at("class"));
    const auto same = std::ranges::find_if(inherited, [&](const auto& old) { return old && &old->GetType() == &type; });
    m_pending.push_back({same == inherited.end() ? node.AddComponent(type) : std::move(*same), &json});
  }
}

Node& NodeBuilder::FillComponents() {
  const ValueReader reader(m_linker, m_root.get());
  for (const PendingFields& pending : m_pending) {
    InContext(pending.component->node().name(), [&] { reader.Fill(*pending.component, *pending.fields); });
  }
  return *m_root;
}

Decoded DecodeTemplate(SourceFile& file) {
  Json json = ParseJsonObject(file.bytes);
  Decoded decoded{.references = ReferencesIn(json, file.path)};
  decoded.assemble = [json = std::move(json), name = file.name](const Linker& linker) {
    NodeBuilder builder(linker);
    builder.Build(json, name);
    return Objects{builder.Finish()};
  };
  return decoded;
}

}  // namespace Engine
