/*
 * Keeps the grid that the registered finders share and passes each replacement on to them. New
 * cells go into a new `CellGrid` and never into the present one, so a search that still holds the
 * old grid is undisturbed. The links to finders are weak: one that has died is skipped here and
 * swept out at the next registration.
 */
#include "scene/grid/astar_raw_data.h"

#include <algorithm>

#include "scene/grid/astar_path_finder.h"

void AStarRawData::RegisterFinder(AStarPathFinder& finder) {
  std::erase_if(m_Finders, [](const auto& listed) { return !listed; });
  const Weak<AStarPathFinder> link(&finder);
  // A finder that registers again stays listed once, but still takes the present grid.
  if (std::ranges::find(m_Finders, link) == m_Finders.end()) m_Finders.push_back(link);
  finder.InitBlockData();
}

void AStarRawData::UnRegisterFinder(AStarPathFinder& finder) { std::erase(m_Finders, Weak<AStarPathFinder>(&finder)); }

void AStarRawData::InitBlockData(int iw, int ih, Bytes blockData) {
  m_grid = New<CellGrid>(iw, ih, std::move(blockData));
  // The new grid is already in place, since each finder fetches it from here. An index stays
  // usable if the list grows meanwhile; an iterator might not.
  for (size_t i = 0; i < m_Finders.size(); ++i) {
    if (const auto finder = m_Finders[i].Lock()) finder->InitBlockData();
  }
}

void AStarRawData::ResetOriginBlockData(Bytes blockData) {
  InitBlockData(m_grid->width(), m_grid->height(), std::move(blockData));
}

bool AStarRawData::IsSpaceCellUseOrigin(int x, int y) const { return m_grid->IsFree(x, y); }

bool AStarRawData::CanPass2Grid(int x1, int y1, int x2, int y2) const {
  return CanStep({x1, y1}, {x2, y2}, [this](int x, int y) { return IsSpaceCellUseOrigin(x, y); });
}

bool AStarRawData::PointInMap(float x, float y) const {
  return x >= 0.f && x < m_grid->width() && y >= 0.f && y < m_grid->height();
}

void AStarRawData::ClusterBlockData() {}
