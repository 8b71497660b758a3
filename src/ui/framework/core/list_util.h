#pragma once

#include <algorithm>
#include <vector>

#include "base/annotations.h"

namespace UI {

/// Binary search and sorted insertion on lists ascending by their elements' keys, which `GetCompareFlag` gives, of the
/// element or of the object it refers to.
class NATIVE ListUtil {
 public:
  ListUtil() = delete;

  /// The index of an element with the key, or -1.
  template <class E, class K>
  static int BIndexOf(const std::vector<E>& list, const K& key) {
    int index = -1;
    return BFind(list, key, index) ? index : -1;
  }

  /// The element with the key, or null. `index` is where it is, or where it would be inserted.
  template <class E, class K>
  static const E* BFind(const std::vector<E>& list, const K& key, int& index) {
    const auto at = std::ranges::lower_bound(list, key, {}, KeyOf<E>);
    index = static_cast<int>(at - list.begin());
    return at != list.end() && !(key < KeyOf(*at)) ? &*at : nullptr;
  }
  template <class E, class K>
  static const E* BFind(const std::vector<E>& list, const K& key) {
    int index = -1;
    return BFind(list, key, index);
  }

  /// Before the first element whose key is not less; gives that index.
  template <class E>
  static int BInsert(std::vector<E>& list, E element) {
    const auto at = std::ranges::lower_bound(list, KeyOf(element), {}, KeyOf<E>);
    const int index = static_cast<int>(at - list.begin());
    list.insert(at, std::move(element));
    return index;
  }

 private:
  template <class E>
  static auto KeyOf(const E& element) {
    if constexpr (requires { element.GetCompareFlag(); }) {
      return element.GetCompareFlag();
    } else {
      return element->GetCompareFlag();
    }
  }
};

}  // namespace UI
