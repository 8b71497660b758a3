/*
 * Finds paths over a grid of cells: a straight line where every step along it can be taken,
 * otherwise a best-first search whose closed cells are traced back and pulled straight. UseGrid
 * comes first, as it sizes the visited map. The searches share the open and closed lists, the
 * visited map and m_SimplePath, where the result is left for GetPathNode until the next search
 * overwrites it. Steps are tested through member functions when a move hook is set or a patch is
 * in use, and directly on the grid otherwise.
 */
#include "scene/baseline/baseline_path_finder.h"

#include <algorithm>
#include <climits>

#include "base/patches_in_use.h"
#include "scene/grid/astar_raw_data.h"

namespace {

// Whole numbers, ten to a cell, so a diagonal of 14.14 counts as 14.
constexpr int kStraightCost = 10;
constexpr int kDiagonalCost = 14;
constexpr int kMaxLineCells = 60000;
constexpr uint8_t kVisited = 1;
// The order matters: among equal costs LastLeast takes the highest position, so another order here
// can lead to another path.
constexpr Cell kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

float LengthOf(const std::vector<Vector2>& path) {
  float length = 0.f;
  for (size_t i = 1; i < path.size(); ++i) length += Vector2::Distance(path[i - 1], path[i]);
  return length;
}

/// Out of line, so that a search without the hook does not pay for its stack frame.
[[gnu::noinline]] bool Ask(const BaselinePathFinder::IsCanMove& hook, int x, int y) { return hook(x, y); }

/// The position of the least value from `first` on, and of several the last; -1 without any. A search spends most of
/// its time here, so it looks at four at once, and no branch depends on a value.
int LastLeast(const std::vector<int>& values, int first) {
  using Four = int __attribute__((vector_size(4 * sizeof(int))));
  const int count = static_cast<int>(values.size());
  // A lane that never gets a value ranks as INT_MAX at position 0, which cannot beat a real entry,
  // so lists shorter than four work too.
  Four least = Four{} + INT_MAX, where = {}, here = Four{0, 1, 2, 3} + first;
  int i = first;
  for (; i + 4 <= count; i += 4, here += 4) {
    const Four next = {values[i], values[i + 1], values[i + 2], values[i + 3]};
    where = next > least ? where : here;
    // Only a strictly greater value leaves a lane as it was; an equal one replaces it, which is
    // how the later position wins.
    least = next > least ? least : next;
  }

  // As one number, which orders by value and then by falling position.
  const auto rank = [](int value, int position) { return int64_t{value} << 32 | ~static_cast<uint32_t>(position); };
  int64_t best = std::min(std::min(rank(least[0], where[0]), rank(least[1], where[1])),
                          std::min(rank(least[2], where[2]), rank(least[3], where[3])));
  // The up to three values left over after the blocks of four.
  for (; i < count; ++i) best = std::min(best, rank(values[i], i));
  // The low half holds the inverted position, so inverting again restores it. For a value of 5 at
  // positions 2 and 7, ~7 is less than ~2, and the result is 7.
  return count > 0 ? static_cast<int>(~best) : -1;
}

/// Writes a cell of a visited map, and notes those that may no longer be 0.
void Mark(const CellGrid& grid, Bytes& visited, std::vector<int>& marked, int x, int y, uint8_t value) {
  if (!grid.Contains(x, y)) return;
  const int index = grid.IndexOf(x, y);
  // Keeps the rule that each nonzero cell is listed in marked, on which ResetBlockData relies to
  // clear the map without going over all of it.
  if (std::exchange(visited[index], value) == 0) marked.push_back(index);
}

}  // namespace

void BaselinePathFinder::UseGrid(const Ref<const CellGrid>& grid) {
  // Before the resize, because the noted indices belong to the old size and could lie outside a
  // smaller map. It also leaves the bytes that are kept at 0 for the new grid.
  ResetBlockData(false);
  m_pBlockData.resize(grid->cells().size());
  m_grid = grid;
}

// ----- Searches

bool BaselinePathFinder::SearchPathCloseEnd(const Vector2& start, Vector2 end, int iMaxStep, bool) {
  // A blocked end moves to the first free cell on the line toward the start. Further down a
  // blocked start moves likewise toward that new end.
  end = NearestFree(end, start);
  if (SeeEachOther(start, end)) return GoStraight(start, end);
  const Vector2 from = NearestFree(start, end);
  if (from == end) return GoStraight(start, end);

  // Must run before the walking search, since its own searches overwrite m_SimplePath and leave
  // marks in the visited map.
  const bool canJump = SearchJumpPath(start, end);
  ResetBlockData(false);
  const bool canWalk = InnerSearchPath(from, end, iMaxStep);
  // A jump wins if there is no way to walk or if its length is strictly less. That length counts
  // the legs before and after the leap, not the leap: legs of 3 and 4 make 7 and beat a walk of 9.
  if (canJump && (!canWalk || LengthOf(m_SimplePath) > m_JumpMinDistance)) m_SimplePath = m_JumpPaths;
  if (canWalk && from != start) m_SimplePath.insert(m_SimplePath.begin(), start);
  return canWalk || canJump;
}

bool BaselinePathFinder::SearchPath(const Vector2& start, Vector2 end, int iMaxStep, int& iSearchPathCount) {
  // Two for a straight line. After a search it is the number of cells before straightening, and 0
  // if nothing was found.
  iSearchPathCount = 2;
  if (SeeEachOther(start, end)) return GoStraight(start, end);
  ResetBlockData(false);
  const bool found = InnerSearchPath(start, NearestFree(end, start), iMaxStep);
  // Has to be read before the lists are cleared. m_SimplePath is not cleared, as it is the result.
  iSearchPathCount = static_cast<int>(m_pPath.size());
  m_pOpen.clear();
  m_openCosts.clear();
  m_pClose.clear();
  m_pPath.clear();
  m_CleanPath.clear();
  return found;
}

bool BaselinePathFinder::SearchJumpPath(const Vector2& start, const Vector2& end) {
  if (!m_GetCanJumpPoint) return false;
  m_JumpMinDistance = 0.f;
  m_JumpPaths.clear();
  m_jumpPoints->Clear();
  if (!m_GetCanJumpPoint(start, end, m_jumpPoints)) return false;

  bool found = false;
  // The hook fills in pairs, take-off and then landing; a last point without a partner is ignored.
  for (int i = 0; i + 1 < m_jumpPoints->Count(); i += 2) {
    const Vector2 takeOff = m_jumpPoints->At(i), landing = m_jumpPoints->At(i + 1);
    // The landing side goes first and only its length is used. The leg from the start to the
    // take-off is then what m_SimplePath holds when it is copied to m_JumpPaths.
    if (!Connect(end, landing)) continue;
    const float afterLanding = LengthOf(m_SimplePath);
    if (!Connect(start, takeOff)) continue;
    const float length = afterLanding + LengthOf(m_SimplePath);
    // At 0 the comparison is skipped, so the first pair that can be reached is taken. After that a
    // pair of equal length loses to the earlier one.
    if (m_JumpMinDistance != 0.f && m_JumpMinDistance <= length) continue;
    m_JumpMinDistance = length;
    m_JumpPaths = m_SimplePath;
    found = true;
  }
  return found;
}

// Resets the visited map itself, so it can be called several times in a row; each call replaces
// m_SimplePath.
bool BaselinePathFinder::Connect(const Vector2& from, const Vector2& to) {
  if (SeeEachOther(from, to)) return GoStraight(from, to);
  ResetBlockData(false);
  return InnerSearchPath(from, to, AStarRawData::MAX_SEARCH_STEP);
}

bool BaselinePathFinder::GoStraight(const Vector2& from, const Vector2& to) {
  m_SimplePath = {from, to};
  return true;
}

int BaselinePathFinder::GetPathNodeCount() const { return static_cast<int>(m_SimplePath.size()); }

Vector2 BaselinePathFinder::GetPathNode(int index) const {
  CheckIndex(index, std::ssize(m_SimplePath));
  return m_SimplePath[index];
}

// ----- The best-first search

bool BaselinePathFinder::InnerSearchPath(const Vector2& start, const Vector2& end, int iMaxStep) {
  // Expects a visited map without marks from an earlier search, so callers reset it first. On
  // failure m_SimplePath stays empty.
  const Cell first = Cell::Of(start), goal = Cell::Of(end);
  const int estimate = CalcH(start, end);
  m_pPath.clear();
  m_SimplePath.clear();
  m_pClose.clear();
  m_pOpen = {{.f = estimate, .heuristic = estimate, .x = first.x, .y = first.y}};
  // Holds the f of each open node at the same position as in m_pOpen, so that the scan for the
  // least runs over plain integers. Every push and removal must be made to both.
  m_openCosts = {estimate};

  while (!m_pOpen.empty()) {
    const BaselinePathNode node = CloseBest();
    if (Cell{node.x, node.y} == goal) {
      TraceBack();
      SimplePath();
      return true;
    }
    // Comes after the test for the goal, so a goal closed as the very last allowed node still
    // counts as found.
    if (std::ssize(m_pClose) >= iMaxStep) break;
    // False means that the open list is full, which ends the search without a path. Both variants
    // have to open the same cells in the same order, or a hook or patch would change paths it has
    // nothing to do with.
    if (!(TakesPatchableSteps() ? OpenNeighbours(node, end, iMaxStep) : OpenNeighboursOnGrid(node, end, iMaxStep))) {
      break;
    }
  }
  return false;
}

int BaselinePathFinder::SearchBest() const {
  // Only the newest MaxSearchNum entries are looked at, and at least one: with 500 open and a
  // limit of 200 the scan starts at 300. A cheaper node further back is passed over until the list
  // shrinks.
  return LastLeast(m_openCosts, std::max(0, static_cast<int>(m_openCosts.size()) - std::max(MaxSearchNum, 1)));
}

BaselinePathNode BaselinePathFinder::CloseBest() {
  const int best = SearchBest();
  CheckIndex(best, std::ssize(m_pOpen));
  m_pClose.push_back(m_pOpen[best]);
  const BaselinePathNode node = m_pOpen[best];
  // Fills the gap with the last entry instead of shifting the rest. This changes the order of the
  // list, and m_openCosts must go through the same move.
  m_pOpen[best] = m_pOpen.back();
  m_pOpen.pop_back();
  m_openCosts[best] = m_openCosts.back();
  m_openCosts.pop_back();
  if (TakesPatchableSteps()) {
    SetBlockDataFromKey(node.x, node.y, kVisited);
  } else {
    Mark(*m_grid, m_pBlockData, m_marked, node.x, node.y, kVisited);
  }
  return node;
}

bool BaselinePathFinder::OpenNeighbours(const BaselinePathNode& node, const Vector2& end, int limit) {
  const Vector2 here = Cell{node.x, node.y}.point();
  for (const Cell& offset : kNeighbours) {
    const Cell next{node.x + offset.x, node.y + offset.y};
    if (!IsSpaceCell(next.x, next.y) || !CanPass2Grid(node.x, node.y, next.x, next.y)) continue;
    // Tested only once there is a cell to add, so a full list does not stop a node that has no
    // neighbours to open.
    if (std::ssize(m_pOpen) >= limit) return false;
    const int estimate = CalcH(next.point(), end);
    const int gone = node.gone + CalcG(here, next.point());
    m_pOpen.push_back({gone + estimate, estimate, gone, next.x, next.y, node.x, node.y});
    m_openCosts.push_back(gone + estimate);
    // Marked on opening, not on closing, so a cell enters the open list once. The first way to
    // reach it stays, even if a cheaper one turns up later.
    SetBlockDataFromKey(next.x, next.y, kVisited);
  }
  return true;
}

/// The same without the hook, with nothing looked up twice: a search spends its time here.
bool BaselinePathFinder::OpenNeighboursOnGrid(const BaselinePathNode& node, const Vector2& end, int limit) {
  const CellGrid& grid = *m_grid;
  const Cell goal = Cell::Of(end);
  const auto isFree = [&grid](int x, int y) { return grid.IsFree(x, y); };
  for (const Cell& offset : kNeighbours) {
    const Cell next{node.x + offset.x, node.y + offset.y};
    if (!grid.Contains(next.x, next.y)) continue;
    const int index = grid.IndexOf(next.x, next.y);
    if (m_pBlockData[index] != 0 || !CanStep({node.x, node.y}, next, isFree)) continue;
    if (std::ssize(m_pOpen) >= limit) return false;
    // The same sums as CalcH and CalcG, written out; a change to either has to be made here too.
    const int estimate = kStraightCost * (std::abs(goal.x - next.x) + std::abs(goal.y - next.y));
    const int gone = node.gone + (offset.x == 0 || offset.y == 0 ? kStraightCost : kDiagonalCost);
    m_pOpen.push_back({gone + estimate, estimate, gone, next.x, next.y, node.x, node.y});
    m_openCosts.push_back(gone + estimate);
    m_pBlockData[index] = kVisited;
    // The byte was 0 a few lines above, so the index is noted without a further test, as Mark
    // would do.
    m_marked.push_back(index);
  }
  return true;
}

/// The goal was closed last, and every parent before its child.
void BaselinePathFinder::TraceBack() {
  Cell sought;
  for (auto node = m_pClose.rbegin(); node != m_pClose.rend(); ++node) {
    const Cell cell{node->x, node->y};
    // One backward pass is enough. With A, then B and C from A, then the goal D from B closed in
    // this order, it takes D, skips C, and takes B and A.
    if (node != m_pClose.rbegin() && cell != sought) continue;
    m_pPath.push_back(cell.point());
    sought = {node->px, node->py};
  }
  std::ranges::reverse(m_pPath);
}

void BaselinePathFinder::SimplePath() {
  // The steps below read the first two points without asking, so shorter paths must leave here.
  if (m_pPath.size() <= 2 || !m_NeedSimplePath) {
    m_SimplePath = m_pPath;
    return;
  }
  FindTurningPoints();
  PullStraight();
}

void BaselinePathFinder::FindTurningPoints() {
  m_CleanPath = {m_pPath.at(0), m_pPath.at(1)};
  for (size_t i = 2; i < m_pPath.size(); ++i) {
    // The same step twice means that the middle point is no turn: (0,0), (1,0), (2,0), (3,1)
    // becomes (0,0), (2,0), (3,1).
    if (m_pPath[i] - m_pPath[i - 1] == m_pPath[i - 1] - m_pPath[i - 2]) m_CleanPath.pop_back();
    m_CleanPath.push_back(m_pPath[i]);
  }
}

void BaselinePathFinder::PullStraight() {
  // The anchor is the last point kept, and reached is the latest turn that can be got to from it
  // in a straight line.
  Vector2 anchor = m_CleanPath.at(0), reached = m_CleanPath.at(1);
  m_SimplePath = {anchor};
  for (size_t i = 2; i < m_CleanPath.size(); ++i) {
    const Vector2 turn = m_CleanPath[i];
    if (!SeeEachOther(anchor, turn)) {
      // The new anchor needs no test against this turn, because the search itself walked the
      // straight run between the two.
      anchor = reached;
      m_SimplePath.push_back(anchor);
    }
    reached = turn;
  }
  m_SimplePath.push_back(reached);
}

// ----- Lines

bool BaselinePathFinder::IsStraightPath(int x1, int y1, int x2, int y2) const {
  if (m_IsStraightPath) return m_IsStraightPath(x1, y1, x2, y2);
  // Wide enough that the difference of two distant int coordinates cannot overflow.
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
  // Avoids a division by zero below; it also means that a cell sees itself even when it is
  // blocked.
  if (steps == 0) return true;

  // Single precision, in this order of operations, decides which cells a line touches.
  const Vector2 origin = Cell{x1, y1}.point() + Vector2(0.5f, 0.5f);
  const Vector2 step = Vector2(static_cast<float>(dx), static_cast<float>(dy)) / static_cast<float>(steps);
  const auto walk = [&](auto canPass) {
    Cell previous{x1, y1};
    for (int64_t i = 0; i < steps; ++i) {
      const Cell sample = Cell::Of(origin + step * static_cast<float>(i));
      if (!canPass(previous, sample)) return false;
      previous = sample;
    }
    // The end is tested as a cell and not sampled, so rounding cannot miss it. From (0,0) to (4,2)
    // the step is (1, 0.5): four samples, the first in the starting cell, and then the end.
    return canPass(previous, Cell{x2, y2});
  };
  if (TakesPatchableSteps()) return walk([this](Cell a, Cell b) { return CanPass2Grid(a.x, a.y, b.x, b.y); });
  const CellGrid& grid = *m_grid;
  return walk([&grid](Cell a, Cell b) { return CanStep(a, b, [&grid](int x, int y) { return grid.IsFree(x, y); }); });
}

bool BaselinePathFinder::SeeEachOther(const Vector2& from, const Vector2& to) const {
  const Cell a = Cell::Of(from), b = Cell::Of(to);
  return IsStraightPath(a.x, a.y, b.x, b.y);
}

int BaselinePathFinder::LineFromPoints(int x1, int y1, int x2, int y2) {
  const int64_t width = std::abs(int64_t{x2} - x1), height = std::abs(int64_t{y2} - y1);
  const int64_t major = std::max(width, height), minor = std::min(width, height);
  const Cell diagonal{x2 < x1 ? -1 : 1, y2 < y1 ? -1 : 1};
  const Cell straight = width < height ? Cell{0, diagonal.y} : Cell{diagonal.x, 0};

  Cell cell{x1, y1};
  m_LinePath = {cell};
  // Bresenham's line in whole numbers. From (0,0) to (4,2) the error goes 0, -4, 0, -4, which
  // gives (1,1), (2,1), (3,2), (4,2) after the first cell.
  int64_t error = 2 * minor - major;
  // The first cell is already in the list, so one step less than the limit keeps the list within
  // it.
  for (int64_t left = std::min<int64_t>(major, kMaxLineCells - 1); left > 0; --left) {
    const Cell step = error >= 0 ? diagonal : straight;
    error += 2 * (error >= 0 ? minor - major : minor);
    cell = {cell.x + step.x, cell.y + step.y};
    m_LinePath.push_back(cell);
  }
  return static_cast<int>(m_LinePath.size());
}

Vector2 BaselinePathFinder::GetLinePathKey(int index) const {
  CheckIndex(index, std::ssize(m_LinePath));
  return m_LinePath[index].point();
}

// The first free cell from the first point toward the second. If the line has none, the second
// point comes back although it is blocked, so callers cannot rely on a free result.
Vector2 BaselinePathFinder::SearchCloseSpace(int x1, int y1, int x2, int y2) {
  const int count = LineFromPoints(x1, y1, x2, y2);
  for (int i = 0; i < count; ++i) {
    const Cell cell = Cell::Of(GetLinePathKey(i));
    if (IsSpaceCellUseOrigin(cell.x, cell.y)) return cell.point();
  }
  return Cell{x2, y2}.point();
}

Vector2 BaselinePathFinder::NearestFree(const Vector2& cell, const Vector2& toward) {
  const Cell a = Cell::Of(cell), b = Cell::Of(toward);
  return IsSpaceCellUseOrigin(a.x, a.y) ? cell : SearchCloseSpace(a.x, a.y, b.x, b.y);
}

// Sets pos to the last free cell before the first blocked one: blocked at index 3 gives the cell
// at index 2. Blocked at index 0 or 1 it returns false with pos on the blocked cell, and a free
// line gives its last cell.
bool BaselinePathFinder::FindStraightPathAviliabaleCell(int x1, int y1, int x2, int y2, Vector2& pos) {
  const int count = LineFromPoints(x1, y1, x2, y2);
  for (int i = 0; i < count; ++i) {
    pos = GetLinePathKey(i);
    const Cell cell = Cell::Of(pos);
    if (IsSpaceCellUseOrigin(cell.x, cell.y)) continue;
    if (i < 2) return false;
    pos = GetLinePathKey(i - 1);
    break;
  }
  return true;
}

// ----- Cells

bool BaselinePathFinder::TakesPatchableSteps() const { return IsCanMoveInterface || AnyPatchInUse(); }

bool BaselinePathFinder::IsSpaceCellUseOrigin(int x, int y) const {
  // The hook replaces the grid's answer altogether and may be asked about cells outside the grid.
  if (IsCanMoveInterface) [[unlikely]]
    return Ask(IsCanMoveInterface, x, y);
  return m_grid->IsFree(x, y);
}

bool BaselinePathFinder::IsSpaceCell(int x, int y) const {
  const CellGrid& grid = *m_grid;
  // Contains must come first, as it guards the index into the visited map.
  return grid.Contains(x, y) && m_pBlockData[grid.IndexOf(x, y)] == 0 && IsSpaceCellUseOrigin(x, y);
}

bool BaselinePathFinder::CanPass2Grid(int x1, int y1, int x2, int y2) const {
  return CanStep({x1, y1}, {x2, y2}, [this](int x, int y) { return IsSpaceCellUseOrigin(x, y); });
}

int BaselinePathFinder::CalcH(const Vector2& from, const Vector2& to) {
  const Cell a = Cell::Of(from), b = Cell::Of(to);
  // A diagonal counts as two straight steps: (0,0) to (3,3) gives 60, though three diagonal steps
  // cost 42. The search therefore pulls toward the goal and does not promise the cheapest path.
  return kStraightCost * (std::abs(b.x - a.x) + std::abs(b.y - a.y));
}

int BaselinePathFinder::CalcG(const Vector2& from, const Vector2& to) {
  return from.x == to.x || from.y == to.y ? kStraightCost : kDiagonalCost;
}

// The square of the distance: (0,0) and (3,4) give 25, not 5.
float BaselinePathFinder::GetVectorDistance(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude(); }

void BaselinePathFinder::PathNodeCopy(BaselinePathNode& dest, const BaselinePathNode& src) { dest = src; }

void BaselinePathFinder::SwapInt(int& a, int& b) { std::swap(a, b); }

// ----- The visited map

void BaselinePathFinder::ResetBlockData(bool refresh) {
  if (refresh) std::ranges::fill(m_pBlockData, 0);
  // Clears just what was noted, so a short search on a large grid is cheap to undo.
  for (const int index : m_marked) m_pBlockData[index] = 0;
  m_marked.clear();
}

void BaselinePathFinder::SetBlockDataFromKey(int x, int y, uint8_t value) {
  Mark(*m_grid, m_pBlockData, m_marked, x, y, value);
}

void BaselinePathFinder::SetBlockData(float x, float y, uint8_t value) {
  SetBlockDataFromKey(Cell::Coordinate(x), Cell::Coordinate(y), value);
}

uint8_t BaselinePathFinder::GetBlockData(int x, int y) const {
  // Outside the grid it reads 0, the same as a cell not visited.
  return m_grid->Contains(x, y) ? m_pBlockData[m_grid->IndexOf(x, y)] : 0;
}

int BaselinePathFinder::GetBlockDataIndex(int x, int y) const {
  return m_grid->Contains(x, y) ? m_grid->IndexOf(x, y) : -1;
}
