#include <algorithm>
#include <memory_resource>
#include <ranges>
#include <unordered_map>
#include <utility>

#include "base/dictionary.h"
#include "engine/audio/audio_source.h"
#include "engine/render/effects/particle_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/clone_reset.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

/// Whether objects of the type always lie outside any tree, so that a copy shares them: engine objects that are no
/// node or component, nor a base of one (a material, a mesh, a texture).
bool LiesOutsideTrees(const Type& type) {
  if (!type.DerivesFrom(TypeOf<EngineObject>())) return false;
  for (const Type* tree : {&TypeOf<Node>(), &TypeOf<Component>()}) {
    if (type.DerivesFrom(*tree) || tree->DerivesFrom(type)) return false;
  }
  return true;
}

/// Whether a value of the shape may hold a reference that a copy must follow, or a list or a map that it must not
/// share; any other value is copied as it stands. Known once for each shape.
bool MayRefer(const Shape& shape) {
  static std::unordered_map<const Shape*, bool> known;
  if (const auto found = known.find(&shape); found != known.end()) return found->second;
  known[&shape] = true;  // until its fields are seen, for a struct that holds its own kind
  bool refers = false;
  switch (shape.kind) {
    case Shape::Kind::Object:
      refers = !shape.type || !LiesOutsideTrees(shape.type());
      break;
    case Shape::Kind::Map:
      refers = true;
      break;
    case Shape::Kind::Sequence:
      // A nullable one is a list object, which a plain read shares.
      refers = shape.nullable || MayRefer(*shape.element);
      break;
    case Shape::Kind::Value:
      refers = std::ranges::any_of(shape.type().StoredFields(),
                                   [](const Type::Member* field) { return MayRefer(*field->shape); });
      break;
    default:
      break;
  }
  return known[&shape] = refers;
}

/// Room for a clone's bookkeeping, kept from one clone to the next, so that a warm clone takes none of it from the
/// heap. A clone made while another is under way takes the heap.
class Room {
 public:
  Room() : m_held(!std::exchange(t_taken, true)), m_memory(m_held ? t_bytes : nullptr, m_held ? sizeof(t_bytes) : 0) {}
  Room(const Room&) = delete;
  ~Room() {
    if (m_held) t_taken = false;
  }

  std::pmr::memory_resource* memory() { return &m_memory; }

 private:
  static inline thread_local bool t_taken = false;
  alignas(std::max_align_t) static inline thread_local std::byte t_bytes[32 << 10];

  bool m_held;
  std::pmr::monotonic_buffer_resource m_memory;
};

/// Whether a component keeps nothing beyond its stored fields that switching it off and on does not start afresh. A
/// sound source that is switched off stops, and forgets where it was to start.
bool RestartsWhenSwitchedOn(const Component& component) {
  const Type& type = component.GetType();
  return &type == &TypeOf<ParticleSystem>() || &type == &TypeOf<ParticleRenderer>() || &type == &TypeOf<AudioSource>();
}

/// How many components the tree has, or -1 when one of them cannot be put back.
int ResettableComponents(const Node& tree) {
  int count = 0;
  for (const Ref<Component>& component : tree.components()) {
    if (!RestartsWhenSwitchedOn(*component)) return -1;
    ++count;
  }
  for (const Ref<Node>& child : tree.children()) {
    const int below = ResettableComponents(*child);
    if (below < 0) return -1;
    count += below;
  }
  return count;
}

/// Copies a tree in two passes: first its nodes and bare components, then the stored values, which may refer to any of
/// them. Resetting an earlier copy pairs its nodes and components with the original's instead of making them.
class Cloner {
 public:
  Ref<Node> Clone(const Node& original) {
    Ref<Node> copy = New<Node>(Node::Detached{}, original.name());
    CopyTree(original, *copy);
    for (const auto& [from, to] : m_components) CopyStored(*from, *to, from->GetType());
    return copy;
  }

  bool Reset(Node& copy, const Node& original) {
    if (!Pair(original, copy)) return false;
    // Off first and the root's flag last, so that what switching it on starts afresh sees the stored values.
    copy.SetActive(false);
    for (const auto& [from, to] : m_nodes | std::views::drop(1)) CopyNode(*from, *to);
    for (const auto& [from, to] : m_components) CopyStored(*from, *to, from->GetType());
    CopyNode(original, copy);
    return true;
  }

 private:
  void CopyTree(const Node& from, Node& to) {
    m_copies.emplace(&from, &to);
    CopyNode(from, to);
    for (const Ref<Component>& component : from.components()) {
      const Ref<Component> copy = to.AddComponent(component->GetType());
      m_copies.emplace(component.get(), copy);
      m_components.emplace_back(component.get(), copy.get());
    }
    for (const Ref<Node>& child : from.children()) CopyTree(*child, *New<Node>(child->name(), to));
  }

  /// Parents first, as `CopyTree` meets them; false when the two trees differ in shape or in their components' kinds.
  bool Pair(const Node& from, Node& to) {
    const auto& components = from.components();
    const auto& children = from.children();
    if (components.size() != to.components().size() || children.size() != to.children().size()) return false;
    m_copies.emplace(&from, &to);
    m_nodes.emplace_back(&from, &to);
    for (size_t i = 0; i < components.size(); ++i) {
      const Ref<Component>& copy = to.components()[i];
      if (&copy->GetType() != &components[i]->GetType() || !RestartsWhenSwitchedOn(*copy)) return false;
      m_copies.emplace(components[i].get(), copy);
      m_components.emplace_back(components[i].get(), copy.get());
    }
    for (size_t i = 0; i < children.size(); ++i) {
      if (!Pair(*children[i], *to.children()[i])) return false;
    }
    return true;
  }

  /// What `CopyTree` gives a node, changing only what differs.
  static void CopyNode(const Node& from, Node& to) {
    if (to.name() != from.name()) to.set_name(from.name());
    if (to.tag() != from.tag()) to.set_tag(from.tag());
    if (to.layer() != from.layer()) to.set_layer(from.layer());
    to.SetLocalPose(from.localPosition(), from.localRotation(), from.localScale());
    to.SetActive(from.activeSelf());
  }

  /// A field that holds no reference is copied directly; one that may is read, followed and written. Given one object
  /// twice, as a struct read from a field is, only the second kind is done.
  void CopyStored(Object& from, Object& to, const Type& type) {
    for (const Type::Member* field : type.StoredFields()) {
      if (MayRefer(*field->shape)) {
        field->set(to, Copy(field->get(from), *field->shape));
      } else if (&from != &to) {
        field->copy(from, to);
      }
    }
  }

  Any Copy(const Any& value, const Shape& shape) {
    if (!value.object() || !MayRefer(shape)) return value;
    switch (shape.kind) {
      case Shape::Kind::Sequence:
        return CopyList(value, *shape.element);
      case Shape::Kind::Map:
        return CopyMap(*value.AsObject<DictionaryBase>(), *shape.element);
      case Shape::Kind::Value:
        // Reading the field already copied the struct; only the references inside it are left.
        CopyStored(*value.object(), *value.object(), shape.type());
        return value;
      case Shape::Kind::Object:
        return CopyReference(value.object());
      default:
        return value;
    }
  }

  Any CopyList(const Any& list, const Shape& element) {
    std::vector<Any> items = Detail::ValuesOf(list);
    for (Any& item : items) item = Copy(item, element);
    return New<List<Any>>(std::move(items));
  }

  Any CopyMap(const DictionaryBase& map, const Shape& element) {
    const auto copy = New<Dictionary<Any, Any>>();
    for (const Any& key : map.Keys()) copy->SetItem(key, Copy(map.GetItem(key), element));
    return copy;
  }

  /// Engine objects outside the tree are shared. A plain object with stored fields is a record of its holder.
  Ref<Object> CopyReference(const Ref<Object>& object) {
    if (const auto known = m_copies.find(object.get()); known != m_copies.end()) return known->second;
    const Type& type = object->GetType();
    const Ref<Object> record = Cast<EngineObject>(object) || type.StoredFields().empty() ? nullptr : type.Create();
    if (!record) return object;
    m_copies.emplace(object.get(), record);
    CopyStored(*object, *record, type);
    return record;
  }

  Room m_room;  // before what it holds
  std::pmr::unordered_map<const Object*, Ref<Object>> m_copies{m_room.memory()};
  std::pmr::vector<std::pair<Component*, Component*>> m_components{m_room.memory()};
  std::pmr::vector<std::pair<const Node*, Node*>> m_nodes{m_room.memory()};
};

}  // namespace

Ref<Node> Node::CloneDetached() const { return Cloner().Clone(*this); }

bool ResetClone(Node& copy, const Node& original) { return Cloner().Reset(copy, original); }

bool IsResettable(const Node& copy) { return ResettableComponents(copy) > 0; }

Ref<Node> Node::Clone(const Ref<Node>& parent) const {
  const Ref<Node> copy = CloneDetached();
  parent ? copy->SetParent(parent, false) : Scenes::active().Add(*copy);
  return copy;
}

}  // namespace Engine
