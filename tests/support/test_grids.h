#pragma once

#include <fstream>

#include "base/text/text.h"
#include "core/memory/memory_allocator.h"
#include "scene/grid/scene_block_data.h"

/// A grid of unit cells at the origin. Row 0 comes first; "." is free.
inline BlockFile DrawGrid(const std::vector<std::string>& rows) {
  BlockFile file{.width = static_cast<int>(rows[0].size()), .height = static_cast<int>(rows.size())};
  for (const std::string& row : rows) {
    for (const char cell : row) file.blocked.push_back(cell != '.');
  }
  return file;
}

inline void LoadGrid(const Bytes& file) {
  SceneBlockData::Instance().LoadBlockData(Memory::MemoryAllocator::Instance().CopyToBuffer(file));
}

/// 7 x 5, with a wall in column 3 that is open in row 4. Dynamic block 9 closes its other gap, in row 0.
inline Bytes GateFile() {
  return *Text::FromHex(
      "07000000050000000000000000000000000000000000803f"
      "0004020100"
      "01000000110000000500"
      "090400000003000000");
}

/// A large map with searches to make on it, kept outside the project. Skip where it is absent.
struct OutsideMap {
  static constexpr const char* kNames[] = {"32room_000", "Berlin_0_512"};
  static constexpr const char* kWhyAbsent = "there is no ../shared/data/grids/";

  static std::optional<OutsideMap> Read(const std::string& name) {
    const std::string path = "../shared/data/grids/" + name + ".map";
    std::ifstream map(path), scenarios(path + ".scen");
    std::string word;
    while (map >> word && word != "map") continue;
    std::vector<std::string> rows;
    while (map >> word) rows.push_back(word);
    if (rows.empty()) return std::nullopt;

    OutsideMap read{DrawGrid(rows)};
    std::getline(scenarios, word);
    for (Vector2 from, to; scenarios >> word >> word >> word >> word >> from.x >> from.y >> to.x >> to.y >> word;) {
      read.searches.emplace_back(from, to);
    }
    return read;
  }

  BlockFile grid;
  std::vector<std::pair<Vector2, Vector2>> searches;
};
