#pragma once

#include <array>

#include "base/any.h"
#include "base/error.h"

/// What scripts see of every `List<T>`. Indices count from 0.
class ListBase : public Object {
 public:
  PROPERTY virtual int Count() const = 0;
  virtual Any GetItem(int index) const = 0;
  virtual void SetItem(int index, const Any& value) = 0;
  void Add(const Any& value) { InsertAny(Count(), value); }
  void Insert(int index, const Any& value) { InsertAny(index, value); }
  /// -1 when absent.
  int IndexOf(const Any& value) const { return IndexOfAny(value); }
  bool Contains(const Any& value) const { return IndexOfAny(value) >= 0; }
  /// Removes the first equal entry, if any.
  bool Remove(const Any& value) { return RemoveFound(IndexOfAny(value)); }
  void RemoveAt(int index) { RemoveRange(index, 1); }
  virtual void RemoveRange(int index, int count) = 0;
  void Clear() { RemoveRange(0, Count()); }

 protected:
  bool RemoveFound(int index);

 private:
  virtual void InsertAny(int index, const Any& value) = 0;
  virtual int IndexOfAny(const Any& value) const = 0;
};

/// A counted, range-checked list, for lists that scripts see or that two objects share. Hold it as `Ref<List<T>>`.
template <class T>
class List final : public ListBase {
 public:
  List() = default;
  explicit List(std::vector<T> items) : m_items(std::move(items)) {}

  int Count() const override { return static_cast<int>(m_items.size()); }
  bool empty() const { return m_items.empty(); }

  decltype(auto) At(int index) {
    CheckIndex(index, Count());
    return m_items[index];
  }
  decltype(auto) At(int index) const {
    CheckIndex(index, Count());
    return m_items[index];
  }
  decltype(auto) operator[](int index) { return At(index); }
  decltype(auto) operator[](int index) const { return At(index); }

  void Add(T value) { m_items.push_back(std::move(value)); }
  void Insert(int index, T value) {
    CheckIndex(index, Count() + 1);
    m_items.insert(m_items.begin() + index, std::move(value));
  }
  int IndexOf(const T& value) const {
    for (int i = 0; i < Count(); ++i) {
      if (m_items[i] == value) return i;
    }
    return -1;
  }
  bool Contains(const T& value) const { return IndexOf(value) >= 0; }
  bool Remove(const T& value) { return RemoveFound(IndexOf(value)); }
  void RemoveRange(int index, int count) override {
    CheckRange(index, count, Count());
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }

  /// Not for walks during which a callback can change the list: use indices there.
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }
  std::vector<T>& items() { return m_items; }
  const std::vector<T>& items() const { return m_items; }

  Any GetItem(int index) const override { return Any::Of<T>(At(index)); }
  void SetItem(int index, const Any& value) override { At(index) = value.As<T>(); }

 private:
  void InsertAny(int index, const Any& value) override { Insert(index, value.As<T>()); }
  int IndexOfAny(const Any& value) const override {
    if constexpr (requires(const T& item) { item == item; }) {
      return IndexOf(value.As<T>());
    } else {
      throw InvalidOperation("the entries of this list cannot be compared");
    }
  }

  std::vector<T> m_items;
};

/// Bytes with one owner. They cross to Lua as a string.
using Bytes = std::vector<uint8_t>;

/// Bytes that are shared, or that a call fills. Scripts index them from 0; a string converts to a new one.
class ByteArray final : public Object {
 public:
  /// That many zeros.
  explicit ByteArray(int length = 0);
  explicit ByteArray(Bytes bytes) : m_bytes(std::move(bytes)) {}

  PROPERTY int Length() const { return static_cast<int>(m_bytes.size()); }
  uint8_t GetItem(int index) const;
  void SetItem(int index, uint8_t value);
  /// The bytes as they are.
  std::string ToString() const { return {m_bytes.begin(), m_bytes.end()}; }

  /// Throws `OutOfRange` unless the range lies within the array.
  NATIVE std::span<uint8_t> Slice(int offset, int count);
  NATIVE Bytes& bytes() { return m_bytes; }
  NATIVE const Bytes& bytes() const { return m_bytes; }

 private:
  Bytes m_bytes;
};

namespace Detail {

/// The entries of a list or a Lua table.
std::vector<Any> ValuesOf(const Any& any);

}  // namespace Detail

template <class T>
struct AnyTraits<std::vector<T>> {
  static constexpr Shape shape{Shape::Kind::Sequence, false, nullptr, &kShapeOf<T>};
  static Any Pack(const std::vector<T>& items) { return New<List<T>>(items); }
  static std::vector<T> Unpack(const Any& any) {
    if (const auto list = any.AsObject<List<T>>()) return list->items();
    std::vector<T> items;
    for (const Any& value : Detail::ValuesOf(any)) items.push_back(value.As<T>());
    return items;
  }
};

template <class T, size_t N>
struct AnyTraits<std::array<T, N>> {
  static constexpr Shape shape = kShapeOf<std::vector<T>>;
  static Any Pack(const std::array<T, N>& items) { return Any::Of(std::vector<T>(items.begin(), items.end())); }
  static std::array<T, N> Unpack(const Any& any) {
    const auto given = any.As<std::vector<T>>();
    if (given.size() != N) throw InvalidCast("expected {} entries, got {}", N, given.size());
    std::array<T, N> items;
    for (size_t i = 0; i < N; ++i) items[i] = given[i];
    return items;
  }
};

/// A list of another element type, or a Lua table, is copied.
template <class T>
struct AnyTraits<Ref<List<T>>> {
  static constexpr Shape shape{Shape::Kind::Sequence, true, nullptr, &kShapeOf<T>};
  static Any Pack(const Ref<List<T>>& list) { return Ref<Object>(list.identity()); }
  static Ref<List<T>> Unpack(const Any& any) {
    auto list = any.AsObject<List<T>>();
    return list || any.empty() ? list : New<List<T>>(any.As<std::vector<T>>());
  }
};

template <>
struct AnyTraits<Bytes> {
  static constexpr Shape shape{Shape::Kind::Text, false, &TypeOf<ByteArray>};
  static Any Pack(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
  static Bytes Unpack(const Any& any);
};

template <>
struct AnyTraits<Ref<ByteArray>> {
  static constexpr Shape shape{Shape::Kind::Text, true, &TypeOf<ByteArray>};
  static Any Pack(const Ref<ByteArray>& bytes) { return Ref<Object>(bytes); }
  static Ref<ByteArray> Unpack(const Any& any);
};
