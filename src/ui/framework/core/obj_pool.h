#pragma once

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/annotations.h"
#include "base/ref.h"

namespace UI::UICtrl::ObjPool {

class NATIVE IRecyclable {
 public:
  /// It is given back, and becomes as new.
  virtual void ResetData() = 0;
  /// The pool drops it.
  virtual void GiveUp() = 0;

 protected:
  ~IRecyclable() = default;
};

/// A capped stack of free objects.
template <class T>
class ObjCon {
 public:
  explicit ObjCon(int maxObjCount) : m_maxCount(maxObjCount) {
    m_freeObjs.reserve(std::max(maxObjCount, 0));
    m_sortedFree.reserve(std::max(maxObjCount, 0));
  }
  virtual ~ObjCon() = default;

  int count() const { return static_cast<int>(m_freeObjs.size()); }
  int maxCount() const { return m_maxCount; }

  /// The one that was given back last, or a new `Kind`.
  template <class Kind = T>
  Ref<Kind> GetObj() {
    const Ref<T> free = Pop();
    return free ? Ref<Kind>(static_cast<Kind*>(free.get())) : New<Kind>();
  }

  /// Ignores an object that is free already. Ends every `Lease` on it.
  void RecycleObj(Ref<T> obj) {
    if (!obj || IsFree(obj)) return;
    DoObjFree(*obj);
    if (!obj || IsFree(obj)) return;  // the hook destroyed it, or gave it back itself
    obj.identity()->MarkRecycled();
    if (count() >= m_maxCount) return DoDisposeObj(*obj);
    m_sortedFree.insert(std::ranges::lower_bound(m_sortedFree, obj.identity()), obj.identity());
    m_freeObjs.push_back(std::move(obj));
  }

  void ClearPool() {
    while (!m_freeObjs.empty()) {
      if (const Ref<T> obj = Pop()) DoDisposeObj(*obj);
    }
  }

 protected:
  virtual void DoObjFree(T&) {}
  virtual void DoDisposeObj(T&) {}

 private:
  bool IsFree(const Ref<T>& obj) const { return std::ranges::binary_search(m_sortedFree, obj.identity()); }

  Ref<T> Pop() {
    if (m_freeObjs.empty()) return nullptr;
    Ref<T> top = std::move(m_freeObjs.back());
    m_freeObjs.pop_back();
    m_sortedFree.erase(std::ranges::lower_bound(m_sortedFree, top.identity()));
    return top;
  }

  std::vector<Ref<T>> m_freeObjs;
  /// The same by address, so that a full pool tells at once whether it holds an object.
  std::vector<const Object*> m_sortedFree;
  int m_maxCount;
};

/// For objects that are `IRecyclable`.
template <class T>
class ObjPool final : public ObjCon<T> {
 public:
  using ObjCon<T>::ObjCon;

 private:
  void DoObjFree(T& obj) override { obj.ResetData(); }
  void DoDisposeObj(T& obj) override { obj.GiveUp(); }
};

/// One `ObjPool` for each exact class below `T`, each with the same cap.
template <class T>
class ObjTypePool {
 public:
  explicit ObjTypePool(int maxObjCount) : m_maxCount(maxObjCount) {}

  int maxCount() const { return m_maxCount; }

  template <class T1>
  Ref<T1> GetObj() {
    return PoolOf(typeid(T1)).template GetObj<T1>();
  }
  void RecycleObj(const Ref<T>& obj) {
    if (obj) PoolOf(typeid(*obj)).RecycleObj(obj);
  }
  void ClearPool() {
    std::vector<ObjPool<T>*> pools;  // an object that is given up may give back one of a new class
    for (auto& [type, pool] : m_poolTypeDic) pools.push_back(&pool);
    for (ObjPool<T>* pool : pools) pool->ClearPool();
  }

 private:
  ObjPool<T>& PoolOf(const std::type_info& type) { return m_poolTypeDic.try_emplace(type, m_maxCount).first->second; }

  std::unordered_map<std::type_index, ObjPool<T>> m_poolTypeDic;
  int m_maxCount;
};

}  // namespace UI::UICtrl::ObjPool
