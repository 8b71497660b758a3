#pragma once

#include <map>

#include "engine/scene/node.h"
#include "scene/grid/block_file.h"

namespace Pack {

/// What a walker can do, and how fine the grid is. Lengths are world units.
struct BlockSettings {
  float cellSize = 0.5f;
  /// In degrees.
  float maxSlope = 50.f;
  /// What is lower than this is stepped over.
  float stepHeight = 0.3f;
  /// What hangs higher than this is walked under.
  float clearance = 2.f;
  /// How far from a cell's middle what hangs lower than the clearance, such as a tree's crown, still blocks it, so
  /// that a walker anywhere in a free cell keeps its head out of it. Nearer than a little under half a cell it always
  /// does, as everything else that stands in the cell does.
  float overhangReach = 0.f;
  /// The colliders below each of these nodes make a dynamic block.
  std::map<uint8_t, Ref<Engine::Node>> dynamicBlocks;
};

/// The grid over the floor colliders of a live tree. Every other collider but a trigger is an obstacle. Nothing when
/// there is no floor.
std::optional<BlockFile> BakeBlocks(const Engine::Node& scene, const BlockSettings& settings);

}  // namespace Pack
