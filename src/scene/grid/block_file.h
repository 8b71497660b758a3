#pragma once

#include <span>

#include "scene/grid/cell_grid.h"

/// What "LevelBlockData/<scene>.dat" holds; docs/content.md has the layout. The readers throw `FormatError`.
struct NATIVE BlockFile {
  struct Height {
    /// Stands for the largest float.
    static constexpr int16_t kUnlimited = 0x7FFF;
    int32_t cell = 0;
    int16_t value = 0;
  };
  /// Cells that can be blocked and freed together at run time.
  struct DynamicBlock {
    uint8_t id = 0;
    std::vector<Cell> cells;
  };

  /// In the data folder. Unlike a bundle's name, it keeps the case of the scene's.
  static std::string NameFor(std::string_view sceneName);

  static BlockFile Read(std::span<const uint8_t> bytes);
  /// These two read one section, and drop what they have read from `rest`.
  static std::vector<Height> ReadHeights(std::span<const uint8_t>& rest, int cellCount);
  static std::vector<DynamicBlock> ReadDynamicBlocks(std::span<const uint8_t>& rest);
  Bytes Write() const;

  int width = 0;
  int height = 0;
  /// The corner with the smallest x and z.
  Vector3 base;
  float cellSize = 1.f;
  /// One byte a cell, row by row.
  Bytes blocked;
  std::vector<Height> heights;
  /// Each id once.
  std::vector<DynamicBlock> dynamicBlocks;
};
