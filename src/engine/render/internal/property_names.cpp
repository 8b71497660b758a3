/*
 * Gives each distinct property name a number and finds the name by that number again. One table
 * behind a mutex serves all callers, and entries are never removed, so ids and the references that
 * `Name` returns stay valid.
 */
#include "engine/render/internal/property_names.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace Engine::PropertyNames {
namespace {

struct Table {
  struct Entry {
    std::string name;
    int scaleOffsetId = 0;
  };

  Table() {
    // Interned first, so these get ids 1, 2 and 3; their order matters.
    for (const char* name : {"_Color", "_MainTex", "_Colors"}) Intern(name);
  }

  int Intern(std::string_view name) {
    if (const auto known = ids.find(name); known != ids.end()) return known->second;
    const int id = static_cast<int>(entries.size());
    ids.emplace(entries.emplace_back(Entry{std::string(name)}).name, id);
    return id;
  }

  // Unknown ids, negative ones included, share entry 0, whose name is empty.
  Entry& At(int id) { return entries[static_cast<size_t>(id) < entries.size() ? id : 0]; }

  std::mutex mutex;
  std::deque<Entry> entries{1};  // a deque, since the keys of `ids` point into it
  std::unordered_map<std::string_view, int> ids;
};

Table& TheTable() {
  static Table& table = *new Table;
  return table;
}

}  // namespace

int Id(std::string_view name) {
  const std::lock_guard lock(TheTable().mutex);
  return TheTable().Intern(name);
}

const std::string& Name(int id) {
  const std::lock_guard lock(TheTable().mutex);
  return TheTable().At(id).name;
}

int ScaleOffsetId(int textureId) {
  const std::lock_guard lock(TheTable().mutex);
  Table::Entry& entry = TheTable().At(textureId);
  // Calls `Intern` rather than `Id`, which would lock the mutex a second time. `entry` survives
  // the insertion because a deque does not move its elements.
  if (!entry.scaleOffsetId) entry.scaleOffsetId = TheTable().Intern(entry.name + std::string(kScaleOffsetSuffix));
  return entry.scaleOffsetId;
}

}  // namespace Engine::PropertyNames
