/*
 * Keeps text settings in one map behind a mutex, and searches sorted lists, which have nothing to
 * do with that map. `Parse` stores through `SetValue` and the number readers go through
 * `GetValue`, so the lock covers a single store or lookup, not a whole text. To the number
 * readers, an empty value is the same as a missing key.
 */
#include "core/config/global_config.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "base/text/number.h"
#include "base/text/text.h"

namespace {

struct Store {
  std::mutex lock;
  // `std::less<>` lets `find` take a `string_view` without building a string.
  std::map<std::string, std::string, std::less<>> values;
};

// The store is never deleted, so it can still be used while statics are destroyed at exit.
Store& TheStore() {
  static Store* const store = new Store;
  return *store;
}

// The first position whose entry is not less than `value`: in 1, 3, 3, 5 the value 3 gives 1, and
// 6 gives 4, the count.
template <class T>
int LowerBound(const List<T>& list, const T& value) {
  return static_cast<int>(std::lower_bound(list.begin(), list.end(), value) - list.begin());
}

template <class T>
int InsertSorted(List<T>& list, const T& value) {
  const int index = LowerBound(list, value);
  list.Insert(index, value);
  return index;
}

template <class T>
int FindSorted(const List<T>& list, const T& value) {
  const int index = LowerBound(list, value);
  // The index is the count when all entries are smaller, so the range test must come before the
  // access.
  return index < list.Count() && list[index] == value ? index : -1;
}

}  // namespace

void GlobalConfig::SetValue(std::string_view key, std::string_view value) {
  std::lock_guard lock(TheStore().lock);
  TheStore().values[std::string(key)] = value;
}

std::string GlobalConfig::GetValue(std::string_view key) {
  std::lock_guard lock(TheStore().lock);
  const auto found = TheStore().values.find(key);
  return found == TheStore().values.end() ? std::string() : found->second;
}

void GlobalConfig::Parse(std::string_view text) {
  // A byte order mark left in place would become part of the first key.
  for (const std::string& line : Text::SplitLines(Text::StripByteOrderMark(text))) {
    const std::vector<std::string> parts = Text::Split(line, '=');
    if (parts.size() == 2) SetValue(parts[0], parts[1]);
  }
}

int GlobalConfig::GetInt(std::string_view key) {
  const std::string value = GetValue(key);
  if (const auto number = Text::TryParse<int>(value)) return *number;
  throw FormatError("The setting {} is \"{}\", which is not a whole number.", key, value);
}

int GlobalConfig::GetInt(std::string_view key, int fallback) { return GetValue(key).empty() ? fallback : GetInt(key); }

// The test for empty comes first because `GetInt` throws on a missing key. A 2 counts as off.
bool GlobalConfig::IsSwitchedOn(std::string_view key) { return !GetValue(key).empty() && GetInt(key) == 1; }

int GlobalConfig::BinaryInsert(const Ref<List<std::string>>& list, const std::string& value) {
  return InsertSorted(*list, value);
}

int GlobalConfig::BinaryInsert(const Ref<List<int>>& list, int value) { return InsertSorted(*list, value); }

int GlobalConfig::BinaryFind(const Ref<List<std::string>>& list, const std::string& value) {
  return FindSorted(*list, value);
}

int GlobalConfig::BinaryFind(const Ref<List<int>>& list, int value) { return FindSorted(*list, value); }
