#pragma once

// Pools that one owner keeps for its own objects. They hand out the object that came back last, never lock, and end
// every `Lease` on an object that is given back, whether they keep it or not.

#include <utility>
#include <vector>

#include "base/type.h"
#include "core/memory/address_set.h"

class SimpleObjectPollGlobal {
 public:
  static constexpr int kNormalNodeCount = 100;
  /// The cap of a `SimpleObjectPoll` that is given none. A pool reads it once, when it is made.
  static inline int iMaxNodeCount = kNormalNodeCount;
};

namespace Detail {

void LogRepeatedRecovery(const Type& type);

/// The idle objects of a pool, last in first out, with an index of their addresses so that a pool tells a repeated
/// return without a walk over them.
template <class T>
class IdleStack {
 public:
  int size() const { return static_cast<int>(m_objects.size()); }
  bool Contains(const Ref<T>& object) const { return m_held.Contains(object.identity()); }
  void Push(const Ref<T>& object) {
    m_objects.push_back(object);
    m_held.Insert(object.identity());
  }
  /// Empty when the stack is.
  Ref<T> Pop() {
    if (m_objects.empty()) return nullptr;
    Ref<T> object = std::move(m_objects.back());
    m_objects.pop_back();
    m_held.Erase(object.identity());
    return object;
  }
  Ref<T> PopOrNew() {
    Ref<T> object = Pop();
    return object ? object : New<T>();
  }
  /// Lets every object go, and frees the storage.
  void Clear() {
    m_held.Clear();
    std::exchange(m_objects, {});
  }

 private:
  std::vector<Ref<T>> m_objects;
  AddressSet m_held;
};

}  // namespace Detail

/// For records and components. It never resets them: their owners do.
template <class T>
class SimpleObjectPoll {
 public:
  explicit SimpleObjectPoll(int maxCache = -1)
      : MaxCache(maxCache > 0 ? maxCache : SimpleObjectPollGlobal::iMaxNodeCount) {}

  /// An idle node, or a new one.
  Ref<T> GetNode() { return m_NodeList.PopOrNew(); }
  /// An idle node, or nothing.
  Ref<T> GetPoolNode() { return m_NodeList.Pop(); }
  /// False when the node is absent or idle already, or the pool is full.
  bool RecoverNode(const Ref<T>& node) {
    if (!node) return false;
    node->MarkRecycled();
    if (m_NodeList.size() >= MaxCache || m_NodeList.Contains(node)) return false;
    m_NodeList.Push(node);
    return true;
  }
  void Clear() { m_NodeList.Clear(); }
  int Count() const { return m_NodeList.size(); }

  const int MaxCache;

 private:
  Detail::IdleStack<T> m_NodeList;
};

/// For model objects: it calls `Recycle` on those it keeps and `Destory` on those it drops.
template <class T>
class ModelObjectPoll {
 public:
  static constexpr int DefMaxCacheNum = 100;

  explicit ModelObjectPoll(int maxCache = -1) : MaxCache(maxCache > 0 ? maxCache : DefMaxCacheNum) {}

  Ref<T> GetNode() { return m_NodeList.PopOrNew(); }
  Ref<T> GetPoolNode() { return m_NodeList.Pop(); }
  /// Whether the object was kept. One that is idle already is reported and left alone.
  bool RecoverNode(Ref<T> node) {
    if (!node) return false;
    if (m_NodeList.Contains(node)) {
      Detail::LogRepeatedRecovery(TypeOf<T>());
      return false;
    }
    node->MarkRecycled();
    if (m_NodeList.size() >= MaxCache) {
      node->Destory();
      return false;
    }
    node->Recycle();
    m_NodeList.Push(node);
    return true;
  }
  void Clear() {
    while (m_NodeList.size() > 0) {
      if (const Ref<T> node = m_NodeList.Pop()) node->Destory();
    }
  }
  int Count() const { return m_NodeList.size(); }

  int MaxCache;

 private:
  Detail::IdleStack<T> m_NodeList;
};

/// The one pool of each kind of world object. It neither resets them nor looks for duplicates.
template <class T>
class LogicObjectPoll {
 public:
  static constexpr int kDefaultMaxNum = 100;

  /// Every call sets the cap anew.
  static LogicObjectPoll& GetLogicPoll(int maxNum) {
    static LogicObjectPoll* const pool = new LogicObjectPoll;
    pool->MaxNum = maxNum;
    return *pool;
  }
  static Ref<T> GetLogicObject(int maxNum) { return GetLogicPoll(maxNum).GetObject(); }
  static bool RecycleLogicObject(const Ref<T>& logicObj) { return GetLogicPoll(kDefaultMaxNum).RecycleObj(logicObj); }

  Ref<T> GetObject() { return objStack.PopOrNew(); }
  /// Refuses only when it holds more than `MaxNum` already, so it keeps one more than that.
  bool RecycleObj(const Ref<T>& obj) {
    if (obj) obj->MarkRecycled();
    if (Count() > MaxNum) return false;
    objStack.Push(obj);
    return true;
  }
  int Count() const { return objStack.size(); }

  int MaxNum = kDefaultMaxNum;

 private:
  Detail::IdleStack<T> objStack;
};
