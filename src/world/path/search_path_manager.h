#pragma once

#include <functional>

#include "core/core_singleton.h"
#include "scene/grid/astar_path_finder.h"
#include "world/path/async_move_data.h"

class NpcObject;

/// Finds paths between world positions, and turns them into moves. Searching is off from the start of a scene load
/// until the new grid is ready. Main thread only: the worker gets a snapshot of all it needs, and hands back a copy.
class SearchPathManager final : public CoreSingleton<SearchPathManager> {
 public:
  using Path = Ref<List<Vector3>>;

  /// Listens for scene loads.
  void Init();

  /// Searches at once. There are two results, so that a search for a move does not disturb the one for `AsyncMoveTo`.
  bool SearchPath(const Vector3& vStart, const Vector3& vEnd, bool bSync);
  /// That result as cell centres on the ground, less the cells that are blocked now.
  Path GetFinalPath(bool bSync) const;
  /// Fills the result that is not `bSync`, and calls back in a later frame, whatever happens. One at a time.
  NATIVE void SearchOnWorker(const Vector3& vStart, const Vector3& vEnd, const Delegate<void(bool found)>& done);

  /// Searches in the background, and then walks until it is `offset` short of the end. See `AsyncMoveData`.
  void AsyncMoveTo(CreatureObject& moveObj, const Vector3& endPos, uint64_t targetId, float offset,
                   const MoveEndCallback& callBack = nullptr);
  /// Starts the move. With no way left to go it reports success, if the mover is really there.
  void OnAsyncSearchCompleted(const Ref<CreatureObject>& moveObj, const MoveEndCallback& callBack, float offset,
                              uint64_t targetId);

  // For the move controller.
  /// With `bFindPath`, replaces `paths` by a new list: the way between its first two points. False when there is no
  /// way to go.
  bool FindPath(Path& paths, const Ref<CreatureObject>& moveObj, uint64_t targetId, bool bFindPath, float offset);
  static void TellServer(const Ref<CreatureObject>& co, const Path& paths);
  void NextMovePointChanged(const Ref<CreatureObject>& moveObject, const Vector3& forward);

  /// Ends the path `offset` short of its end, or of an NPC's body. False when no way is left; a mover within reach of
  /// the NPC then faces it, and the local player talks to it.
  bool CheckPath(const Path& path, const Ref<CreatureObject>& co, uint64_t targetId, float offset);
  /// Drops last steps shorter than `radius`, and shortens the one that is then last by that much.
  void ChangeEndPos(const Path& path, float radius);

  /// Pairs of take-off and landing positions. Without any there are no detours.
  void UpdateJumpPoints(const Path& JumpPoints);
  /// Appends the cells of them all.
  bool GetCanJumpPoints(const Vector2& ptstart, const Vector2& ptend, const Ref<List<Vector2>>& JumpPoint);

  /// The centre of the last free cell on the line, or the start when the line is blocked within one cell.
  Vector3 GetStraightPathAviliabalePos(const Vector3& startPos, const Vector3& targetPos);
  /// Where the line from `startPos` enters the ellipse around `endPos`, whose half axes lie along x and z. Without a
  /// crossing, `targetPos` unless that is zero.
  static Vector3 Line2CircleXPoint(const Vector3& startPos, const Vector3& endPos, const Vector3& targetPos,
                                   float frontR, float sideR);
  /// Steps toward `ptTo` a unit at a time, and gives the last point that is not within `radius` of it, with y 0.
  Vector3 GetLinePointByRadius(const Vector3& ptFrom, const Vector3& ptTo, float radius) const;

  void OnSceneLoadBegin(const Any& value, const Any& attachParam);
  void OnBlockDataReady(const Any& value, const Any& attachParam);

  /// Called on the worker as each search starts. Tests use it to make a search fail the way running out of memory
  /// would.
  NATIVE static inline std::function<void()> s_workerSearchStarts;

 private:
  friend CoreSingleton;
  SearchPathManager();

  /// Logs when not.
  bool CanSearchNow() const;
  /// From a start on the grid; an end beyond it is walked toward.
  bool CanSearch(const Vector3& vStart) const;
  void Greet(const Ref<CreatureObject>& co, const Ref<NpcObject>& npc, const Vector3& from);

  bool m_CanSearchNow = false;
  const Ref<AStarPathFinder> m_SyncFinder = New<AStarPathFinder>();
  const Ref<AStarPathFinder> m_AsyncFinder = New<AStarPathFinder>();  ///< the worker's alone
  std::vector<Vector3> m_JumpPoints;
  std::vector<Vector2> m_syncCells;
  std::vector<Vector2> m_asyncCells;
  Vector3 m_asyncGoal;
};
