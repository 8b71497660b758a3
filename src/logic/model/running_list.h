#pragma once

#include <algorithm>

#include "base/list.h"
#include "engine/platform/log.h"

/// The pooled objects that a controller has handed out, in that order. One that has finished is only noted, and goes
/// back to its pool in the controller's next update, so nothing is reused while a walk or a callback still has it.
template <class T>
class RunningList {
 public:
  void Add(const Ref<T>& object) { running->Add(object); }
  size_t size() const { return running->items().size(); }
  /// A copy, since a call into it may add to the list.
  Ref<T> At(size_t index) const { return running->items().at(index); }
  /// In order, those that are added meanwhile included. When `visit` throws, that is logged and the walk goes on.
  template <class Visit>
  void ForEach(const Visit& visit) const {
    for (size_t i = 0; i < size(); ++i) {
      if (const Ref<T> object = At(i)) Engine::Guarded([&] { visit(object); });
    }
  }

  void Retire(const Ref<T>& object) {
    if (object && !IsRetired(object)) m_retired.push_back(object);
  }
  void CancelRetirement(const Ref<T>& object) { std::erase(m_retired, object); }
  bool IsRetired(const Ref<T>& object) const { return std::ranges::count(m_retired, object) > 0; }
  /// Takes it out at once.
  void Drop(const Ref<T>& object) {
    CancelRetirement(object);
    running->Remove(object);
  }

  /// Takes the retired objects out, in the order they retired, and hands each to `recycle` once.
  template <class Recycle>
  void Sweep(const Recycle& recycle) {
    while (!m_retired.empty()) {
      const Ref<T> object = std::move(m_retired.front());
      m_retired.erase(m_retired.begin());
      if (running->Remove(object)) Engine::Guarded([&] { recycle(object); });
    }
  }
  template <class Pool>
  void RecycleRetired(Pool& pool) {
    Sweep([&](const Ref<T>& object) { pool.RecoverNode(object); });
  }

  /// Room for that many running and as many retiring in one update, so that a busier moment than any before it
  /// allocates nothing up to there.
  void Reserve(size_t count) {
    running->items().reserve(count);
    m_retired.reserve(count);
  }
  void TrimExcess() {
    running->items().shrink_to_fit();
    m_retired.shrink_to_fit();
  }

  /// A controller may show it to scripts, or let them replace it.
  Ref<List<Ref<T>>> running = New<List<Ref<T>>>();

 private:
  std::vector<Ref<T>> m_retired;
};
