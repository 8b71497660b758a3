/*
 * Searches walks on the scene's cell grid and turns the resulting cells into moves. A search
 * converts world positions to cells, runs SearchWalk and stores the cells in one of two results:
 * SearchPath works at once with one finder, while SearchOnWorker runs the other on a snapshot and
 * stores its result back on the main thread. GetFinalPath turns a result into world points,
 * CheckPath shortens them, and OnAsyncSearchCompleted starts the move. Init has to connect the
 * delegates and scene messages first, since the flag that permits searching starts out false.
 */
#include "world/path/search_path_manager.h"

#include <cmath>
#include <numbers>

#include "action/core/action_interface.h"
#include "action/core/rotate_controller.h"
#include "base/text/number.h"
#include "core/frame/thread_pool_manager.h"
#include "core/log/log_system.h"
#include "core/message/logic_source_notify_data.h"
#include "core/message/logical_message_notify.h"
#include "logic/object/creature_object.h"
#include "logic/utility/physics_util.h"
#include "scene/grid/astar_raw_data.h"
#include "scene/grid/scene_block_data.h"
#include "world/objects/logic_object_interface.h"
#include "world/objects/logic_object_manager.h"
#include "world/objects/logical_class.h"

namespace {

/// A last step shorter than this is not worth walking.
constexpr float kShortestStep = 0.3f;

Vector2 CellOf(const Vector3& position) { return SceneBlockData::Instance().WorldPosToCell(position); }

Vector3 Level(const Vector3& vector) { return {vector.x, 0.f, vector.z}; }

Ref<SceneObject> FindTarget(uint64_t targetId) {
  return targetId != 0 ? LogicObjectManager::Instance().FindObjectFromServerGUID(targetId) : nullptr;
}
/// Scripts give some NPCs, such as monsters, a class of their own; those are walked up to like any other target.
Ref<NpcObject> FindNpc(uint64_t targetId) {
  const Ref<NpcObject> npc = Cast<NpcObject>(FindTarget(targetId));
  return npc && npc->ClassType() == ELogicalClass::Npc ? npc : nullptr;
}

/// Paths run between cell centres, so a mover that has arrived may be a cell's diagonal further off than it asked.
bool IsWithinReach(const CreatureObject& mover, const Vector3& goal, float radius) {
  // With cells of size 1 the slack is 0.3 + 1.41, so a radius of 2 accepts a mover up to about
  // 3.71 away; a negative radius counts as 0.
  const float slack = kShortestStep + SceneBlockData::Instance().cellSize() * std::numbers::sqrt2_v<float>;
  return Level(goal - mover.GetPosition()).magnitude() <= std::max(radius, 0.f) + slack;
}

float TalkingDistance(const LogicObjectBase& npc, float offset) {
  // A volume of 0 or less counts as 1: with an offset of 0.5 the distance is then 1.5.
  return (npc.Volume() > 0.f ? npc.Volume() : 1.f) + offset;
}

std::string Describe(const Vector3& point) {
  return fmt::format("({}, {},{})", Text::FromFloat(point.x), Text::FromFloat(point.y), Text::FromFloat(point.z));
}

/// Of the free cells that a walk from `from` reaches, within `limit` of them, the nearest to `goal`.
Cell NearestReached(const CellGrid& grid, Cell from, Cell goal, int limit) {
  // Breadth first: `reached` is both the queue and the count of cells found, and a cell is marked
  // in `seen` when it is queued, so it can't enter twice.
  std::vector<bool> seen(grid.cells().size());
  std::vector<Cell> reached = {from};
  seen[grid.IndexOf(from.x, from.y)] = true;
  Cell best = from;
  float bestDistance = AStarPathFinder::GetVectorDistance(from.point(), goal.point());
  // The limit is tested once per expanded cell, so the list can overrun it by up to seven, and
  // cells still queued at the end are not compared with the goal.
  for (size_t next = 0; next < reached.size() && std::ssize(reached) < limit; ++next) {
    const Cell cell = reached[next];
    if (const float distance = AStarPathFinder::GetVectorDistance(cell.point(), goal.point());
        distance < bestDistance) {
      best = cell;
      bestDistance = distance;
    }
    const uint8_t exits = grid.ExitsOf(cell.x, cell.y);
    for (int i = 0; i < std::ssize(kNeighbourSteps); ++i) {
      const Cell to{cell.x + kNeighbourSteps[i].x, cell.y + kNeighbourSteps[i].y};
      // Bit i of the exits belongs to step i. It is tested first, so `seen` is indexed only for a
      // neighbour the grid lets the walk enter.
      if ((exits >> i & 1) == 0 || seen[grid.IndexOf(to.x, to.y)]) continue;
      seen[grid.IndexOf(to.x, to.y)] = true;
      reached.push_back(to);
    }
  }
  return best;
}

/// A goal beyond the grid's edge, such as the hills round a scene, as the last cell of the grid on the line from `from`
/// toward it. `from` lies in the grid.
Vector2 IntoGrid(const CellGrid& grid, const Vector2& from, const Vector2& goal) {
  const Cell cell = Cell::Of(goal);
  if (grid.Contains(cell.x, cell.y) || !std::isfinite(goal.x) || !std::isfinite(goal.y)) return goal;
  // From the middle of the cell to the middle of the last one in line, which keeps the point inside.
  const Vector2 middle = Cell::Of(from).point() + Vector2(0.5f, 0.5f), way = goal - from;
  float share = 1.f;
  // Each axis lowers the share of the way that can be gone. In a grid 10 wide, from 2.5 with a way
  // of 20, the share is (10 - 0.5 - 2.5) / 20 = 0.35, which ends at 9.5, the middle of the last
  // cell.
  const auto clip = [&share](float at, float step, int size) {
    if (step > 0.f) share = std::min(share, (static_cast<float>(size) - 0.5f - at) / step);
    if (step < 0.f) share = std::min(share, (0.5f - at) / step);
  };
  clip(middle.x, way.x, grid.width());
  clip(middle.y, way.y, grid.height());
  return Cell::Of(middle + way * std::max(share, 0.f)).point();
}

/// The cells of a walk, nothing when there is none. A mover inside what blocks it walks out by the nearest free cell,
/// and its own cell stays the first; a goal beyond the grid is walked toward as far as the grid goes, and a goal that
/// no walk reaches is walked to as near as one does.
std::vector<Vector2> SearchWalk(AStarPathFinder& finder, const CellGrid& grid, const Vector2& start,
                                const Vector2& beyond) {
  const Cell startCell = Cell::Of(start);
  if (!grid.Contains(startCell.x, startCell.y)) return {};
  const Vector2 end = IntoGrid(grid, start, beyond);
  if (end != beyond && Cell::Of(end) == startCell) return {};
  if (finder.SearchPathCloseEnd(start, end, AStarRawData::MAX_SEARCH_STEP)) return finder.path();
  // The direct search failed, so the goal is moved to where a walk can end. The flood needs a free
  // cell to spread from, and the start may be blocked.
  const Cell from = Cell::Of(finder.NearestFree(start, end));
  if (!grid.IsFree(from.x, from.y)) return {};
  const Cell nearest = NearestReached(grid, from, Cell::Of(end), AStarRawData::MAX_SEARCH_STEP);
  // If no reachable cell is nearer than the one the flood began at, walking would gain nothing.
  // Otherwise the search runs again from the real start.
  if (nearest == from || !finder.SearchPathCloseEnd(start, nearest.point(), AStarRawData::MAX_SEARCH_STEP)) return {};
  return finder.path();
}

/// All that a search reads, so that the main thread may change any of it meanwhile.
struct SearchSnapshot {
  /// Nothing without a path.
  std::vector<Vector2> Run(AStarPathFinder& finder) const {
    finder.UseGrid(grid);
    finder.m_GetCanJumpPoint = [this](const Vector2&, const Vector2&, const Ref<List<Vector2>>& points) {
      points->items() = jumpCells;
      return !points->empty();
    };
    return SearchWalk(finder, *grid, from, to);
  }

  Ref<const CellGrid> grid;
  Vector2 from;
  Vector2 to;
  std::vector<Vector2> jumpCells;
};

}  // namespace

SearchPathManager::SearchPathManager() {
  m_SyncFinder->Init();
  m_SyncFinder->m_GetCanJumpPoint = {this, &SearchPathManager::GetCanJumpPoints};
}

void SearchPathManager::Init() {
  MoveController::FindPath = {this, &SearchPathManager::FindPath};
  MoveController::TellServer = &SearchPathManager::TellServer;
  MoveController::nextMovePointChanged = {this, &SearchPathManager::NextMovePointChanged};
  AsyncMoveData::searchPathCompleted = {this, &SearchPathManager::OnAsyncSearchCompleted};
  LogicalMessageNotify& bus = LogicalMessageNotify::Instance();
  bus.AddNotify(ELogicalMessageType::SceneLoadBegin, {this, &SearchPathManager::OnSceneLoadBegin});
  bus.AddNotify(ELogicalMessageType::BlockDataReady, {this, &SearchPathManager::OnBlockDataReady});
}

void SearchPathManager::OnSceneLoadBegin(const Any&, const Any&) {
  // Cleared before the running request fails, so that an AsyncMoveTo from its callback is refused.
  // Requests still waiting are left alone; one whose turn comes before the grid is ready fails in
  // CanSearch.
  m_CanSearchNow = false;
  AsyncMoveData::FailRunning();
}

void SearchPathManager::OnBlockDataReady(const Any&, const Any&) { m_CanSearchNow = true; }

// ----- Searches

bool SearchPathManager::CanSearchNow() const {
  if (!m_CanSearchNow) LogSystem::Log("不要在loading的时候使用寻路");
  return m_CanSearchNow;
}

bool SearchPathManager::CanSearch(const Vector3& vStart) const {
  return SceneBlockData::Instance().WorldPosInWorldRange(vStart) && CanSearchNow();
}

bool SearchPathManager::SearchPath(const Vector3& vStart, const Vector3& vEnd, bool bSync) {
  // A refused search leaves the earlier result as it was.
  if (!CanSearch(vStart)) return false;
  std::vector<Vector2>& cells = bSync ? m_syncCells : m_asyncCells;
  cells = SearchWalk(*m_SyncFinder, *AStarRawData::Instance().grid(), CellOf(vStart), CellOf(vEnd));
  // OnAsyncSearchCompleted measures arrival against this goal, so it goes with the cells.
  if (!bSync) m_asyncGoal = vEnd;
  return !cells.empty();
}

void SearchPathManager::SearchOnWorker(const Vector3& vStart, const Vector3& vEnd,
                                       const Delegate<void(bool found)>& done) {
  // Stays empty when the search is refused or taking the snapshot throws. The job is sent all the
  // same, so `done` still hears of the failure in a later frame, and AsyncMoveData can free its
  // slot.
  std::optional<SearchSnapshot> search;
  Engine::Guarded([&] {
    if (!CanSearch(vStart)) return;
    const auto jumpCells = New<List<Vector2>>();
    if (!GetCanJumpPoints(CellOf(vStart), CellOf(vEnd), jumpCells)) jumpCells->Clear();
    search = {AStarRawData::Instance().grid(), CellOf(vStart), CellOf(vEnd), jumpCells->items()};
  });
  ThreadPoolManager::Instance().RunAsync([this, search, vEnd, done] {
    std::vector<Vector2> cells;
    // A search that throws is logged and heard as a failure, so that the requests behind it still run.
    if (search) {
      Engine::Guarded([&] {
        if (s_workerSearchStarts) s_workerSearchStarts();
        cells = search->Run(*m_AsyncFinder);
      });
    }
    // The results are written on the main thread just before `done`, so they belong to the request
    // that `done` completes.
    ThreadPoolManager::Instance().QueueOnMainThread([this, cells, vEnd, done] {
      m_asyncCells = cells;
      m_asyncGoal = vEnd;
      done(!cells.empty());
    });
  });
}

SearchPathManager::Path SearchPathManager::GetFinalPath(bool bSync) const {
  const SceneBlockData& blocks = SceneBlockData::Instance();
  const Path path = New<List<Vector3>>();
  const std::vector<Vector2> cells = bSync ? m_syncCells : m_asyncCells;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell cell = Cell::Of(cells[i]);
    // The first cell is kept even when blocked, because a mover may stand inside what blocks it.
    // Later ones are checked again, as the blocks may have changed since the search.
    if (i == 0 || !blocks.IsBlock(cell.x, cell.y)) path->Add(blocks.CellToWorldPos(cells[i], true));
  }
  return path;
}

void SearchPathManager::UpdateJumpPoints(const Path& JumpPoints) {
  m_JumpPoints = JumpPoints ? JumpPoints->items() : std::vector<Vector3>();
}

bool SearchPathManager::GetCanJumpPoints(const Vector2&, const Vector2&, const Ref<List<Vector2>>& JumpPoint) {
  for (size_t i = 0; i < m_JumpPoints.size(); ++i) JumpPoint->Add(CellOf(Vector3(m_JumpPoints[i])));
  return !m_JumpPoints.empty();
}

Vector3 SearchPathManager::GetStraightPathAviliabalePos(const Vector3& startPos, const Vector3& targetPos) {
  const Cell from = Cell::Of(CellOf(startPos)), to = Cell::Of(CellOf(targetPos));
  Vector2 last;
  if (!m_SyncFinder->FindStraightPathAviliabaleCell(from.x, from.y, to.x, to.y, last)) return startPos;
  return SceneBlockData::Instance().CellToWorldPos(last, true);
}

// ----- Moves

void SearchPathManager::AsyncMoveTo(CreatureObject& moveObj, const Vector3& endPos, uint64_t targetId, float offset,
                                    const MoveEndCallback& callBack) {
  // A refusal calls back before this returns and leaves the mover's earlier request untouched.
  if (CanSearchNow()) return AsyncMoveData::AddData(moveObj, endPos, targetId, offset, callBack);
  callBack.TryInvoke(false, &moveObj, {});
}

void SearchPathManager::OnAsyncSearchCompleted(const Ref<CreatureObject>& moveObj, const MoveEndCallback& callBack,
                                               float offset, uint64_t targetId) {
  const Ref<NpcObject> npc = FindNpc(targetId);
  // An NPC is measured where it stands now, since it may have moved during the search; anything
  // else by the goal that was searched for.
  const bool isThere = npc ? IsWithinReach(*moveObj, npc->GetPosition(), TalkingDistance(*npc, offset))
                           : IsWithinReach(*moveObj, m_asyncGoal, offset);
  const Path path = GetFinalPath(false);
  CheckPath(path, moveObj, targetId, offset);
  if (path->Count() > 1) {
    ActionInterface::Instance().MoveFromPath(moveObj, path->items(), path->Count(), false, targetId, true, callBack);
  } else {
    callBack.TryInvoke(isThere, moveObj, {});
  }
}

bool SearchPathManager::FindPath(Path& paths, const Ref<CreatureObject>& moveObj, uint64_t targetId, bool bFindPath,
                                 float offset) {
  if (!paths || paths->Count() < 2) return false;
  if (!bFindPath) return true;
  const Vector3 from = paths->At(0), to = paths->At(1);
  if (!SearchPath(from, to, true)) {
    LogSystem::Log("move find path is failded {} -- {}", Describe(from), Describe(to));
    return false;
  }
  // Other holders of the old list see it emptied, while `paths` goes on with a new one.
  paths->Clear();
  paths = GetFinalPath(true);
  return CheckPath(paths, moveObj, targetId, offset);
}

void SearchPathManager::TellServer(const Ref<CreatureObject>& co, const Path& paths) {
  co->SetMovePath(paths);
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::StartSelfMove,
                                          LogicSourceNotifyData::G(co, false, co->ClassType()));
}

void SearchPathManager::NextMovePointChanged(const Ref<CreatureObject>& moveObject, const Vector3& forward) {
  if (!PlayerObject::IsLocalPlayer(moveObject)) return;
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SetSelfForward, Any::Of(forward));
}

bool SearchPathManager::CheckPath(const Path& path, const Ref<CreatureObject>& co, uint64_t targetId, float offset) {
  if (const Ref<NpcObject> npc = FindNpc(targetId)) {
    const float distance = TalkingDistance(*npc, offset);
    ChangeEndPos(path, distance);
    // With nothing left to walk, the mover is close enough or the search got nowhere; only the
    // first leads to a greeting.
    if (path->Count() < 2 && IsWithinReach(*co, npc->GetPosition(), distance)) {
      Greet(co, npc, path->empty() ? co->GetPosition() : path->At(0));
    }
  } else if (offset > 0.f && !FindTarget(targetId)) {
    // For a target that exists but is no NPC the path keeps its full length.
    ChangeEndPos(path, offset);
  }
  return path->Count() >= 2;
}

void SearchPathManager::Greet(const Ref<CreatureObject>& co, const Ref<NpcObject>& npc, const Vector3& from) {
  const Vector3 forward = Level(npc->GetPosition() - from).normalized();
  RotateController::Instance().SetObjectForward(co, forward, false);
  if (!PlayerObject::IsLocalPlayer(co)) return;
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SetSelfForward, Any::Of(forward));
  LogicObjectInterface::Instance().TalkNPC(npc);
}

// ----- Geometry

void SearchPathManager::ChangeEndPos(const Path& path, float radius) {
  const auto fromEnd = [&](int place) { return path->At(path->Count() - place); };
  const auto dropLast = [&] { path->RemoveAt(path->Count() - 1); };
  while (path->Count() >= 2 && Vector3::Distance(fromEnd(2), fromEnd(1)) < radius) dropLast();
  if (path->Count() < 2) return;

  // Points at x 0, 5 and 5.5 with radius 2: the step of 0.5 was dropped above, and the one from 0
  // to 5 now ends at 3.
  const Vector3 before = fromEnd(2), last = fromEnd(1);
  const Vector3 end = Line2CircleXPoint(before, last, last, radius, radius);
  dropLast();
  // A rest that is too short is left out. With radius 2 a step of 2.2 leaves 0.2, so a two-point
  // path ends up with one point and counts as no way.
  if (Vector3::Distance(before, end) >= kShortestStep) path->Add(end);
}

Vector3 SearchPathManager::Line2CircleXPoint(const Vector3& startPos, const Vector3& endPos, const Vector3& targetPos,
                                             float frontR, float sideR) {
  // The slope below would divide by zero. Going from z 0 to z 10 with both radii 2 gives z 8.
  if (startPos.x == endPos.x) return {endPos.x, endPos.y, endPos.z + (endPos.z - startPos.z > 0.f ? -frontR : frontR)};

  // Around endPos the line is z = slope * x + intercept. Put into the ellipse, that gives a x^2 + b x + c = 0.
  const Vector3 start = startPos - endPos;
  // The line runs through endPos, so the intercept is 0 but for rounding, and the crossings lie on
  // either side. From start x -10, z 0 with both radii 2: a = 4, b = 0, c = -16, the discriminant
  // is 256 and x is 2 or -2, of which -2 is nearer to the start.
  const float slope = start.z / start.x, intercept = start.z - slope * start.x;
  const float front2 = frontR * frontR, side2 = sideR * sideR;
  const float a = side2 + front2 * slope * slope;
  const float b = 2.f * front2 * slope * intercept;
  const float c = front2 * (intercept * intercept - side2);
  const float discriminant = b * b - 4.f * a * c;
  // Radii of 0 make `a` zero. ChangeEndPos passes its last point as the target too, so the end
  // then stays in place.
  if (a == 0.f || discriminant < 0.f) return targetPos == Vector3::zero ? endPos : targetPos;

  const auto crossing = [&](float root) {
    const float x = (-b + root) / (2.f * a);
    return Vector3(x, 0.f, slope * x + intercept);
  };
  const Vector3 first = crossing(std::sqrt(discriminant)), second = crossing(-std::sqrt(discriminant));
  Vector3 point = endPos + (Vector3::Distance(first, start) < Vector3::Distance(second, start) ? first : second);
  point.y = PhysicsUtil::GetGroundHeight(point);
  return point;
}

Vector3 SearchPathManager::GetLinePointByRadius(const Vector3& ptFrom, const Vector3& ptTo, float radius) const {
  const double dx = double{ptTo.x} - ptFrom.x, dz = double{ptTo.z} - ptFrom.z;
  const double major = std::max(std::abs(dx), std::abs(dz));
  Vector3 answer = Level(ptTo);
  // Equal points have no direction, and a span of kFar or more is not stepped through; both give
  // `ptTo`, as does a start already within the radius.
  if (!(major > 0.0 && major < Cell::kFar)) return answer;
  for (int i = 0; i <= major; ++i) {
    // A unit is measured along the longer axis. From 0, 0 to 10, 5 with radius 2 the steps are 1
    // and 0.5: 8, 4 is 2.24 away and is kept, 9, 4.5 is 1.12 away and ends the loop.
    const double x = ptFrom.x + i * (dx / major), z = ptFrom.z + i * (dz / major);
    if (std::sqrt((x - ptTo.x) * (x - ptTo.x) + (z - ptTo.z) * (z - ptTo.z)) < radius) break;
    answer = {static_cast<float>(x), 0.f, static_cast<float>(z)};
  }
  return answer;
}
