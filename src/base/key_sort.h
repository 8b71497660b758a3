#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

/// Sorts `items` by a key of two words, `keyOf(item).first` the more significant, keeping the order of items whose keys
/// are equal. It goes a byte at a time from the least significant, passing over the bytes that all items share, so its
/// time grows with the count of items and not with its logarithm: for thousands of items it takes a fraction of a
/// comparison sort's.
///
/// `spare` is room that it reuses, and each pass swaps the two vectors' storage, so that `items` may come back in what
/// was `spare`'s. It allocates only when `spare` is smaller than `items`: where several vectors share one spare, as the
/// stages of a render do, that stops once all of them have grown as large as the largest count.
template <class T, class KeyOf>
void SortByKey(std::vector<T>& items, std::vector<T>& spare, KeyOf keyOf) {
  constexpr int kBytes = 16;
  const size_t count = items.size();
  if (count < 2) return;
  const auto word = [](const std::pair<uint64_t, uint64_t>& key, int byte) {
    return byte < 8 ? key.second : key.first;
  };
  const auto digit = [&](const T& item, int byte) {
    return static_cast<size_t>(word(keyOf(item), byte) >> (8 * (byte % 8)) & 0xff);
  };

  // The bits in which some item differs from the first: only the bytes that hold some are counted and sorted by.
  const std::pair<uint64_t, uint64_t> first = keyOf(items.front());
  std::pair<uint64_t, uint64_t> differ{0, 0};
  for (const T& item : items) {
    const std::pair<uint64_t, uint64_t> key = keyOf(item);
    differ.first |= key.first ^ first.first;
    differ.second |= key.second ^ first.second;
  }
  int passes[kBytes];
  int passCount = 0;
  for (int byte = 0; byte < kBytes; ++byte) {
    if (word(differ, byte) >> (8 * (byte % 8)) & 0xff) passes[passCount++] = byte;
  }
  if (passCount == 0) return;

  uint32_t counts[kBytes][256];
  std::memset(counts, 0, sizeof(counts[0]) * passCount);
  for (const T& item : items) {
    for (int pass = 0; pass < passCount; ++pass) ++counts[pass][digit(item, passes[pass])];
  }
  spare.resize(count);
  for (int pass = 0; pass < passCount; ++pass) {
    uint32_t* const starts = counts[pass];
    uint32_t start = 0;
    for (size_t value = 0; value < 256; ++value) start += std::exchange(starts[value], start);
    const int byte = passes[pass];
    for (const T& item : items) spare[starts[digit(item, byte)]++] = item;
    items.swap(spare);
  }
}
