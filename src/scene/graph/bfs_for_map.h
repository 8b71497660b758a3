#pragma once

#include "scene/graph/bfs_base.h"

namespace Algorithm {

/// A cell, closed at first.
class BfsMapNode final : public IBFSNode {
 public:
  BfsMapNode(int x, int y) : x(x), y(y) {}

  PROPERTY bool isClose() const { return m_isClose; }
  void Open() { m_isClose = false; }
  void Close() { m_isClose = true; }

  const int x;
  const int y;

 private:
  bool m_isClose = true;
};

/// The route of fewest steps over a small grid, for scripts. Diagonal steps may cut corners.
class BFSForMap final : public BFSBase {
 public:
  /// Makes new cells, all closed. Throws for more than 2048 x 2048 of them.
  void SetWidthAndHeight(uint32_t width, uint32_t height);
  /// False outside the grid.
  bool SetOpenGird(int _x, int _y);
  bool SetOpenGird(const BfsMapNode& node);
  /// Closes every cell.
  void ClearData() override;

  /// The cells from the destination back to the source, which is left out and need not be open; empty without a route.
  /// The next call reuses the list.
  Ref<List<Ref<BfsMapNode>>> Calc(int sourceX, int sourceY, int destX, int destY);

  Ref<IBFSNode> FindInit() override;
  bool FindEnd(IBFSNode& node) override;
  Ref<IBFSNode> FindLoop(IBFSNode& node, int& index) override;

 private:
  /// Nothing outside the grid.
  Ref<BfsMapNode> CellAt(int64_t x, int64_t y) const;

  uint32_t m_iWidth = 0;
  uint32_t m_iHegith = 0;
  std::vector<Ref<BfsMapNode>> m_bData;
  const Ref<List<Ref<BfsMapNode>>> m_ltPath = New<List<Ref<BfsMapNode>>>();
  int m_iSourceX = 0;
  int m_iSourceY = 0;
  int m_iDestX = 0;
  int m_iDestY = 0;
};

}  // namespace Algorithm
