/*
 * Checks the grid path finder on small drawn grids, on random ones and on large maps. A grid is
 * put into the shared raw data, the finder is set up on it, and a search gives either the corner
 * points of a walk or, on failure, an empty path. The random grids are also solved by a plain
 * reference search whose order of choices the finder has to reproduce cell for cell. Since the
 * grid lives in a singleton, each test loads its own before it searches.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "base/scope_exit.h"
#include "scene/grid/astar_path_finder.h"
#include "scene/grid/astar_raw_data.h"
#include "support/test_grids.h"

namespace {

using Path = std::vector<Vector2>;

// Every test gets a new finder, so hooks and settings put on it end with the test, while the grid
// data is shared and stays.
class PathFinder : public testing::Test {
 protected:
  void Use(const BlockFile& file) {
    AStarRawData::Instance().InitBlockData(file.width, file.height, file.blocked);
    finder->Init();  // after the grid, as a finder that is made on first use is
  }
  // An empty path stands for a failed search; a successful one that goes nowhere still has two
  // points.
  Path Search(const Vector2& from, const Vector2& to, int steps = AStarRawData::MAX_SEARCH_STEP) {
    return finder->SearchPathCloseEnd(from, to, steps) ? finder->path() : Path();
  }
  void OfferJumps(const Path& points) {
    // The points are captured by value because the hook outlives this call. It ignores the ends it
    // is asked about and gives the same list each time, read in pairs of take-off and landing.
    finder->m_GetCanJumpPoint = [points](const Vector2&, const Vector2&, const Ref<List<Vector2>>& list) {
      list->items() = points;
      return true;
    };
  }

  const Ref<AStarPathFinder> finder = New<AStarPathFinder>();
};

TEST_F(PathFinder, FollowsDynamicBlocks) {
  // Here the finder is set up before the grid is loaded, the reverse of Use, and it is not set up
  // again when the block goes. It has to follow both changes by itself: the walk then turns at y =
  // 0 instead of y = 4.
  finder->Init();
  LoadGrid(GateFile());
  EXPECT_EQ(Search({0, 1}, {6, 1}), (Path{{0, 1}, {2, 4}, {4, 4}, {6, 1}}));
  SceneBlockData::Instance().RemoveOpenDynBlock(9);
  EXPECT_EQ(Search({0, 1}, {6, 1}), (Path{{0, 1}, {2, 0}, {4, 0}, {6, 1}}));
}

TEST_F(PathFinder, MovesBlockedEndsAndCutsNoCorner) {
  Use(DrawGrid({"#..#.",  //
                "#..#.",  //
                "#....",  //
                "##.##"}));
  EXPECT_EQ(Search({1, 1}, {1, 1}), (Path{{1, 1}, {1, 1}}));
  // The end (3, 0) is blocked and gives way to its free neighbour (2, 0).
  EXPECT_EQ(Search({1, 0}, {3, 0}), (Path{{1, 0}, {2, 0}}));
  EXPECT_EQ(Search({0, 0}, {0, 2}), (Path{{0, 0}, {0, 0}}));
  // The direct diagonal would brush the blocked cell (1, 3), so the walk goes through (2, 2).
  EXPECT_EQ(Search({1, 2}, {2, 3}), (Path{{1, 2}, {2, 2}, {2, 3}}));
  const Path fromWall = Search({0, 0}, {4, 0});
  ASSERT_GT(fromWall.size(), 3u);
  EXPECT_EQ(Path(fromWall.begin(), fromWall.begin() + 2), (Path{{0, 0}, {1, 0}}));
  EXPECT_EQ(Search({1, 0}, {4, 0}, 3), Path()) << "out of steps";
  // An end that is not a number counts as staying at the start, not as a failure.
  EXPECT_EQ(Search({1, 0}, {NAN, 0}), (Path{{1, 0}, {1, 0}}));
}

/// A start inside a patch leaves it by the nearest free cell, of two the one nearer the end, before a line or a search
/// is tried: the line's first free cell lay beyond the trunk, and the walk went through it. From there on no step
/// crosses a blocked cell.
TEST_F(PathFinder, LeavesABlockedStartByTheNearestFreeCell) {
  Use(DrawGrid({"........",  //
                ".#####..",  //
                ".#####..",  //
                ".#####..",  //
                "........"}));
  const CellGrid& grid = *AStarRawData::Instance().grid();
  struct Case {
    Vector2 from, to, out;
  };
  // From (2, 2) the cells (0, 2), (2, 0) and (2, 4) are all two away; (2, 0) and (2, 4) lie nearer
  // to (7, 2), and the upper one is expected. From (4, 2) the choice turns with the end: (4, 0)
  // towards (0, 2), but (6, 2) towards (7, 3).
  for (const auto& [from, to, out] : {Case{{2, 2}, {7, 2}, {2, 0}}, Case{{2, 3}, {7, 2}, {2, 4}},
                                      Case{{4, 2}, {0, 2}, {4, 0}}, Case{{4, 2}, {7, 3}, {6, 2}}}) {
    const Path path = Search(from, to);
    ASSERT_GE(path.size(), 3u) << from.x << ", " << from.y;
    EXPECT_EQ(path[0], from);
    EXPECT_EQ(path[1], out) << from.x << ", " << from.y;
    EXPECT_EQ(path.back(), to);
    // Starts at the second leg, because the first one leaves the patch and has to cross blocked
    // cells.
    for (size_t i = 2; i < path.size(); ++i) {
      const Cell a = Cell::Of(path[i - 1]), b = Cell::Of(path[i]);
      EXPECT_TRUE(grid.IsFree(b.x, b.y) && finder->IsStraightPath(a.x, a.y, b.x, b.y)) << b.x << ", " << b.y;
    }
  }
}

TEST_F(PathFinder, TakesADetourOnlyWhenItIsShorter) {
  Use(BlockFile::Read(GateFile()));
  const Path walk = Search({0, 2}, {6, 2});
  // The pair (2, 2) to (4, 2) shortens the way. The pair before it leads off the route, and the
  // fifth point has no partner.
  OfferJumps({{0, 4}, {0, 0}, {2, 2}, {4, 2}, {1, 2}});
  EXPECT_EQ(Search({0, 2}, {6, 2}), (Path{{0, 2}, {2, 2}})) << "it ends at the take-off";
  // This jump starts beside the end and lands back near the start, so the plain walk has to win.
  OfferJumps({{6, 0}, {0, 0}});
  EXPECT_EQ(Search({0, 2}, {6, 2}), walk);

  // One row leaves no way round cell 2, so the search fails until a jump over it is offered. Then
  // it succeeds, though the path stops at the take-off.
  Use(DrawGrid({"..#.."}));
  EXPECT_EQ(Search({0, 0}, {4, 0}), Path());
  OfferJumps({{1, 0}, {3, 0}});
  EXPECT_EQ(Search({0, 0}, {4, 0}), (Path{{0, 0}, {1, 0}}));
}

TEST_F(PathFinder, WalksLines) {
  Use(DrawGrid({"...#."}));
  Vector2 cell;
  // The far end lies way outside the grid, but the walk stops at the block and reports the last
  // free cell. When the very next cell is blocked, the result is false and `cell` holds that
  // blocked cell.
  EXPECT_TRUE(finder->FindStraightPathAviliabaleCell(0, 0, 2'000'000'000, 0, cell));
  EXPECT_EQ(cell, Vector2(2, 0));
  EXPECT_FALSE(finder->FindStraightPathAviliabaleCell(2, 0, 4, 0, cell));
  EXPECT_EQ(cell, Vector2(3, 0));
  // The distance between these ends does not fit an int; the count stops at 60000.
  EXPECT_EQ(finder->LineFromPoints(INT_MIN, 0, INT_MAX, 9), 60000);

  Path line;
  for (int i = 0, count = finder->LineFromPoints(0, 0, -2, 4); i < count; ++i)
    line.push_back(finder->GetLinePathKey(i));
  // The line takes one step for each unit of its longer side and includes both ends, hence 5 cells
  // for 4 rows. The halves -0.5 and -1.5 go to -1 and -2.
  EXPECT_EQ(line, (Path{{0, 0}, {-1, 1}, {-1, 2}, {-2, 3}, {-2, 4}}));
}

/// The search as the server runs it, written for clarity alone, with its window of `window` open entries. It gives
/// every cell of the path.
Path ServerSearch(const CellGrid& grid, Cell start, Cell goal, int window) {
  struct Entry {
    Cell cell;
    int gone;
  };
  // Distance is counted without diagonals, so a goal one diagonal step away is rated 20 although
  // the step costs 14. The path found is therefore not always the shortest, and the rating must
  // stay as it is to give the same cells.
  const auto cost = [&](const Entry& e) { return e.gone + 10 * (abs(e.cell.x - goal.x) + abs(e.cell.y - goal.y)); };
  std::vector<Entry> open{{start, 0}};
  // Doubles as the set of cells already seen: the first parent of a cell is kept, even if a
  // cheaper way turns up later.
  std::map<std::pair<int, int>, Cell> parents{{{start.x, start.y}, start}};
  while (!open.empty()) {
    // Only the newest `window` entries compete, scanned from the back, so that of equal costs the
    // most recently stored wins.
    const auto best = std::min_element(open.rbegin(), open.rbegin() + std::min<size_t>(window, open.size()),
                                       [&](const Entry& a, const Entry& b) { return cost(a) < cost(b); });
    // The last entry fills the gap of the one taken out. This changes the order of the list, and
    // with it what later windows contain, so an ordinary erase would lead to other paths.
    const auto [at, gone] = std::exchange(*best, Entry(open.back()));
    open.pop_back();
    if (at == goal) {
      Path path{goal.point()};
      for (Cell cell = goal; cell != start;) path.insert(path.begin(), (cell = parents[{cell.x, cell.y}]).point());
      return path;
    }
    // The order of the neighbours decides ties and has to stay.
    for (const auto [dx, dy] : {Cell{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
      const Cell next{at.x + dx, at.y + dy};
      // For a diagonal step both cells beside it must be free as well; for a straight one they are
      // just the current and the next cell.
      if (!grid.IsFree(next.x, next.y) || !grid.IsFree(at.x, next.y) || !grid.IsFree(next.x, at.y)) continue;
      if (parents.try_emplace({next.x, next.y}, at).second) open.push_back({next, gone + (dx && dy ? 14 : 10)});
    }
  }
  return {};
}

TEST_F(PathFinder, ChoosesTheCellsThatTheServerDoes) {
  // The default seed gives the same grids on every run, so a failing round can be repeated.
  std::minstd_rand random;
  // Keeps every cell in the path, as the reference search returns them, instead of corners alone.
  finder->m_NeedSimplePath = false;
  // The server's window, and narrower and wider ones, whose ends fall at every place of the finder's scan.
  struct Window {
    int size;
    int rounds;
  };
  for (const auto [window, rounds] :
       {Window{40, 200}, {1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}, {7, 20}, {13, 20}, {19, 20}, {64, 20}}) {
    const ScopedValue scanned(AStarPathFinder::MaxSearchNum, window);
    for (int round = 0; round < rounds; ++round) {
      BlockFile file{.width = 90, .height = 70};
      // Between 8 and 32 percent of the cells are blocked, rising with the round. The start is
      // freed afterwards; the goal may stay blocked, and then both searches have to come back
      // empty.
      for (int i = 0; i < 90 * 70; ++i) file.blocked.push_back(random() % 100 < 8u + round % 25);
      file.blocked[5 + 5 * 90] = 0;
      Use(file);
      const Cell goal{static_cast<int>(random() % 90), static_cast<int>(random() % 70)};
      const CellGrid& grid = *AStarRawData::Instance().grid();
      const Path expected = ServerSearch(grid, {5, 5}, goal, window);
      finder->InnerSearchPath({5, 5}, goal.point(), AStarRawData::MAX_SEARCH_STEP);
      ASSERT_EQ(finder->path(), expected) << round << " in a window of " << window;

      // A hook takes the search another way through the code, which must come to the same cells.
      const bool straight = finder->IsStraightPath(5, 5, goal.x, goal.y);
      finder->IsCanMoveInterface = [&grid](int x, int y) { return grid.IsFree(x, y); };
      finder->ResetBlockData(false);
      finder->InnerSearchPath({5, 5}, goal.point(), AStarRawData::MAX_SEARCH_STEP);
      ASSERT_EQ(finder->IsStraightPath(5, 5, goal.x, goal.y), straight) << round;
      // Taken off before the next round, because it refers to this round's grid.
      finder->IsCanMoveInterface = nullptr;
      ASSERT_EQ(finder->path(), expected) << round << " in a window of " << window << " with a hook";
    }
  }
}

TEST_F(PathFinder, NoPathOnALargeMapCrossesABlockedCell) {
  for (const char* name : OutsideMap::kNames) {
    const auto map = OutsideMap::Read(name);
    // Skipping leaves the whole test, so one absent map also ends the check of the names after it.
    if (!map) GTEST_SKIP() << OutsideMap::kWhyAbsent;
    Use(map->grid);
    const CellGrid& grid = *AStarRawData::Instance().grid();
    size_t found = 0;
    for (size_t i = 0; i < map->searches.size(); ++i) {
      const auto& [from, to] = map->searches[i];
      const Path path = Search(from, to);
      // A failed search is no error in itself; the count after the loop demands that more than
      // half succeed.
      if (path.empty()) continue;
      ++found;
      ASSERT_TRUE(path.front() == from && path.back() == to);
      for (size_t leg = 1; leg < path.size(); ++leg) {
        // At least four samples for each cell of length: a leg of length 5 is cut into 21 parts.
        const int samples = static_cast<int>(Vector2::Distance(path[leg - 1], path[leg]) * 4.f) + 1;
        for (int k = 0; k <= samples; ++k) {
          const Cell cell = Cell::Of(Vector2::Lerp(path[leg - 1], path[leg], 1.f * k / samples) + Vector2(.5f, .5f));
          ASSERT_TRUE(grid.IsFree(cell.x, cell.y)) << name << " search " << i << " at " << cell.x << ", " << cell.y;
        }
      }
    }
    RecordProperty(name, fmt::format("{} of {}", found, map->searches.size()));
    EXPECT_GT(found, map->searches.size() / 2) << "the rest run into the step limit";
  }
}

}  // namespace
