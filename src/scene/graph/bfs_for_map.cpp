/*
 * Finds routes over a grid whose cells block until opened. SetWidthAndHeight must come first, then
 * SetOpenGird, then Calc, which keeps the query in members for FindInit and FindEnd. Each search
 * reuses the cells' parent links, so FindInit clears them all.
 */
#include "scene/graph/bfs_for_map.h"

namespace Algorithm {
namespace {

constexpr uint64_t kMaxCells = 2048 * 2048;
constexpr int64_t DIRX[] = {1, 1, 1, -1, -1, -1, 0, 0};
constexpr int64_t DIRY[] = {1, 0, -1, 1, 0, -1, 1, -1};

BfsMapNode& CellOf(IBFSNode& node) { return dynamic_cast<BfsMapNode&>(node); }

}  // namespace

void BFSForMap::SetWidthAndHeight(uint32_t width, uint32_t height) {
  // Widened first: 65536 x 65536 would wrap to 0 in 32 bits and pass the check.
  const uint64_t count = uint64_t{width} * height;
  if (count > kMaxCells) throw OutOfRange("a map of {} x {} is too large", width, height);
  m_iWidth = width;
  m_iHegith = height;
  m_bData.clear();
  // Row by row, as CellAt expects: with width 3, i = 5 is cell (2, 1), and 1 * 3 + 2 is 5 again.
  for (uint32_t i = 0; i < count; ++i) m_bData.push_back(New<BfsMapNode>(i % width, i / width));
}

Ref<BfsMapNode> BFSForMap::CellAt(int64_t x, int64_t y) const {
  return x >= 0 && x < m_iWidth && y >= 0 && y < m_iHegith ? m_bData[y * m_iWidth + x] : nullptr;
}

bool BFSForMap::SetOpenGird(int _x, int _y) {
  const Ref<BfsMapNode> cell = CellAt(_x, _y);
  if (cell) cell->Open();
  return cell != nullptr;
}

bool BFSForMap::SetOpenGird(const BfsMapNode& node) { return SetOpenGird(node.x, node.y); }

void BFSForMap::ClearData() {
  for (const auto& cell : m_bData) cell->Close();
}

Ref<List<Ref<BfsMapNode>>> BFSForMap::Calc(int sourceX, int sourceY, int destX, int destY) {
  m_iSourceX = sourceX;
  m_iSourceY = sourceY;
  m_iDestX = destX;
  m_iDestY = destY;
  m_ltPath->Clear();
  // Without a route Find gives null and WayBack nothing; a source equal to the destination also
  // leaves the list empty.
  for (const auto& node : WayBack(Find(), m_bData.size())) m_ltPath->Add(Ref(&CellOf(*node)));
  return m_ltPath;
}

Ref<IBFSNode> BFSForMap::FindInit() {
  const Ref<BfsMapNode> source = CellAt(m_iSourceX, m_iSourceY);
  if (!source || !CellAt(m_iDestX, m_iDestY)) return nullptr;
  for (const auto& cell : m_bData) cell->SetParent(nullptr);
  source->SetParent(source);
  return source;
}

bool BFSForMap::FindEnd(IBFSNode& node) { return CellOf(node).x == m_iDestX && CellOf(node).y == m_iDestY; }

Ref<IBFSNode> BFSForMap::FindLoop(IBFSNode& node, int& index) {
  if (index < 0 || index >= std::ssize(DIRX)) {
    index = -1;
    return nullptr;
  }
  const BfsMapNode& cell = CellOf(node);
  const Ref<BfsMapNode> next = CellAt(cell.x + DIRX[index], cell.y + DIRY[index]);
  ++index;
  // Null for a closed or outside cell only skips it, as index has already moved on and is not
  // negative.
  return next && !next->isClose() ? next : nullptr;
}

}  // namespace Algorithm
