#pragma once

#include "base/exposure.h"
#include "scene/graph/bellman_ford.h"
#include "scene/graph/bfs_for_adj_list.h"
#include "scene/graph/bfs_for_map.h"
#include "scene/grid/astar_path_finder.h"
#include "scene/grid/astar_raw_data.h"
#include "scene/grid/scene_block_data.h"
#include "scene/grid/scene_block_loader.h"
#include "scene/path/path_component.h"
#include "scene/path/path_manager.h"
#include "scene/patrol/patrol_manager.h"

namespace LuaGenConfig {

using GridPatchTypes = Patchable<SceneBlockData, SceneBlockLoader, AStarPathFinder, AStarRawData>;

using GraphPatchTypes = Patchable<BellManFord, Algorithm::BFSBase, Algorithm::BFSForAdjList, Algorithm::BFSForMap>;

using RoutePatchTypes = Patchable<Logic::Other::Patrol::PatrolManager, Logic::Other::Patrol::PatrolPathItem,
                                  Logic::Other::Patrol::PatrolPlayer, Logic::Others::Path::PathManager,
                                  Logic::Others::Path::PathPlayer, Logic::Others::Path::PathUtils, PathComponent>;

}  // namespace LuaGenConfig
