#pragma once

#include <algorithm>
#include <utility>
#include <vector>

/// Objects by their addresses, kept in order in one vector, so that a pool tells whether it holds one with a binary
/// search instead of a walk over what it holds. An address may be in it more than once; `Erase` takes out one.
/// It keeps its storage until `Clear`, so it allocates only to hold more than it ever has.
class AddressSet {
 public:
  bool Contains(const void* address) const { return std::ranges::binary_search(m_addresses, address); }
  void Insert(const void* address) { m_addresses.insert(std::ranges::upper_bound(m_addresses, address), address); }
  void Erase(const void* address) {
    const auto found = std::ranges::lower_bound(m_addresses, address);
    if (found != m_addresses.end() && *found == address) m_addresses.erase(found);
  }
  /// Frees the storage too.
  void Clear() { std::exchange(m_addresses, {}); }

 private:
  std::vector<const void*> m_addresses;
};
