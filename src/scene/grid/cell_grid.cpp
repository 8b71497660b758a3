#include "scene/grid/cell_grid.h"

CellGrid::CellGrid(int width, int height, Bytes cells) : m_width(width), m_height(height), m_cells(std::move(cells)) {
  if (width < 0 || height < 0 || int64_t{width} * height > std::ssize(m_cells)) {
    throw InvalidArgument("{} bytes do not make a grid of {} x {}", m_cells.size(), width, height);
  }
}
