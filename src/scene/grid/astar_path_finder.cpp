#include "scene/grid/astar_path_finder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <optional>

#include "base/patches_in_use.h"
#include "scene/grid/astar_raw_data.h"

namespace {

constexpr int kStraightCost = 10;
constexpr int kDiagonalCost = 14;
constexpr int kMaxLineCells = 60000;
/// How far a start inside what blocks it looks round for the nearest free cell, in cells: a tree's crown, or a house's
/// walls. Beyond that it takes the first free cell on the line toward the end.
constexpr int kWayOutCells = 8;
constexpr uint8_t kVisited = 1;
/// The first four steps of `kNeighbourSteps` are straight, the others diagonal.
constexpr int kStraightSteps = 4;
/// Which step of `kNeighbourSteps` leads to a neighbour, by the row's and then the column's difference plus one.
constexpr auto kStepTowards = [] {
  std::array<std::array<int, 3>, 3> steps{};
  for (int i = 0; i < std::ssize(kNeighbourSteps); ++i) steps[kNeighbourSteps[i].y + 1][kNeighbourSteps[i].x + 1] = i;
  return steps;
}();

float LengthOf(const std::vector<Vector2>& path) {
  float length = 0.f;
  for (size_t i = 1; i < path.size(); ++i) length += Vector2::Distance(path[i - 1], path[i]);
  return length;
}

/// Out of line, so that a search without the hook does not pay for its stack frame.
[[gnu::noinline]] bool Ask(const AStarPathFinder::IsCanMove& hook, int x, int y) { return hook(x, y); }

/// The position of the least of the values from `first` on, and of several the last; -1 without any. It finds the least
/// four at a time, and then looks for it from the newest end. For a short list this is quicker than the lanes below,
/// which made a short search take about 1.3 times as long.
int LastLeastOfFew(const std::vector<int>& values, int first) {
  using Four = int __attribute__((vector_size(4 * sizeof(int))));
  const int count = static_cast<int>(values.size());
  if (count == first) return -1;
  Four least = Four{} + INT_MAX;
  int i = first;
  for (; i + 4 <= count; i += 4) {
    Four four;
    std::memcpy(&four, values.data() + i, sizeof(four));
    least = four < least ? four : least;
  }
  int value = std::min(std::min(least[0], least[1]), std::min(least[2], least[3]));
  for (; i < count; ++i) value = std::min(value, values[i]);
  int at = count - 1;
  while (values[at] != value) --at;
  return at;
}

constexpr int kLanes = 8;
using Lanes = int __attribute__((vector_size(kLanes * sizeof(int))));

/// Each lane keeps the less of itself and the lane that `kOrder` pairs it with, or the greater. Taken by reference, so
/// that no vector crosses a call: the clone for eight lanes and the one for four would pass it differently.
template <bool kGreater, int... kOrder>
[[gnu::always_inline]] inline void KeepOfPairs(Lanes& lanes) {
  const Lanes other = __builtin_shufflevector(lanes, lanes, kOrder...);
  lanes = (kGreater ? other > lanes : other < lanes) ? other : lanes;
}

/// Every lane ends with the least of them all, or the greatest, by halving: halves, then quarters, then neighbours.
template <bool kGreater>
[[gnu::always_inline]] inline void KeepOfAll(Lanes& lanes) {
  KeepOfPairs<kGreater, 4, 5, 6, 7, 0, 1, 2, 3>(lanes);
  KeepOfPairs<kGreater, 2, 3, 0, 1, 6, 7, 4, 5>(lanes);
  KeepOfPairs<kGreater, 1, 0, 3, 2, 5, 4, 7, 6>(lanes);
}

/// The position of the least of the last `window` values, and of several the last; -1 without any. A search spends
/// much of its time here, so it keeps, eight lanes at a time, each lane's least value and its newest place, with no
/// branch that depends on a value, and then picks among the lanes. The last eight values are read where they lie, over
/// those before them if need be: a value read twice has the same place both times.
int LastLeast(const std::vector<int>& values, int window) {
  const int count = static_cast<int>(values.size());
  const int first = std::max(0, count - std::max(window, 1));
  if (count - first < 2 * kLanes) return LastLeastOfFew(values, first);

  Lanes least, where = Lanes{0, 1, 2, 3, 4, 5, 6, 7} + first;
  std::memcpy(&least, values.data() + first, sizeof(least));
  // A lane's places only grow, so the later of two equal values is the one taken. The last eight may overlap those
  // before them.
  for (int from = first + kLanes, end = count - kLanes;; from += kLanes) {
    const int at = std::min(from, end);
    Lanes lanes;
    std::memcpy(&lanes, values.data() + at, sizeof(lanes));
    const Lanes kept = lanes > least;
    least = kept ? least : lanes;
    where = kept ? where : Lanes{0, 1, 2, 3, 4, 5, 6, 7} + at;
    if (at == end) break;
  }

  // The least of the lanes, and then the latest place that holds it, each by halving, as the choice lies on the path
  // from one step of the search to the next.
  Lanes value = least;
  KeepOfAll<false>(value);
  Lanes latest = least == value ? where : -1;
  KeepOfAll<true>(latest);
  return latest[0];
}

using CellStates = std::vector<AStarPathFinder::CellState>;

/// The neighbours of a cell that one may step to and that were not visited, as bits in the order of `kNeighbourSteps`.
/// `exits` are the cell's own; `cells` hold the visited map beside the grid's exits.
unsigned UnvisitedExits(const CellGrid& grid, const CellStates& cells, Cell at, unsigned exits) {
  if (!grid.Contains(at.x, at.y)) [[unlikely]] {
    unsigned unvisited = 0;
    for (unsigned left = exits; left != 0; left &= left - 1) {
      const int i = std::countr_zero(left);
      const int index = grid.IndexOf(at.x + kNeighbourSteps[i].x, at.y + kNeighbourSteps[i].y);
      if (cells[index].visited == 0) unvisited |= 1u << i;
    }
    return unvisited;
  }

  // Whether a neighbour was visited is hard to guess, so this reads all eight without a branch. Away from the edge all
  // of them lie in the grid, and the exits choose among them afterwards.
  const int here = grid.IndexOf(at.x, at.y);
  const auto within = [](int value, int size) {
    return static_cast<unsigned>(value - 1) < static_cast<unsigned>(std::max(size - 2, 0));
  };
  if (within(at.x, grid.width()) && within(at.y, grid.height())) [[likely]] {
    unsigned unvisited = 0;
#pragma GCC unroll 8
    for (int i = 0; i < std::ssize(kNeighbourSteps); ++i) {
      const int index = here + grid.IndexOf(kNeighbourSteps[i].x, kNeighbourSteps[i].y);
      unvisited |= static_cast<unsigned>(cells[index].visited == 0) << i;
    }
    return unvisited & exits;
  }

  // At the edge, in place of a neighbour that is no exit, and may lie outside the grid, it reads the cell itself.
  unsigned unvisited = 0;
#pragma GCC unroll 8
  for (int i = 0; i < std::ssize(kNeighbourSteps); ++i) {
    const unsigned isExit = exits >> i & 1;
    const int step = grid.IndexOf(kNeighbourSteps[i].x, kNeighbourSteps[i].y);
    const int index = here + (step & -static_cast<int>(isExit));
    unvisited |= (isExit & static_cast<unsigned>(cells[index].visited == 0)) << i;
  }
  return unvisited;
}

/// Writes a cell of a visited map, and notes those that may no longer be 0.
void Mark(const CellGrid& grid, CellStates& cells, std::vector<int>& marked, int x, int y, uint8_t value) {
  if (!grid.Contains(x, y)) return;
  const int index = grid.IndexOf(x, y);
  if (std::exchange(cells[index].visited, value) == 0) marked.push_back(index);
}

}  // namespace

void AStarPathFinder::Init() { AStarRawData::Instance().RegisterFinder(*this); }

void AStarPathFinder::InitBlockData() { UseGrid(AStarRawData::Instance().grid()); }

void AStarPathFinder::UseGrid(const Ref<const CellGrid>& grid) {
  m_marked.clear();
  const Bytes& exits = grid->exits();
  m_pBlockData.resize(exits.size());
  for (size_t i = 0; i < exits.size(); ++i) m_pBlockData[i] = {.exits = exits[i], .visited = 0};
  m_grid = grid;
}

// ----- Searches

bool AStarPathFinder::SearchPathCloseEnd(const Vector2& start, Vector2 end, int iMaxStep, bool) {
  end = FirstFreeToward(end, start);
  if (Cell::Of(start) == Cell::Of(end)) return GoStraight(start, end);
  // A start inside what blocks a walker leaves it first, by the nearest free cell: a line or a search from the start
  // itself would take it on through whatever lies further in, such as the trunk under a crown.
  const Vector2 from = NearestFree(start, end);
  if (from == end) return GoStraight(start, end);

  bool found = false;
  if (SeeEachOther(from, end)) {
    found = GoStraight(from, end);
  } else {
    const bool canJump = SearchJumpPath(from, end);
    ResetBlockData(false);
    const bool canWalk = InnerSearchPath(from, end, iMaxStep);
    if (canJump && (!canWalk || LengthOf(m_SimplePath) > m_JumpMinDistance)) m_SimplePath = m_JumpPaths;
    found = canWalk || canJump;
  }
  if (found && from != start) m_SimplePath.insert(m_SimplePath.begin(), start);
  return found;
}

bool AStarPathFinder::SearchPath(const Vector2& start, Vector2 end, int iMaxStep, int& iSearchPathCount) {
  iSearchPathCount = 2;
  if (SeeEachOther(start, end)) return GoStraight(start, end);
  ResetBlockData(false);
  const bool found = InnerSearchPath(start, FirstFreeToward(end, start), iMaxStep);
  iSearchPathCount = static_cast<int>(m_pPath.size());
  m_pOpen.clear();
  m_openCosts.clear();
  m_pClose.clear();
  m_pPath.clear();
  m_CleanPath.clear();
  return found;
}

bool AStarPathFinder::SearchJumpPath(const Vector2& start, const Vector2& end) {
  if (!m_GetCanJumpPoint) return false;
  m_JumpMinDistance = 0.f;
  m_JumpPaths.clear();
  m_jumpPoints->Clear();
  if (!m_GetCanJumpPoint(start, end, m_jumpPoints)) return false;

  bool found = false;
  for (int i = 0; i + 1 < m_jumpPoints->Count(); i += 2) {
    const Vector2 takeOff = m_jumpPoints->At(i), landing = m_jumpPoints->At(i + 1);
    if (!Connect(end, landing)) continue;
    const float afterLanding = LengthOf(m_SimplePath);
    if (!Connect(start, takeOff)) continue;
    const float length = afterLanding + LengthOf(m_SimplePath);
    if (m_JumpMinDistance != 0.f && m_JumpMinDistance <= length) continue;
    m_JumpMinDistance = length;
    m_JumpPaths = m_SimplePath;
    found = true;
  }
  return found;
}

bool AStarPathFinder::Connect(const Vector2& from, const Vector2& to) {
  if (SeeEachOther(from, to)) return GoStraight(from, to);
  ResetBlockData(false);
  return InnerSearchPath(from, to, AStarRawData::MAX_SEARCH_STEP);
}

bool AStarPathFinder::GoStraight(const Vector2& from, const Vector2& to) {
  m_SimplePath = {from, to};
  return true;
}

int AStarPathFinder::GetPathNodeCount() const { return static_cast<int>(m_SimplePath.size()); }

Vector2 AStarPathFinder::GetPathNode(int index) const {
  CheckIndex(index, std::ssize(m_SimplePath));
  return m_SimplePath[index];
}

// ----- The best-first search

bool AStarPathFinder::InnerSearchPath(const Vector2& start, const Vector2& end, int iMaxStep) {
  m_pPath.clear();
  m_SimplePath.clear();
  m_pClose.clear();
  m_pOpen.clear();
  m_openCosts.clear();
  Open({.cell = Cell::Of(start), .parent = {}, .gone = 0}, CalcH(start, end));

  // Only a hook or a patch can run a script during the search, so without them none can turn up before its end.
  if (!(TakesPatchableSteps() ? SearchStepByStep(end, iMaxStep) : SearchOnGrid(Cell::Of(end), iMaxStep))) return false;
  TraceBack();
  SimplePath();
  return true;
}

int AStarPathFinder::SearchBest() const { return LastLeast(m_openCosts, MaxSearchNum); }

bool AStarPathFinder::SearchStepByStep(const Vector2& end, int limit) {
  const Cell goal = Cell::Of(end);
  while (!m_pOpen.empty()) {
    const int best = SearchBest();
    CheckIndex(best, std::ssize(m_pOpen));
    const OpenEntry node = CloseAt(best);
    SetBlockDataFromKey(node.cell.x, node.cell.y, kVisited);
    if (node.cell == goal) return true;
    if (std::ssize(m_pClose) >= limit) return false;
    for (const Cell& step : kNeighbourSteps) {
      const Cell next{node.cell.x + step.x, node.cell.y + step.y};
      if (!IsSpaceCell(next.x, next.y) || !CanPass2Grid(node.cell.x, node.cell.y, next.x, next.y)) continue;
      if (std::ssize(m_openCosts) >= limit) return false;
      const int gone = node.gone + CalcG(node.cell.point(), next.point());
      Open({next, node.cell, gone}, gone + CalcH(next.point(), end));
      SetBlockDataFromKey(next.x, next.y, kVisited);
    }
  }
  return false;
}

/// The same steps, with the grid's table of exits in place of the cell tests, and all in one function: most of the
/// time of a search goes here. Where the processor has eight lanes of integers, a clone of it takes them at once in the
/// scan of the open costs, chosen when the program loads. The thread sanitizer's run time is not up yet when the loader
/// chooses, and its checks in the chooser would crash, so its builds take the default alone; so do Clang's, which
/// want the clones named where the function is first declared.
#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && !defined(__clang__)
[[gnu::target_clones("avx2", "default")]]
#endif
[[gnu::flatten]] bool
AStarPathFinder::SearchOnGrid(Cell goal, int limit) {
  const CellGrid& grid = *m_grid;
  // Every other cell is marked as it is opened, so none needs it again as it is closed.
  OpenEntry& start = m_pOpen.front();
  start.exits = grid.ExitsOf(start.cell.x, start.cell.y);
  Mark(grid, m_pBlockData, m_marked, start.cell.x, start.cell.y, kVisited);
  while (!m_pOpen.empty()) {
    const OpenEntry node = CloseAt(LastLeast(m_openCosts, MaxSearchNum));
    if (node.cell == goal) return true;
    if (std::ssize(m_pClose) >= limit) return false;
    for (unsigned left = UnvisitedExits(grid, m_pBlockData, node.cell, node.exits); left != 0; left &= left - 1) {
      if (std::ssize(m_openCosts) >= limit) return false;
      const int i = std::countr_zero(left);
      const Cell next{node.cell.x + kNeighbourSteps[i].x, node.cell.y + kNeighbourSteps[i].y};
      const int gone = node.gone + (i < kStraightSteps ? kStraightCost : kDiagonalCost);
      // The visited mark that was just read lies beside the exits.
      const int index = grid.IndexOf(next.x, next.y);
      CellState& cell = m_pBlockData[index];
      cell.visited = kVisited;
      m_marked.push_back(index);
      Open({next, node.cell, gone, cell.exits},
           gone + kStraightCost * (std::abs(goal.x - next.x) + std::abs(goal.y - next.y)));
    }
  }
  return false;
}

/// The goal was closed last, and every parent before its child.
void AStarPathFinder::TraceBack() {
  Cell sought;
  for (auto node = m_pClose.rbegin(); node != m_pClose.rend(); ++node) {
    if (node != m_pClose.rbegin() && node->cell != sought) continue;
    m_pPath.push_back(node->cell.point());
    sought = node->parent;
  }
  std::ranges::reverse(m_pPath);
}

void AStarPathFinder::SimplePath() {
  if (m_pPath.size() <= 2 || !m_NeedSimplePath) {
    m_SimplePath = m_pPath;
    return;
  }
  FindTurningPoints();
  PullStraight();
}

void AStarPathFinder::FindTurningPoints() {
  m_CleanPath = {m_pPath.at(0), m_pPath.at(1)};
  for (size_t i = 2; i < m_pPath.size(); ++i) {
    if (m_pPath[i] - m_pPath[i - 1] == m_pPath[i - 1] - m_pPath[i - 2]) m_CleanPath.pop_back();
    m_CleanPath.push_back(m_pPath[i]);
  }
}

void AStarPathFinder::PullStraight() {
  Vector2 anchor = m_CleanPath.at(0), reached = m_CleanPath.at(1);
  m_SimplePath = {anchor};
  for (size_t i = 2; i < m_CleanPath.size(); ++i) {
    const Vector2 turn = m_CleanPath[i];
    if (!SeeEachOther(anchor, turn)) {
      anchor = reached;
      m_SimplePath.push_back(anchor);
    }
    reached = turn;
  }
  m_SimplePath.push_back(reached);
}

// ----- Lines

bool AStarPathFinder::IsStraightPath(int x1, int y1, int x2, int y2) const {
  if (m_IsStraightPath) return m_IsStraightPath(x1, y1, x2, y2);
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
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
    return canPass(previous, Cell{x2, y2});
  };
  if (TakesPatchableSteps()) return walk([this](Cell a, Cell b) { return CanPass2Grid(a.x, a.y, b.x, b.y); });
  // A step to a neighbour from within the grid is a bit of the cell's exits.
  const CellGrid& grid = *m_grid;
  return walk([this, &grid](Cell a, Cell b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    if (grid.Contains(a.x, a.y) && std::abs(dx) <= 1 && std::abs(dy) <= 1) [[likely]] {
      return a == b || (m_pBlockData[grid.IndexOf(a.x, a.y)].exits >> kStepTowards[dy + 1][dx + 1] & 1) != 0;
    }
    return CanStep(a, b, [&grid](int x, int y) { return grid.IsFree(x, y); });
  });
}

bool AStarPathFinder::SeeEachOther(const Vector2& from, const Vector2& to) const {
  const Cell a = Cell::Of(from), b = Cell::Of(to);
  return IsStraightPath(a.x, a.y, b.x, b.y);
}

int AStarPathFinder::LineFromPoints(int x1, int y1, int x2, int y2) {
  const int64_t width = std::abs(int64_t{x2} - x1), height = std::abs(int64_t{y2} - y1);
  const int64_t major = std::max(width, height), minor = std::min(width, height);
  const Cell diagonal{x2 < x1 ? -1 : 1, y2 < y1 ? -1 : 1};
  const Cell straight = width < height ? Cell{0, diagonal.y} : Cell{diagonal.x, 0};

  Cell cell{x1, y1};
  m_LinePath = {cell};
  int64_t error = 2 * minor - major;
  for (int64_t left = std::min<int64_t>(major, kMaxLineCells - 1); left > 0; --left) {
    const Cell step = error >= 0 ? diagonal : straight;
    error += 2 * (error >= 0 ? minor - major : minor);
    cell = {cell.x + step.x, cell.y + step.y};
    m_LinePath.push_back(cell);
  }
  return static_cast<int>(m_LinePath.size());
}

Vector2 AStarPathFinder::GetLinePathKey(int index) const {
  CheckIndex(index, std::ssize(m_LinePath));
  return m_LinePath[index].point();
}

Vector2 AStarPathFinder::SearchCloseSpace(int x1, int y1, int x2, int y2) {
  const int count = LineFromPoints(x1, y1, x2, y2);
  for (int i = 0; i < count; ++i) {
    const Cell cell = Cell::Of(GetLinePathKey(i));
    if (IsSpaceCellUseOrigin(cell.x, cell.y)) return cell.point();
  }
  return Cell{x2, y2}.point();
}

Vector2 AStarPathFinder::FirstFreeToward(const Vector2& cell, const Vector2& toward) {
  const Cell a = Cell::Of(cell), b = Cell::Of(toward);
  return IsSpaceCellUseOrigin(a.x, a.y) ? cell : SearchCloseSpace(a.x, a.y, b.x, b.y);
}

Vector2 AStarPathFinder::NearestFree(const Vector2& cell, const Vector2& toward) {
  const Cell from = Cell::Of(cell);
  if (IsSpaceCellUseOrigin(from.x, from.y)) return cell;
  const Vector2 centre = from.point(), aim = Cell::Of(toward).point();
  std::optional<Vector2> best;
  float bestDistance = 0.f, bestToAim = 0.f;
  // Ring by ring, until no nearer cell can lie on a ring further out.
  for (int ring = 1; ring <= kWayOutCells && (!best || static_cast<float>(ring * ring) <= bestDistance); ++ring) {
    for (int dy = -ring; dy <= ring; ++dy) {
      for (int dx = -ring; dx <= ring; dx += (std::abs(dy) == ring ? 1 : 2 * ring)) {
        const Cell at{from.x + dx, from.y + dy};
        if (!IsSpaceCellUseOrigin(at.x, at.y)) continue;
        const Vector2 point = at.point();
        const float distance = GetVectorDistance(point, centre), toAim = GetVectorDistance(point, aim);
        if (!best || distance < bestDistance || (distance == bestDistance && toAim < bestToAim)) {
          best = point;
          bestDistance = distance;
          bestToAim = toAim;
        }
      }
    }
  }
  return best ? *best : FirstFreeToward(cell, toward);
}

bool AStarPathFinder::FindStraightPathAviliabaleCell(int x1, int y1, int x2, int y2, Vector2& pos) {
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

bool AStarPathFinder::TakesPatchableSteps() const { return IsCanMoveInterface || AnyPatchInUse(); }

bool AStarPathFinder::IsSpaceCellUseOrigin(int x, int y) const {
  if (IsCanMoveInterface) [[unlikely]]
    return Ask(IsCanMoveInterface, x, y);
  return m_grid->IsFree(x, y);
}

bool AStarPathFinder::IsSpaceCell(int x, int y) const {
  const CellGrid& grid = *m_grid;
  return grid.Contains(x, y) && m_pBlockData[grid.IndexOf(x, y)].visited == 0 && IsSpaceCellUseOrigin(x, y);
}

bool AStarPathFinder::CanPass2Grid(int x1, int y1, int x2, int y2) const {
  return CanStep({x1, y1}, {x2, y2}, [this](int x, int y) { return IsSpaceCellUseOrigin(x, y); });
}

int AStarPathFinder::CalcH(const Vector2& from, const Vector2& to) {
  const Cell a = Cell::Of(from), b = Cell::Of(to);
  return kStraightCost * (std::abs(b.x - a.x) + std::abs(b.y - a.y));
}

int AStarPathFinder::CalcG(const Vector2& from, const Vector2& to) {
  return from.x == to.x || from.y == to.y ? kStraightCost : kDiagonalCost;
}

float AStarPathFinder::GetVectorDistance(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude(); }

void AStarPathFinder::PathNodeCopy(PathNode& dest, const PathNode& src) { dest = src; }

void AStarPathFinder::SwapInt(int& a, int& b) { std::swap(a, b); }

// ----- The visited map

void AStarPathFinder::ResetBlockData(bool refresh) {
  if (refresh) {
    for (CellState& cell : m_pBlockData) cell.visited = 0;
  }
  for (const int index : m_marked) m_pBlockData[index].visited = 0;
  m_marked.clear();
}

void AStarPathFinder::SetBlockDataFromKey(int x, int y, uint8_t value) {
  Mark(*m_grid, m_pBlockData, m_marked, x, y, value);
}

void AStarPathFinder::SetBlockData(float x, float y, uint8_t value) {
  SetBlockDataFromKey(Cell::Coordinate(x), Cell::Coordinate(y), value);
}

uint8_t AStarPathFinder::GetBlockData(int x, int y) const {
  return m_grid->Contains(x, y) ? m_pBlockData[m_grid->IndexOf(x, y)].visited : 0;
}

int AStarPathFinder::GetBlockDataIndex(int x, int y) const {
  return m_grid->Contains(x, y) ? m_grid->IndexOf(x, y) : -1;
}
