#pragma once

#include <algorithm>
#include <deque>

#include "resource/download/download_item.h"

namespace Download {

/// A list of items that is open at both ends. What is not there reads as absent, or as -1.
class DownloadQueue final : public Object {
 public:
  PROPERTY int Size() const { return static_cast<int>(m_items.size()); }

  void EnqueueBack(const Ref<DownloadItem>& item) { m_items.push_back(item); }
  void EnqueueFont(const Ref<DownloadItem>& item) { m_items.push_front(item); }
  Ref<DownloadItem> DequeueBack() { return TakeAt(Size() - 1); }
  Ref<DownloadItem> DequeueFont() { return TakeAt(0); }
  Ref<DownloadItem> PeekBack() const { return At(Size() - 1); }
  Ref<DownloadItem> PeekFont() const { return At(0); }
  void Clear() { m_items.clear(); }
  /// The order stays the one in which the ends were filled: a comparer does not change it.
  using Comparer = Delegate<int(const Ref<DownloadItem>& a, const Ref<DownloadItem>& b)>;
  void Sort(const Comparer&) {}

  Ref<DownloadItem> At(int index) const { return index >= 0 && index < Size() ? m_items[index] : nullptr; }
  bool Contains(const Ref<DownloadItem>& item) const { return IndexOf(item) >= 0; }
  int IndexOf(const Ref<DownloadItem>& item) const {
    const auto found = std::ranges::find(m_items, item);
    return item && found != m_items.end() ? static_cast<int>(found - m_items.begin()) : -1;
  }

 private:
  Ref<DownloadItem> TakeAt(int index) {
    Ref<DownloadItem> item = At(index);
    if (!m_items.empty()) m_items.erase(m_items.begin() + index);
    return item;
  }

  std::deque<Ref<DownloadItem>> m_items;
};

}  // namespace Download
