#pragma once

#include <algorithm>
#include <vector>

#include "base/ref.h"

namespace Download {

/// What a `DownloadPool` holds. Every kind of item overrides both methods.
class IDownloadItem : public Object {
 public:
  /// When it leaves the pool.
  virtual void Init();
  /// When it goes back.
  virtual void Release();
};

/// It never hands an item out twice, so whoever still holds a released item cannot disturb somebody else's transfer.
/// What it keeps only shows in its count.
template <class T>
class DownloadPool {
 public:
  static constexpr int kDefaultMaxNodeCount = 100;

  Ref<T> GetNode() {
    if (!m_NodeList.empty()) m_NodeList.pop_back();
    Ref<T> item = New<T>();
    item->Init();
    return item;
  }

  void RecoverNode(Ref<T> item) {
    if (!item) return;
    item->Release();
    if (GetCount() < iMaxNodeCount && std::ranges::count(m_NodeList, item) == 0) m_NodeList.push_back(std::move(item));
  }

  void Clear() { std::exchange(m_NodeList, {}); }
  int GetCount() const { return static_cast<int>(m_NodeList.size()); }

  int iMaxNodeCount = kDefaultMaxNodeCount;

 private:
  std::vector<Ref<T>> m_NodeList;
};

}  // namespace Download
