#pragma once

#include "base/delegate.h"
#include "scene/grid/cell_grid.h"

/// A cell that a search has reached.
struct PathNode {
  int f = 0;  ///< gone + heuristic
  int heuristic = 0;
  int gone = 0;
  int x = 0;
  int y = 0;
  int px = 0;  ///< the cell it was reached from
  int py = 0;
};

/// Finds walkable paths between cells, one search at a time.
///
/// The server checks these paths, so every oddity of the search is part of its contract: it looks only at the newest
/// open entries, the newest wins a tie, the last entry fills the place of the one taken, no cell is opened twice, and
/// neighbours come in a fixed order. A better A* would be a wrong one.
class AStarPathFinder final : public Object {
 public:
  using IsStraightPathDelegate = Delegate<bool(int x1, int y1, int x2, int y2)>;
  /// Appends pairs of take-off and landing cells.
  using GetCanJumpPoint =
      Delegate<bool(const Vector2& ptstart, const Vector2& ptend, const Ref<List<Vector2>>& JumpPoint)>;
  using IsCanMove = Delegate<bool(int x, int y)>;

  /// How many open entries, from the newest, compete for the next step.
  static inline int MaxSearchNum = 40;

  /// Registers it with `AStarRawData`, whose grid it follows from then on.
  void Init();
  /// Takes the grid of `AStarRawData`.
  void InitBlockData();
  /// Searches this grid instead: for a finder that works on another thread, and is not registered.
  NATIVE void UseGrid(const Ref<const CellGrid>& grid);

  /// The main search. A blocked end moves to the first free cell on the line to the other end, and a blocked start
  /// walks out by its nearest free cell, which comes second in the path. When a way through a pair of jump points is
  /// shorter, the path ends at its take-off cell. The last argument has no effect.
  bool SearchPathCloseEnd(const Vector2& start, Vector2 end, int iMaxStep, bool isSearchCanTransport = false);
  /// Without detours, and from the start even when that is blocked. It counts the cells that the path crosses.
  bool SearchPath(const Vector2& start, Vector2 end, int iMaxStep, OUT int& iSearchPathCount);
  /// The result, start first, until the next search. It is empty after a failure.
  int GetPathNodeCount() const;
  Vector2 GetPathNode(int index) const;
  NATIVE const std::vector<Vector2>& path() const { return m_SimplePath; }
  /// How many cells the last inner search expanded.
  NATIVE int closedCount() const { return static_cast<int>(m_pClose.size()); }

  /// The last free cell of the line. False, with the blocked cell, when the line is blocked within one step.
  bool FindStraightPathAviliabaleCell(int x1, int y1, int x2, int y2, OUT Vector2& pos);
  bool IsStraightPath(int x1, int y1, int x2, int y2) const;
  /// The first free cell of the line; its end when there is none.
  Vector2 SearchCloseSpace(int x1, int y1, int x2, int y2);
  /// The cell itself when free; or else the nearest free cell round it, of several the one nearest `toward`; or, with
  /// none near, the first free cell on the line toward it. Where a search sets out from a blocked start.
  NATIVE Vector2 NearestFree(const Vector2& cell, const Vector2& toward);
  /// Draws a line of cells, both ends included, and gives their count. It stops at 60000.
  int LineFromPoints(int x1, int y1, int x2, int y2);
  Vector2 GetLinePathKey(int index) const;

  // The steps of a search, which scripts may patch. While no hook decides and no patch is in place, the search and the
  // line test read the grid themselves, so that a long search stays quick.

  bool InnerSearchPath(const Vector2& start, const Vector2& end, int iMaxStep);
  bool SearchJumpPath(const Vector2& start, const Vector2& end);
  /// The position of the open entry to expand next; -1 when there is none.
  int SearchBest() const;
  /// Makes the result from the raw path: its turning points, pulled straight.
  void SimplePath();
  /// Free.
  bool IsSpaceCellUseOrigin(int x, int y) const;
  /// Free, and not yet visited.
  bool IsSpaceCell(int x, int y) const;
  bool CanPass2Grid(int x1, int y1, int x2, int y2) const;
  static int CalcH(const Vector2& from, const Vector2& to);
  static int CalcG(const Vector2& from, const Vector2& to);
  /// Squared.
  static float GetVectorDistance(const Vector2& a, const Vector2& b);
  static void PathNodeCopy(PathNode& dest, const PathNode& src);
  static void SwapInt(int& a, int& b);

  // The visited map. Cells outside the grid read as 0 and cannot be written.

  /// Clears it, at a cost that depends on the marks alone unless `refresh` is set.
  void ResetBlockData(bool refresh);
  void SetBlockDataFromKey(int x, int y, uint8_t value);
  void SetBlockData(float x, float y, uint8_t value);
  uint8_t GetBlockData(int x, int y) const;
  /// -1 outside the grid.
  int GetBlockDataIndex(int x, int y) const;
  PROPERTY int MapWidth() const { return m_grid->width(); }
  PROPERTY int MapHeight() const { return m_grid->height(); }

  /// What a search reads of a cell, side by side: whichever it touches, the other is in the same cache line.
  struct NATIVE CellState {
    uint8_t exits = 0;  ///< the grid's, copied
    uint8_t visited = 0;
  };

  /// Replaces the built-in straight-line test.
  IsStraightPathDelegate m_IsStraightPath;
  /// Without it there are no detours.
  GetCanJumpPoint m_GetCanJumpPoint;
  /// Replaces the grid's test for a free cell.
  IsCanMove IsCanMoveInterface;
  /// Off, the result is the raw path.
  bool m_NeedSimplePath = true;
  /// For callers; the search does not look at it.
  bool IsStop = false;

 private:
  bool SeeEachOther(const Vector2& from, const Vector2& to) const;
  /// The cell itself when free, or else the first free cell on the line toward the other.
  Vector2 FirstFreeToward(const Vector2& cell, const Vector2& toward);
  /// Makes the straight line the result.
  bool GoStraight(const Vector2& from, const Vector2& to);
  /// A straight line if there is one, or else a search.
  bool Connect(const Vector2& from, const Vector2& to);
  /// An open cell. Its `f` lies apart, in `m_openCosts`, which the choice of the next one scans.
  struct OpenEntry {
    Cell cell;
    Cell parent;
    int gone;
    /// The cell's exits, as `CellGrid::exits` gives them, read when it was opened, so that its expansion need not
    /// fetch them again. Only the search on the grid itself fills them.
    uint8_t exits = 0;
  };

  /// A closed cell and the one that it was reached from.
  struct ClosedEntry {
    Cell cell;
    Cell parent;
  };

  void Open(const OpenEntry& entry, int f) {
    m_pOpen.push_back(entry);
    m_openCosts.push_back(f);
  }
  /// Moves an open entry to the closed list, and the last open one into its place.
  OpenEntry CloseAt(int position) {
    const OpenEntry node = m_pOpen[position];
    m_pClose.push_back({node.cell, node.parent});
    m_pOpen[position] = m_pOpen.back();
    m_pOpen.pop_back();
    m_openCosts[position] = m_openCosts.back();
    m_openCosts.pop_back();
    return node;
  }
  /// The search from the open start. True when it closed the goal. This one calls each step that scripts may patch.
  bool SearchStepByStep(const Vector2& end, int limit);
  /// The same on the grid itself, when no hook or patch may decide.
  bool SearchOnGrid(Cell goal, int limit);
  /// Whether a search must call the cell tests, because a hook or a patch may decide.
  bool TakesPatchableSteps() const;
  void TraceBack();
  void FindTurningPoints();
  void PullStraight();

  Ref<const CellGrid> m_grid = New<CellGrid>();
  /// Of each cell of the grid: its exits and the visited map.
  std::vector<CellState> m_pBlockData;
  std::vector<int> m_marked;  ///< the cells of the visited map that may not be 0

  // These keep their storage, so a warm search allocates nothing.
  std::vector<OpenEntry> m_pOpen;
  std::vector<int> m_openCosts;  ///< the `f` of each, side by side for a quick scan
  std::vector<ClosedEntry> m_pClose;
  std::vector<Vector2> m_pPath;
  std::vector<Vector2> m_CleanPath;
  std::vector<Vector2> m_SimplePath;
  std::vector<Cell> m_LinePath;
  Ref<List<Vector2>> m_jumpPoints = New<List<Vector2>>();
  std::vector<Vector2> m_JumpPaths;
  float m_JumpMinDistance = 0.f;
};
