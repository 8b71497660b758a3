#pragma once

#include <vector>

#include "base/ref.h"

/// The pooled objects that a controller has handed out, in that order. One that has finished is only noted, and goes
/// back to its pool in the controller's next update, so nothing is reused while a walk or a callback still has it.
template <class T>
class RunningList {
 public:
  void Add(const Ref<T>& object) { m_running.push_back(object); }
  size_t size() const { return m_running.size(); }
  /// A copy, since a call into it may add to the list.
  Ref<T> At(size_t index) const { return m_running.at(index); }

  void Retire(const Ref<T>& object) { m_retired.push_back(object); }
  /// Takes the retired objects out, and hands each to `pool.RecoverNode` once.
  template <class Pool>
  void RecycleRetired(Pool& pool) {
    for (size_t i = 0; i < m_retired.size(); ++i) {
      const Ref<T> object = m_retired[i];
      if (std::erase(m_running, object) > 0) pool.RecoverNode(object);
    }
    m_retired.clear();
  }

  void TrimExcess() {
    m_running.shrink_to_fit();
    m_retired.shrink_to_fit();
  }

 private:
  std::vector<Ref<T>> m_running;
  std::vector<Ref<T>> m_retired;
};
