#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "base/key_sort.h"

namespace {

struct Item {
  uint64_t high;
  uint64_t low;
  size_t added;  ///< the place it was added at, which ties keep

  bool operator==(const Item&) const = default;
};

/// Keys of many sorts: spread over both words, with many ties, shared in all but one byte, and in the upper word alone.
TEST(SortByKey, OrdersAsAStableSortAndKeepsTheOrderOfTies) {
  struct Case {
    const char* name;
    size_t count;
    uint64_t highMask;
    uint64_t lowMask;
  };
  const Case cases[] = {
      {"spread", 5000, ~uint64_t{0}, ~uint64_t{0}},
      {"ties", 3000, 0x3, 0x100000000},
      {"one byte", 1000, 0, 0xff00},
      {"upper word", 2000, 0xf0000000000000f0, 0},
      {"all equal", 500, 0, 0},
      {"two", 2, ~uint64_t{0}, ~uint64_t{0}},
  };
  std::mt19937_64 random(7);
  std::vector<Item> spare;
  for (const Case& test : cases) {
    std::vector<Item> items;
    for (size_t i = 0; i < test.count; ++i) {
      // A common part in every key, so that bytes that all share are not zero.
      items.push_back({(random() & test.highMask) | 0x0101010101010101, (random() & test.lowMask) | 0x2020, i});
    }
    std::vector<Item> expected = items;
    std::ranges::stable_sort(expected, {}, [](const Item& item) { return std::pair(item.high, item.low); });
    SortByKey(items, spare, [](const Item& item) { return std::pair(item.high, item.low); });
    EXPECT_EQ(items, expected) << test.name;
  }
}

}  // namespace
