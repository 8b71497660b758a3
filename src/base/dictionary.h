/*
 * Gives scripts one interface, in terms of `Any`, to maps of differing key and value types.
 * `Dictionary` converts arguments with `As` and results with `Any::Of`, over a hash map that keeps
 * its entries in a vector. The traits pass a map of the same type by reference and copy other
 * sources.
 */
#pragma once

#include <tsl/ordered_map.h>

#include "base/list.h"

/// What scripts see of every `Dictionary<K, V>`.
class DictionaryBase : public Object {
 public:
  PROPERTY virtual int Count() const = 0;
  /// Copies, in insertion order.
  PROPERTY virtual std::vector<Any> Keys() const = 0;
  /// Nothing for a missing key.
  virtual Any GetItem(const Any& key) const = 0;
  virtual void SetItem(const Any& key, const Any& value) = 0;
  virtual bool ContainsKey(const Any& key) const = 0;
  virtual bool Remove(const Any& key) = 0;
  virtual void Clear() = 0;
};

/// A counted map that keeps insertion order, for maps that scripts see. Removal is linear.
template <class K, class V>
class Dictionary final : public DictionaryBase {
 public:
  using Map = tsl::ordered_map<K, V, std::hash<K>, std::equal_to<K>, std::allocator<std::pair<K, V>>,
                               std::vector<std::pair<K, V>>>;

  Map& items() { return m_items; }
  const Map& items() const { return m_items; }

  int Count() const override { return static_cast<int>(m_items.size()); }
  // Being copies, the keys stay valid while the caller changes the map.
  std::vector<Any> Keys() const override {
    std::vector<Any> keys;
    for (const auto& entry : m_items) keys.push_back(Any::Of(entry.first));
    return keys;
  }
  // A stored value that packs as empty looks like a missing key here; `ContainsKey` tells them
  // apart.
  Any GetItem(const Any& key) const override {
    const auto found = m_items.find(key.As<K>());
    return found == m_items.end() ? Any() : Any::Of(found->second);
  }
  // A key that is already present keeps its place in the order.
  void SetItem(const Any& key, const Any& value) override { m_items.insert_or_assign(key.As<K>(), value.As<V>()); }
  bool ContainsKey(const Any& key) const override { return m_items.contains(key.As<K>()); }
  bool Remove(const Any& key) override { return m_items.erase(key.As<K>()) > 0; }
  void Clear() override { m_items.clear(); }

 private:
  Map m_items;
};

namespace Detail {

/// Copies a dictionary or a Lua table.
void CopyEntries(const Any& from, DictionaryBase& to);

}  // namespace Detail

template <class K, class V>
struct AnyTraits<Ref<Dictionary<K, V>>> {
  static constexpr Shape shape{Shape::Kind::Map, true, nullptr, &kShapeOf<V>};
  static Any Pack(const Ref<Dictionary<K, V>>& map) { return Ref<Object>(map.identity()); }
  static Ref<Dictionary<K, V>> Unpack(const Any& any) {
    auto map = any.AsObject<Dictionary<K, V>>();
    // The same object is returned, so both sides see later changes; an empty value gives an empty
    // reference, not an empty map.
    if (map || any.empty()) return map;
    map = New<Dictionary<K, V>>();
    Detail::CopyEntries(any, *map);
    return map;
  }
};
