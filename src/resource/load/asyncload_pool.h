#pragma once

#include "core/memory/object_poll.h"

namespace ResourceLoad {

/// Keeps the loader's items and callback records. One that somebody still refers to is never handed out again, so a
/// stale reference cannot reach another load.
template <class T>
class AsyncloadPool {
 public:
  static constexpr int kDefaultMaxNodeCount = 100;

  explicit AsyncloadPool(int maxNodeCount = kDefaultMaxNodeCount) : iMaxNodeCount(maxNodeCount) {}

  Ref<T> GetNode() {
    Ref<T> node = m_NodeList.PopOrNew();
    while (node->useCount() > 1) node = m_NodeList.PopOrNew();
    if constexpr (requires { node->Init(); }) node->Init();
    return node;
  }

  void RecoverNode(Ref<T> node) {
    if (!node) return;
    if constexpr (requires { node->Recover(); }) {
      node->Recover();
    } else {
      node->Release();
    }
    node->MarkRecycled();
    if (Count() < iMaxNodeCount && !m_NodeList.Contains(node)) m_NodeList.Push(node);
  }

  void Clear() { m_NodeList.Clear(); }
  int Count() const { return m_NodeList.size(); }

  int iMaxNodeCount;

 private:
  Detail::IdleStack<T> m_NodeList;
};

}  // namespace ResourceLoad
