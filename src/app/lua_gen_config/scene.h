#pragma once

#include "base/exposure.h"
#include "scene/additive/additive_scene_controller.h"
#include "scene/additive/split_mono_root_data.h"
#include "scene/decoration/timed_visibility.h"
#include "scene/environment/environment_manager.h"
#include "scene/environment/fog_controller.h"
#include "scene/environment/layer_val.h"
#include "scene/environment/light_controller.h"
#include "scene/environment/material_kit_render.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/sky_controller.h"
#include "scene/environment/tide_projected_grid.h"
#include "scene/environment/tide_reflection.h"
#include "scene/environment/water_wave_renderer.h"
#include "scene/flock/flock_manager.h"
#include "scene/flock/flock_pool.h"
#include "scene/graph/bellman_ford.h"
#include "scene/graph/bfs_for_adj_list.h"
#include "scene/graph/bfs_for_map.h"
#include "scene/grid/astar_path_finder.h"
#include "scene/grid/astar_raw_data.h"
#include "scene/grid/scene_block_data.h"
#include "scene/grid/scene_block_loader.h"
#include "scene/load/scene_bundle_loader.h"
#include "scene/load/scene_load_manager.h"
#include "scene/load/scene_pre_download_data.h"
#include "scene/load/scene_pre_loader_new.h"
#include "scene/path/path_component.h"
#include "scene/path/path_manager.h"
#include "scene/patrol/patrol_manager.h"
#include "scene/trigger/camera_trigger.h"
#include "scene/trigger/event_trigger.h"
#include "scene/trigger/jump_point_trigger.h"
#include "scene/trigger/slip_point_trriger.h"

namespace LuaGenConfig {

using ExposedSceneTypes =
    Exposed<LoadResultInfo, SplitMonoRootData, LightInfo, RendererInfo, LAYER_VAL, CreatRoleDelay>;

using EnvironmentPatchTypes =
    Patchable<RenderCore::MaterialKitRenderBackEnd, RenderCore::MaterialKitRender, FogController, AreaFogChange,
              EnvironmentManager, ScenePartLightmapData, LightController, SkyController, TOcean::TideOcean,
              TOcean::TideProjectedGrid, TOcean::TideReflection, WaveRenderer, WaterWaveRenderer>;

using SceneLoadPatchTypes = Patchable<SceneLoadManager, SceneNewManager, SceneBundleLoader2, ScenePreDownloadData,
                                      ScenePreLoaderNew, AdditiveSceneController, AdditiveSceneObject>;

using FlockPatchTypes = Patchable<FlockManager, Flock::FlockControl, Flock::FlockItem, Flock::FlockPool>;

using TriggerPatchTypes =
    Patchable<Trigger::CameraTrigger, Trigger::EventTrigger, Trigger::JumpPointTrigger, Trigger::SlipPointTrriger>;

using GridPatchTypes = Patchable<SceneBlockData, SceneBlockLoader, AStarPathFinder, AStarRawData>;

using GraphPatchTypes = Patchable<BellManFord, Algorithm::BFSBase, Algorithm::BFSForAdjList, Algorithm::BFSForMap>;

using RoutePatchTypes = Patchable<Logic::Other::Patrol::PatrolManager, Logic::Other::Patrol::PatrolPathItem,
                                  Logic::Other::Patrol::PatrolPlayer, Logic::Others::Path::PathManager,
                                  Logic::Others::Path::PathPlayer, Logic::Others::Path::PathUtils, PathComponent>;

}  // namespace LuaGenConfig
