#pragma once

// Pools that the whole main thread shares, one for each element type.

#include <vector>

#include "base/delegate.h"

namespace Detail {

void LogRepeatedRelease();

}  // namespace Detail

/// A stack of idle objects, with callbacks for when one leaves and when one comes back.
template <class T>
class CommonPool {
 public:
  using Callback = Delegate<void(T&)>;

  explicit CommonPool(Callback actionOnGet = nullptr, Callback actionOnRelease = nullptr)
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  Ref<T> Get() {
    if (m_Stack.empty()) {
      m_Stack.push_back(New<T>());
      ++m_countAll;
    }
    Ref<T> element = std::move(m_Stack.back());
    m_Stack.pop_back();
    m_ActionOnGet.TryInvoke(*element);
    return element;
  }

  /// A full pool drops the element. A repeated release is noticed only while the element is on top.
  void Release(const Ref<T>& element) {
    element->MarkRecycled();
    if (countInactive() >= MAX_POOL) {
      --m_countAll;
    } else if (!m_Stack.empty() && m_Stack.back() == element) {
      Detail::LogRepeatedRelease();
    } else {
      m_ActionOnRelease.TryInvoke(*element);
      m_Stack.push_back(element);
    }
  }

  int countAll() const { return m_countAll; }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll() - countInactive(); }

  int MAX_POOL = 1024;

 private:
  std::vector<Ref<T>> m_Stack;
  Callback m_ActionOnGet;
  Callback m_ActionOnRelease;
  int m_countAll = 0;
};

/// The shared pool of any object type. Lists come back empty with their capacity kept, anything else as it was left.
template <class T>
class ObjectPoolEx {
 public:
  static Ref<T> Get() { return Pool().Get(); }
  static void Release(const Ref<T>& toRelease) { Pool().Release(toRelease); }
  static void SetMaxPool(int size) { Pool().MAX_POOL = size; }

 private:
  static CommonPool<T>& Pool() {
    static auto* const pool = new CommonPool<T>(nullptr, []([[maybe_unused]] T& element) {
      if constexpr (std::is_base_of_v<ListBase, T>) element.Clear();
    });
    return *pool;
  }
};

template <class T>
using ListPool = ObjectPoolEx<List<T>>;

/// An object from its shared pool, which goes back when the scope is left.
template <class T>
class SafeObject {
 public:
  SafeObject() = default;
  SafeObject(const SafeObject&) = delete;
  SafeObject& operator=(const SafeObject&) = delete;
  ~SafeObject() { Dispose(); }

  T& operator*() const { return *m_object; }
  T* operator->() const { return &*m_object; }
  /// Gives it back early.
  void Dispose() {
    if (m_object) ObjectPoolEx<T>::Release(std::exchange(m_object, nullptr));
  }

 private:
  Ref<T> m_object = ObjectPoolEx<T>::Get();
};

/// A scratch list for the length of a scope.
template <class T>
using SafeList = SafeObject<List<T>>;
