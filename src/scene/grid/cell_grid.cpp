/*
 * Checks a grid's size against its bytes at construction, and on first request makes the table of
 * permitted steps, by the same `CanStep` rule that answers for a single cell.
 */
#include "scene/grid/cell_grid.h"

CellGrid::CellGrid(int width, int height, Bytes cells) : m_width(width), m_height(height), m_cells(std::move(cells)) {
  if (width < 0 || height < 0 || int64_t{width} * height > std::ssize(m_cells)) {
    throw InvalidArgument("{} bytes do not make a grid of {} x {}", m_cells.size(), width, height);
  }
}

const Bytes& CellGrid::exits() const {
  // Threads that arrive together wait until one has filled the table; after that it is only read.
  std::call_once(m_exitsMade, [this] {
    m_exits.resize(static_cast<size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) m_exits[IndexOf(x, y)] = ExitsOf(x, y);
    }
  });
  return m_exits;
}

uint8_t CellGrid::ExitsOf(int x, int y) const {
  const auto isFree = [this](int cx, int cy) { return IsFree(cx, cy); };
  uint8_t exits = 0;
  for (int i = 0; i < std::ssize(kNeighbourSteps); ++i) {
    const Cell to{x + kNeighbourSteps[i].x, y + kNeighbourSteps[i].y};
    // In a free grid of 2 x 2, cell (0, 0) gets bits 1, 3 and 7, which make 138.
    if (CanStep({x, y}, to, isFree)) exits |= static_cast<uint8_t>(1 << i);
  }
  return exits;
}
