#include <algorithm>
#include <memory_resource>
#include <unordered_map>
#include <utility>

#include "base/dictionary.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

/// Whether a value of the shape may hold a reference that a copy must follow, or a list or a map that it must not
/// share; any other value is copied as it stands. Known once for each shape.
bool MayRefer(const Shape& shape) {
  static std::unordered_map<const Shape*, bool> known;
  if (const auto found = known.find(&shape); found != known.end()) return found->second;
  known[&shape] = true;  // until its fields are seen, for a struct that holds its own kind
  bool refers = false;
  switch (shape.kind) {
    case Shape::Kind::Object:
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

/// Copies a tree in two passes: first its nodes and bare components, then the stored values, which may refer to any of
/// them.
class Cloner {
 public:
  Ref<Node> Clone(const Node& original) {
    Ref<Node> copy = New<Node>(Node::Detached{}, original.name());
    CopyTree(original, *copy);
    for (const auto& [from, to] : m_components) CopyStored(*from, *to, from->GetType());
    return copy;
  }

 private:
  void CopyTree(const Node& from, Node& to) {
    m_copies.emplace(&from, &to);
    to.set_tag(from.tag());
    to.set_layer(from.layer());
    to.SetActive(from.activeSelf());
    to.SetLocalPose(from.localPosition(), from.localRotation(), from.localScale());
    for (const Ref<Component>& component : from.components()) {
      const Ref<Component> copy = to.AddComponent(component->GetType());
      m_copies.emplace(component.get(), copy);
      m_components.emplace_back(component.get(), copy.get());
    }
    for (const Ref<Node>& child : from.children()) CopyTree(*child, *New<Node>(child->name(), to));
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
};

}  // namespace

Ref<Node> Node::CloneDetached() const { return Cloner().Clone(*this); }

Ref<Node> Node::Clone(const Ref<Node>& parent) const {
  const Ref<Node> copy = CloneDetached();
  parent ? copy->SetParent(parent, false) : Scenes::active().Add(*copy);
  return copy;
}

}  // namespace Engine
