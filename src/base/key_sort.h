#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

/// Sorts `items` by a key of two words, `keyOf(item).first` the more significant, keeping the order of items whose keys
/// are equal. It goes a byte at a time from the least significant, passing over the bytes that all items share, so its
/// time grows with the count of items and not with its logarithm: for thousands of items it takes a fraction of a
/// comparison sort's. `spare` is room that it reuses, so that nothing is allocated once both have grown.
template <class T, class KeyOf>
void SortByKey(std::vector<T>& items, std::vector<T>& spare, KeyOf keyOf) {
  constexpr int kBytes = 16;
  const size_t count = items.size();
  if (count < 2) return;
  uint32_t counts[kBytes][256];
  std::memset(counts, 0, sizeof counts);
  const auto digit = [&](const T& item, int byte) {
    const std::pair<uint64_t, uint64_t> key = keyOf(item);
    const uint64_t word = byte < 8 ? key.second : key.first;
    return static_cast<size_t>(word >> (8 * (byte % 8)) & 0xff);
  };
  for (const T& item : items) {
    const std::pair<uint64_t, uint64_t> key = keyOf(item);
    for (int byte = 0; byte < 8; ++byte) {
      ++counts[byte][key.second >> (8 * byte) & 0xff];
      ++counts[8 + byte][key.first >> (8 * byte) & 0xff];
    }
  }
  spare.resize(count);
  for (int byte = 0; byte < kBytes; ++byte) {
    uint32_t* const starts = counts[byte];
    if (starts[digit(items.front(), byte)] == count) continue;
    uint32_t start = 0;
    for (size_t value = 0; value < 256; ++value) start += std::exchange(starts[value], start);
    for (const T& item : items) spare[starts[digit(item, byte)]++] = item;
    items.swap(spare);
  }
}
