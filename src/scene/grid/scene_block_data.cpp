/*
 * Keeps the scene's cells in two layers: the grid as it was read, and a copy with the open dynamic
 * blocks laid over it. A load sets geometry, cells and heights first and the dynamic blocks last;
 * loading or switching blocks then leads to `RefreshBlockDatas`, which rebuilds the copy and hands
 * it to `AStarRawData`. A cell size of 0 marks the state without a grid. On top of this, the
 * queries for heights and reachable places combine the cells with physics probes and rays.
 */
#include "scene/grid/scene_block_data.h"

#include <algorithm>
#include <cfloat>

#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "core/message/logical_message_notify.h"
#include "engine/physics/physics.h"
#include "logic/utility/layers.h"
#include "logic/utility/physics_util.h"
#include "scene/grid/astar_raw_data.h"

using Memory::MemoryBuffer;

namespace {

// The first probe that hits decides the height, so the centre has to come first.
constexpr Vector3 kGroundProbes[] = {Vector3::zero, Vector3::forward, Vector3::back, Vector3::left, Vector3::right};
constexpr Cell kCompass[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
constexpr float kShortestRay = 0.1f;
constexpr Vector3 kRayLift(0.f, 0.5f, 0.f);

/// Nothing, and a log line, when the bytes are malformed.
template <class Reader>
auto TryRead(Reader read) -> std::optional<decltype(read())> {
  // Only `FormatError` is turned into an empty result; other exceptions go on to the caller.
  try {
    return read();
  } catch (const FormatError& error) {
    LogSystem::LogError("Bad block file: {}", error.what());
    return std::nullopt;
  }
}

void GiveBack(const Ref<MemoryBuffer>& buffer) { Memory::MemoryAllocator::Instance().RecoverBuffer(buffer); }

}  // namespace

SceneBlockData::SceneBlockData() { Init(); }

void SceneBlockData::Init() {
  LogicalMessageNotify::Instance().AddNotify(ELogicalMessageType::SceneLoadBegin,
                                             {this, &SceneBlockData::OnLoadSceneBegin});
}

void SceneBlockData::OnLoadSceneBegin(const Any&, const Any&) {
  m_DynBlockData.clear();
  m_DynBlockOpenList.clear();
}

// ----- Loading

void SceneBlockData::LoadBlockData(const Ref<MemoryBuffer>& buff) {
  if (!buff) return;
  auto file = TryRead([&] { return BlockFile::Read(buff->data()); });
  m_readIndex = 0;
  // What was read owns its memory, so the buffer can go back now, and it does so after a failed
  // read too.
  GiveBack(buff);
  if (!file) return;
  UseFile(std::move(*file));
  // Set once the grid is in place and before the message goes out, so that a listener who asks
  // finds it loaded.
  m_IsBlockLoaded = true;
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::BlockDataReady);
}

void SceneBlockData::LoadDynBlockData(const Ref<MemoryBuffer>& buff) {
  if (!buff) return;
  auto rest = Unread(*buff);
  auto blocks = TryRead([&] { return BlockFile::ReadDynamicBlocks(rest); });
  m_readIndex = 0;
  GiveBack(buff);
  if (blocks) UseDynamicBlocks(std::move(*blocks));
}

void SceneBlockData::LoadFlyBlockData(const Ref<MemoryBuffer>& buff) {
  auto rest = Unread(*buff);
  // There is one height for each cell of the present grid, and that bounds the cell numbers. The
  // grid must therefore be loaded first: without one, every record is malformed.
  const auto heights = TryRead([&] { return BlockFile::ReadHeights(rest, std::ssize(m_fGroundHeights)); });
  if (!heights) return;
  // What is left in `rest` tells how far the section reached: 100 bytes with 30 left give position
  // 70. After a failure the position stays.
  m_readIndex = buff->size() - rest.size();
  UseHeights(*heights);
}

Bytes SceneBlockData::ReadBlockData(const Ref<MemoryBuffer>& buff, int size) {
  const auto rest = Unread(*buff);
  CheckRange(0, size, std::ssize(rest));
  m_readIndex += size;
  return {rest.begin(), rest.begin() + size};
}

std::span<const uint8_t> SceneBlockData::Unread(const MemoryBuffer& buff) const {
  // The position carries over from one buffer to the next, so it may lie past the end of a shorter
  // one, which then reads as empty.
  return buff.data().subspan(std::min<size_t>(m_readIndex, buff.size()));
}

void SceneBlockData::DropGrid() {
  // The size must be given, because a `BlockFile` has 1 by default and only 0 means no grid.
  UseFile({.cellSize = 0.f});
  m_IsBlockLoaded = false;
}

void SceneBlockData::UseFile(BlockFile file) {
  m_vBase = file.base;
  m_fCellSize = file.cellSize;
  m_bOriginalBlockDatas = New<CellGrid>(file.width, file.height, file.blocked);
  m_bCurBlockDatas = file.blocked;
  m_fGroundHeights.resize(file.blocked.size());
  // Until a height arrives, `GetFlyGroundHeight` gives 0 for both kinds of cell, as neither value
  // is positive.
  std::ranges::transform(file.blocked, m_fGroundHeights.begin(), [](bool blocked) { return blocked ? 0.f : -FLT_MAX; });
  UseHeights(file.heights);
  // This must come before the dynamic blocks, whose refresh keeps the width and height that
  // `AStarRawData` already has. With a cell size of 0 that refresh does nothing, and this call
  // alone takes the old grid from the finders.
  AStarRawData::Instance().InitBlockData(file.width, file.height, std::move(file.blocked));
  UseDynamicBlocks(std::move(file.dynamicBlocks));
}

void SceneBlockData::UseHeights(const std::vector<BlockFile::Height>& heights) {
  for (const auto& [cell, value] : heights) {
    m_fGroundHeights.at(cell) = value == BlockFile::Height::kUnlimited ? FLT_MAX : value;
  }
}

void SceneBlockData::UseDynamicBlocks(std::vector<BlockFile::DynamicBlock> blocks) {
  m_DynBlockData = std::move(blocks);
  m_DynBlockOpenList.clear();
  // Every new block starts open; what was switched off before is not carried over, even for an id
  // that returns.
  for (const auto& block : m_DynBlockData) m_DynBlockOpenList.push_back(block.id);
  RefreshBlockDatas();
}

// ----- Cells

int SceneBlockData::GetSceneWidth() const { return m_bOriginalBlockDatas->width(); }
int SceneBlockData::GetSceneHeight() const { return m_bOriginalBlockDatas->height(); }

Vector2 SceneBlockData::WorldPosToCell(const Vector3& pos) const {
  if (m_fCellSize == 0.f) return -Vector2::one;
  // Rounds down and not toward zero: with cells of size 1, a point 0.5 short of the base gives -1,
  // which is outside, where a cast would give cell 0.
  return {std::floor((pos.x - m_vBase.x) / m_fCellSize), std::floor((pos.z - m_vBase.z) / m_fCellSize)};
}

Vector2 SceneBlockData::WorldPosToCell(float x, float y, float z) const { return WorldPosToCell({x, y, z}); }

Vector3 SceneBlockData::CellToWorldPos(const Vector2& pt, bool calcY) const {
  // The half cell leads from the corner to the centre: with a base of 10 and a size of 2, column 3
  // gives 17.
  Vector3 centre(m_vBase.x + pt.x * m_fCellSize + m_fCellSize / 2.f, m_vBase.y,
                 m_vBase.z + pt.y * m_fCellSize + m_fCellSize / 2.f);
  if (calcY) centre.y = PhysicsUtil::GetGroundHeight(centre);
  return centre;
}

bool SceneBlockData::InWorldRange(const Vector2& pt) const {
  // Compared as floats, because -0.5 cut to an int would become 0 and count as inside.
  return pt.x >= 0.f && pt.x < GetSceneWidth() && pt.y >= 0.f && pt.y < GetSceneHeight();
}

bool SceneBlockData::InWorldRange(int x, int y) const { return m_bOriginalBlockDatas->Contains(x, y); }

bool SceneBlockData::WorldPosInWorldRange(const Vector3& pos) const { return InWorldRange(WorldPosToCell(pos)); }

bool SceneBlockData::IsBlock(int ix, int iy) const {
  // This has to come first: an empty grid contains no cell, so the test below would call
  // everything blocked.
  if (m_fCellSize == 0.f) return false;
  const CellGrid& grid = *m_bOriginalBlockDatas;
  return !grid.Contains(ix, iy) || m_bCurBlockDatas[grid.IndexOf(ix, iy)] == AStarRawData::SOLID_VALUE;
}

bool SceneBlockData::isBolck(const Vector3& pos) const {
  // A coordinate that is not finite becomes one outside every grid, so with a grid loaded such a
  // position is blocked.
  const Cell cell = Cell::Of(WorldPosToCell(pos));
  return IsBlock(cell.x, cell.y);
}

bool SceneBlockData::IsBolckByXYZ(float x, float y, float z) const { return isBolck({x, y, z}); }

// ----- Heights

float SceneBlockData::GetGroundHeight(const Vector3& pos) {
  const Cell cell = Cell::Of(WorldPosToCell(pos));
  if (!m_bOriginalBlockDatas->Contains(cell.x, cell.y)) return pos.y;
  const int index = m_bOriginalBlockDatas->IndexOf(cell.x, cell.y);
  // Probes do not depend on the height they are given, so the centre need not be put on the ground first.
  const Vector3 centre = CellToWorldPos(cell.point(), false);
  for (const Vector3& offset : kGroundProbes) {
    bool hit = false;
    const float height = PhysicsUtil::GetGroundHeight(centre + offset, hit);
    if (hit) return m_fGroundHeights.at(index) = height;
  }
  // No probe hit, so this is the height of the grid's base, and the cell keeps the height it had.
  return centre.y;
}

float SceneBlockData::GetGroundHeightXYZ(float x, float y, float z) { return GetGroundHeight({x, y, z}); }

float SceneBlockData::GetFlyGroundHeight(int x, int y) const {
  if (!m_bOriginalBlockDatas->Contains(x, y)) return FLT_MAX;
  const float height = m_fGroundHeights[m_bOriginalBlockDatas->IndexOf(x, y)];
  return height > 0.f && height < FLT_MAX ? height : 0.f;
}

// ----- Dynamic blocks

bool SceneBlockData::IsOpen(uint8_t id) const { return std::ranges::count(m_DynBlockOpenList, id) > 0; }

void SceneBlockData::AddOpenDynBlock(uint8_t id) {
  // Keeps the open list free of duplicates and unknown ids, and spares the finders a new grid when
  // nothing would change.
  if (IsOpen(id) || std::ranges::count(m_DynBlockData, id, &BlockFile::DynamicBlock::id) == 0) return;
  m_DynBlockOpenList.push_back(id);
  RefreshBlockDatas();
}

void SceneBlockData::RemoveOpenDynBlock(uint8_t id) {
  std::erase(m_DynBlockOpenList, id);
  RefreshBlockDatas();
}

void SceneBlockData::CLearOpenDynBlock() {
  m_DynBlockOpenList.clear();
  RefreshBlockDatas();
}

std::optional<std::vector<Vector2>> SceneBlockData::GetDynBlockPosById(uint8_t id) const {
  const auto block = std::ranges::find(m_DynBlockData, id, &BlockFile::DynamicBlock::id);
  // An unknown id gives nothing at all, whereas a known block without cells gives an empty list.
  if (block == m_DynBlockData.end()) return std::nullopt;
  std::vector<Vector2> cells;
  for (const Cell& cell : block->cells) cells.push_back(cell.point());
  return cells;
}

void SceneBlockData::RefreshBlockDatas() {
  if (m_fCellSize == 0.f) return;
  // This reference keeps the grid valid for the log lines at the end, whatever the hand-over sets
  // off.
  const Ref<const CellGrid> grid = m_bOriginalBlockDatas;
  std::vector<Cell> outside;
  // Starting again from the cells as read means that closing a block frees only what it alone
  // blocked. A cell that the file or another open block covers stays solid.
  m_bCurBlockDatas = grid->cells();
  for (const auto& block : m_DynBlockData) {
    if (!IsOpen(block.id)) continue;
    for (const Cell& cell : block.cells) {
      if (grid->Contains(cell.x, cell.y)) {
        m_bCurBlockDatas[grid->IndexOf(cell.x, cell.y)] = AStarRawData::SOLID_VALUE;
      } else {
        outside.push_back(cell);
      }
    }
  }
  // Passes a copy, since `IsBlock` goes on reading the member. Cells outside the grid were set
  // aside, so they neither write past the array nor hold up the hand-over.
  AStarRawData::Instance().ResetOriginBlockData(m_bCurBlockDatas);
  for (const Cell& cell : outside) {
    LogSystem::LogError("Error: DYN Block is Oversize, X = {} Y = {}, SceneWidth = {} SceneHeight = {}", cell.x, cell.y,
                        grid->width(), grid->height());
  }
}

// ----- Reachable places

bool SceneBlockData::GetClosestAvailablePos(const Vector3& targetPos, const Vector3& startPos, Vector3& pos) const {
  const Cell start = Cell::Of(WorldPosToCell(startPos)), target = Cell::Of(WorldPosToCell(targetPos));
  // The longer of the two distances, since a diagonal step covers both axes. From (0, 0) to (5, 2)
  // it is 5, and the loop looks at (1, 1), (2, 2), (3, 2) and (4, 2), but not at the two end
  // cells.
  const int rings = std::max(std::abs(target.x - start.x), std::abs(target.y - start.y));
  Cell last = start;
  for (int ring = 1; ring < rings; ++ring) {
    // Of the cells on this ring around the start, the one nearest to the target.
    const Cell next{std::clamp(target.x, start.x - ring, start.x + ring),
                    std::clamp(target.y, start.y - ring, start.y + ring)};
    if (IsBlock(next.x, next.y)) {
      // When the very first step is blocked, `last` is still the start's cell, and the result is
      // its centre on the ground, not `startPos` itself.
      pos = CellToWorldPos(last.point(), true);
      return false;
    }
    last = next;
  }
  pos = rings < 2 ? startPos : targetPos;
  return true;
}

Vector3 SceneBlockData::GetClosestAvailablePos2(const Vector3& targetPos, const Vector3& startPos) const {
  Vector3 pos;
  GetClosestAvailablePos(targetPos, startPos, pos);
  return pos;
}

bool SceneBlockData::IsPathBlocked(const Vector3& startPos, const Vector3& endPos) const {
  const Vector3 way = endPos - startPos;
  const float length = way.magnitude();
  // The negated comparison also ends here for a NaN length. Points this close together count as
  // unobstructed, so no direction is taken from a way of length zero.
  if (!(length >= kShortestRay)) return false;
  Engine::RaycastHit hit;
  return Engine::Physics::Raycast({startPos + kRayLift, way.normalized()}, hit, length,
                                  GlobalData::Instance().m_iCollisionGround);
}

bool SceneBlockData::HasObstacleBetween(const Vector3& startPos, const Vector3& endPos) const {
  return IsPathBlocked(startPos, endPos);
}

Vector3 SceneBlockData::FindWalkablePosition(const Vector3& targetPos, const Vector3& fromPos, int maxRadius) const {
  // The cell lookup comes first, so a blocked target costs no ray.
  if (!isBolck(targetPos) && !IsPathBlocked(fromPos, targetPos)) return targetPos;

  // Only these radii can reach a cell of the grid.
  const Cell target = Cell::Of(WorldPosToCell(targetPos));
  const int width = GetSceneWidth(), height = GetSceneHeight();
  // With a target at column -5, no smaller radius than 5 reaches column 0. In a grid of 10 x 10
  // the search then ends at 15 at the latest, however large `maxRadius` is. A `maxRadius` below
  // the nearest radius skips the loop.
  const int nearest = std::max({1, -target.x, -target.y, target.x - width, target.y - height});
  const int farthest = std::min(maxRadius, nearest + std::max(width, height));
  for (int radius = nearest; radius <= farthest; ++radius) {
    // Radius counts cells along each axis, so all eight directions at 2 come before any at 3,
    // although the diagonal ones at 2 lie about 2.8 cells away.
    for (const Cell& direction : kCompass) {
      const Cell cell{target.x + radius * direction.x, target.y + radius * direction.y};
      // `IsBlock` alone would not do: without a grid it calls nothing blocked, and the range test
      // is what turns every cell down.
      if (!InWorldRange(cell.x, cell.y) || IsBlock(cell.x, cell.y)) continue;
      // Put on the ground before the ray test, because the ray's end depends on its height.
      const Vector3 candidate = CellToWorldPos(cell.point(), true);
      if (!IsPathBlocked(fromPos, candidate)) return candidate;
    }
  }
  return Vector3::zero;
}

void SceneBlockData::ShowBlockData() {}
