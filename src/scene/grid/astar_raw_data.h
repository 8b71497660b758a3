#pragma once

#include "core/core_singleton.h"
#include "scene/grid/cell_grid.h"

class AStarPathFinder;

/// The grid that every registered finder searches. Main thread only.
class AStarRawData final : public CoreSingleton<AStarRawData> {
 public:
  /// The step limit that callers pass.
  static constexpr int MAX_SEARCH_STEP = 60000;
  static constexpr uint8_t SPACE_VALUE = 0;
  static constexpr uint8_t SOLID_VALUE = 1;

  /// The finder gets the present grid at once. It is not kept alive.
  void RegisterFinder(AStarPathFinder& finder);
  void UnRegisterFinder(AStarPathFinder& finder);

  /// One byte a cell, row by row. Throws unless there are enough.
  void InitBlockData(int iw, int ih, Bytes blockData);
  /// New cells for a grid of the same size.
  void ResetOriginBlockData(Bytes blockData);
  PROPERTY const Bytes& OriginBlockData() const { return m_grid->cells(); }
  /// The grid as it is now; later changes do not touch it.
  NATIVE const Ref<const CellGrid>& grid() const { return m_grid; }

  bool IsSpaceCellUseOrigin(int x, int y) const;
  bool CanPass2Grid(int x1, int y1, int x2, int y2) const;
  bool PointInMap(float x, float y) const;
  /// Does nothing; scripts may patch it.
  void ClusterBlockData();

 private:
  friend CoreSingleton;
  AStarRawData() = default;

  std::vector<Weak<AStarPathFinder>> m_Finders;
  Ref<const CellGrid> m_grid = New<CellGrid>();
};
