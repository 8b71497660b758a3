#pragma once

#include <optional>

#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"
#include "scene/grid/block_file.h"

/// Where one can walk in the current scene: square cells over world x and z, with a height each for flying, and groups
/// of cells, the dynamic blocks, that can be switched. It keeps `AStarRawData` up to date. Main thread only.
class SceneBlockData final : public CoreSingleton<SceneBlockData> {
 public:
  /// Listens for scene loads. It has run by the time anybody gets the instance.
  void Init();

  /// Replaces the grid with that of a block file, all of whose dynamic blocks start switched on, and posts
  /// `BlockDataReady`. A malformed file is logged and changes nothing. The caller gives up the buffer.
  void LoadBlockData(const Ref<Memory::MemoryBuffer>& buff);
  /// Replaces the dynamic blocks with the records from the read position on. The caller gives up the buffer.
  void LoadDynBlockData(const Ref<Memory::MemoryBuffer>& buff);
  /// Takes heights from the section at the read position.
  void LoadFlyBlockData(const Ref<Memory::MemoryBuffer>& buff);
  /// The bytes at the read position, which moves past them. The first two loads leave it at 0.
  Bytes ReadBlockData(const Ref<Memory::MemoryBuffer>& buff, int size);
  /// Back to having no grid.
  NATIVE void DropGrid();

  /// Loaders clear it before they fetch a file; the old grid answers until the new one is read.
  PROPERTY bool IsBlockLoaded() const { return m_IsBlockLoaded; }
  void set_IsBlockLoaded(bool loaded) { m_IsBlockLoaded = loaded; }
  int GetSceneWidth() const;
  int GetSceneHeight() const;
  NATIVE float cellSize() const { return m_fCellSize; }

  /// Without a grid, (-1, -1).
  Vector2 WorldPosToCell(const Vector3& pos) const;
  Vector2 WorldPosToCell(float x, float y, float z) const;
  /// The cell's centre: on the ground with `calcY`, and otherwise at the height of the grid's base.
  Vector3 CellToWorldPos(const Vector2& pt, bool calcY) const;
  bool InWorldRange(const Vector2& pt) const;
  bool InWorldRange(int x, int y) const;
  bool WorldPosInWorldRange(const Vector3& pos) const;

  /// Everything outside the grid is blocked, but without a grid nothing is.
  bool IsBlock(int ix, int iy) const;
  bool isBolck(const Vector3& pos) const;
  bool IsBolckByXYZ(float x, float y, float z) const;

  /// The ground at the centre of the position's cell or, failing that, one unit beside it. What it finds becomes the
  /// cell's height. Outside the grid, the position's own y.
  float GetGroundHeight(const Vector3& pos);
  float GetGroundHeightXYZ(float x, float y, float z);
  /// The cell's height when that is positive and has a limit, else 0. Outside the grid, the largest float.
  float GetFlyGroundHeight(int x, int y) const;

  /// An "open" block is one that is switched on, and blocks its cells.
  void AddOpenDynBlock(uint8_t id);
  void RemoveOpenDynBlock(uint8_t id);
  void CLearOpenDynBlock();
  std::optional<std::vector<Vector2>> GetDynBlockPosById(uint8_t id) const;
  /// Lays the open blocks over the grid as it was read, and hands the result to the finders.
  void RefreshBlockDatas();

  /// Heads for the target, diagonally first. False, with the last free cell, when a blocked one is in the way. A target
  /// in the same or a neighbouring cell gives the start.
  bool GetClosestAvailablePos(const Vector3& targetPos, const Vector3& startPos, OUT Vector3& pos) const;
  Vector3 GetClosestAvailablePos2(const Vector3& targetPos, const Vector3& startPos) const;
  /// Whether a ray, half a unit above the two points, hits ground.
  bool IsPathBlocked(const Vector3& startPos, const Vector3& endPos) const;
  bool HasObstacleBetween(const Vector3& startPos, const Vector3& endPos) const;
  /// The target, or the nearest free cell in one of eight directions from it, that is in plain view of `fromPos`. The
  /// zero vector when there is none.
  Vector3 FindWalkablePosition(const Vector3& targetPos, const Vector3& fromPos, int maxRadius) const;

  /// Does nothing; scripts may patch it.
  void ShowBlockData();
  /// Forgets the dynamic blocks. Their cells stay as they are until the next refresh.
  void OnLoadSceneBegin(const Any& value, const Any& attachParam);

 private:
  friend CoreSingleton;
  SceneBlockData();

  std::span<const uint8_t> Unread(const Memory::MemoryBuffer& buff) const;
  void UseFile(BlockFile file);
  void UseHeights(const std::vector<BlockFile::Height>& heights);
  void UseDynamicBlocks(std::vector<BlockFile::DynamicBlock> blocks);
  bool IsOpen(uint8_t id) const;

  Vector3 m_vBase;
  float m_fCellSize = 0.f;  ///< 0 without a grid
  Ref<const CellGrid> m_bOriginalBlockDatas = New<CellGrid>();
  Bytes m_bCurBlockDatas;
  std::vector<float> m_fGroundHeights;
  std::vector<BlockFile::DynamicBlock> m_DynBlockData;
  std::vector<uint8_t> m_DynBlockOpenList;
  size_t m_readIndex = 0;
  bool m_IsBlockLoaded = false;
};
