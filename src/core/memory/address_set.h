#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

/// Objects by their addresses, in a table of open addressing, so that a pool tells whether it holds one, and takes one
/// in or out, without a walk over what it holds or a move of the others. An address may be in it more than once;
/// `Erase` takes out one. It keeps its storage until `Clear`, so it allocates only to hold more than it ever has.
class AddressSet {
 public:
  bool Contains(const void* address) const { return address && !m_slots.empty() && m_slots[Find(address)].address; }
  void Insert(const void* address) {
    if (!address) return;
    if (2 * (m_used + 1) > m_slots.size()) Grow();
    Slot& slot = m_slots[Find(address)];
    if (!slot.address) {
      slot.address = address;
      ++m_used;
    }
    ++slot.count;
  }
  void Erase(const void* address) {
    if (!address || m_slots.empty()) return;
    size_t at = Find(address);
    if (!m_slots[at].address || --m_slots[at].count > 0) return;
    // The slots after it that it kept from their own places move up, so that no search stops at a gap too soon.
    const size_t mask = m_slots.size() - 1;
    for (size_t next = (at + 1) & mask; m_slots[next].address; next = (next + 1) & mask) {
      const size_t home = Home(m_slots[next].address);
      if (((next - home) & mask) >= ((next - at) & mask)) {
        m_slots[at] = m_slots[next];
        at = next;
      }
    }
    m_slots[at] = {};
    --m_used;
  }
  /// Frees the storage too.
  void Clear() {
    std::exchange(m_slots, {});
    m_used = 0;
  }

 private:
  struct Slot {
    const void* address = nullptr;
    uint32_t count = 0;  ///< how many times it is in
  };

  size_t Home(const void* address) const {
    // Objects lie a few dozen bytes apart at least, so the low bits say little until they are mixed in.
    const uint64_t mixed = reinterpret_cast<uintptr_t>(address) * 0x9E3779B97F4A7C15u;
    return static_cast<size_t>(mixed >> (64 - std::countr_zero(m_slots.size())));
  }
  /// The slot that holds the address, or the empty one where it would go.
  size_t Find(const void* address) const {
    const size_t mask = m_slots.size() - 1;
    size_t at = Home(address);
    while (m_slots[at].address && m_slots[at].address != address) at = (at + 1) & mask;
    return at;
  }
  void Grow() {
    std::vector<Slot> old(std::max<size_t>(16, 2 * m_slots.size()));
    old.swap(m_slots);
    for (const Slot& slot : old) {
      if (slot.address) m_slots[Find(slot.address)] = slot;
    }
  }

  /// A power of two of them, at most half taken.
  std::vector<Slot> m_slots;
  size_t m_used = 0;
};
