#pragma once

#include <mutex>

#include "base/list.h"
#include "base/math/vector.h"

/// A cell's column, along world x, and its row, along world z. Scripts and paths carry cells as a `Vector2`.
struct NATIVE Cell {
  /// No grid reaches this far, and within it no distance or cost overflows.
  static constexpr int kFar = 1 << 24;

  /// Cuts toward zero. What is not finite lands outside every grid.
  static constexpr int Coordinate(float value) {
    return value > -kFar ? (value < kFar ? static_cast<int>(value) : kFar) : -kFar;
  }
  static constexpr Cell Of(const Vector2& point) { return {Coordinate(point.x), Coordinate(point.y)}; }
  constexpr Vector2 point() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  bool operator==(const Cell&) const = default;

  int x = 0;
  int y = 0;
};

/// The eight neighbours of a cell, in the order in which a search opens them.
inline constexpr Cell kNeighbourSteps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

/// Which cells of a rectangle are free. It never changes, so a search on any thread can hold on to one while the scene
/// moves on to the next.
class NATIVE CellGrid final : public Object {
 public:
  CellGrid() = default;
  /// One byte a cell, row by row; 0 is free. Throws unless there are enough.
  CellGrid(int width, int height, Bytes cells);

  int width() const { return m_width; }
  int height() const { return m_height; }
  const Bytes& cells() const { return m_cells; }

  bool Contains(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
  /// Of a cell that it contains.
  int IndexOf(int x, int y) const { return x + y * m_width; }
  bool IsFree(int x, int y) const { return Contains(x, y) && m_cells[IndexOf(x, y)] == 0; }

  /// Of each cell, bit i says whether one may step to neighbour i of `kNeighbourSteps`. A search reads one byte a cell
  /// in place of up to twelve, so the table is made on first use, by whichever thread searches first.
  const Bytes& exits() const;
  /// The same for any cell, also one outside the grid.
  uint8_t ExitsOf(int x, int y) const;

 private:
  int m_width = 0;
  int m_height = 0;
  Bytes m_cells;
  mutable std::once_flag m_exitsMade;
  mutable Bytes m_exits;
};

/// Whether one may step to a neighbouring cell. A diagonal step cuts no corner.
template <class IsFree>
bool CanStep(Cell from, Cell to, IsFree isFree) {
  if (from == to) return true;
  if (!isFree(to.x, to.y)) return false;
  return from.x == to.x || from.y == to.y || (isFree(from.x, to.y) && isFree(to.x, from.y));
}
