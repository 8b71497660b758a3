/*
 * Frees, shrinks and restores the memory that the client's pools hold, through three steps handed
 * to `GCController`. `Collect` clears the pools, while `Limit` lowers caps for a time of low
 * memory and `Restore` raises them again. The steps keep no state of their own: they work on
 * singletons and static pools, and each tells its listeners through `Announce`. What `Limit`
 * lowers has its counterpart in `Restore`, and that pairing must hold for a new pool too.
 */
#include "app/clean_up.h"

#include "action/skill/ammo_system.h"
#include "action/skill/skill_components.h"
#include "core/io/file_system.h"
#include "core/memory/gc_controller.h"
#include "core/memory/memory_allocator.h"
#include "core/memory/object_poll.h"
#include "core/message/logical_message_notify.h"
#include "effect/beam/line_system.h"
#include "effect/body/buff_texture_controller.h"
#include "effect/body/damage_filter_data.h"
#include "effect/body/dissolve_component.h"
#include "effect/ground/ground_mesh_system.h"
#include "effect/object/effect_components.h"
#include "effect/object/effect_controller.h"
#include "logic/action/action_pool.h"
#include "logic/animation/slow_anim_component.h"
#include "logic/material/model_material_component.h"
#include "logic/model/game_object_pool.h"
#include "logic/model/modle_layer_component.h"
#include "logic/mount/model_mount_point_component.h"
#include "logic/mount/mountpoint_component.h"
#include "logic/part/exchange_part_component.h"
#include "logic/part/exchange_part_controller.h"
#include "logic/part/part_combine.h"
#include "logic/sound/sound_controller.h"
#include "logic/spawn/asyn_load_mono_pool.h"
#include "resource/download/download_global.h"
#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/res_load_batch.h"
#include "resource/load/resource_load_global.h"
#include "scene/additive/additive_scene_object.h"
#include "scene/flock/flock_pool.h"
#include "scene/path/path_manager.h"
#include "script/collector.h"
#include "script/lua_manager.h"
#include "ui/framework/core/iu.h"
#include "ui/game/head_info/head_info_component.h"
#include "ui/game/head_info/head_item_base.h"
#include "world/ride/mount_object_controller.h"
#include "world/ride/step_speed_component.h"

namespace {

/// Listeners hear of each step before any pool is touched, so what they give back is freed too.
void Announce(ELogicalMessageType message) { LogicalMessageNotify::Instance().Notify(message); }

// Pools do not register themselves here: one missing from this list keeps its objects unless
// something else clears it.
void Collect() {
  // Scripts are collected before the pools, because what they release can land in a pool, and one
  // already emptied would keep it until the next collection.
  LuaManager::Instance().GC();
  Announce(ELogicalMessageType::GameGC);
  ActionPool::Instance().Clear();
  GameObjectPool::Instance().Clear();
  ExchangePartComponent::Clear();
  PartCombine::Clear();
  ModelMountPointComponent::Clear();
  MaterialCtlData::Clear();
  ModelMaterialComponent::Clear();
  ModleLayerComponent::Clear();
  SlowAnimComponent::Clear();
  DamageFilterMaterialData::ClearPool();
  DamageFilterTextureData::ClearPool();
  Flock::FlockPool::Instance().ClearAllPoll();
  GroundMeshSystem::Instance().ClearPool();
  LineSystem::Instance().ClearPool();
  MountpointComponent::ClearPool();
  EffectController::Instance().ClearPool();
  EffectFollowComponent::ClearPool();
  EffectScaleComponent::ClearPool();
  ExchangePartController::Instance().ClearPool();
  SoundController::Instance().ClearPool();
  Logic::Others::Path::PathManager::Instance().ClearPool();
  AmmoSystem::Instance().ClearPool();
  SkillCompPool::Instance().ClearPool();
  AsynLoadMonoPool::Instance().ClearAllData();
  BuffTextureController::Instance().ClearMemory();
  MountObjectController::Instance().ClearMemory();
  DissolveComponent::Clear();
  StepSpeedComponent::Clear();
  ResLoadBatch::Instance().ClearPool();
  AdditiveSceneObject::ClearPool();
  Download::DownloadGlobal::ClearAllPool();
  FileSystem::Instance().ClearMemory();
  ResourceLoad::ResourceLoadGlobal::ClearAllPool();
  Memory::MemoryAllocator::Instance().GC(false);
  // Comes after the model, effect and sound pools, whose objects may still refer to loaded assets.
  ResourceLoad::AsyncLoadDependentManager::Instance().UnLoadAllAsset(false);
  HeadInfo::HeadItemBase::ClearPool();
  HeadInfo::HeadInfoComponent::Clear();
  // The UI's resource manager may be absent; the other steps do not depend on it.
  if (IU::resMgr) IU::resMgr->Clear();
  // Last, so that objects held only by the pools above are already let go when the collector runs.
  Collector::Collect();
}

void Limit() {
  Announce(ELogicalMessageType::LowMemory);
  Download::DownloadGlobal::LimitPool();
  ResourceLoad::ResourceLoadGlobal::LimitPool();
  Memory::MemoryAllocator::Instance().LimitData();
  // From here until `Restore`, these four caps stay at 0; their old values are not kept.
  ActionPool::Instance().set_iMaxObjectCache(0);
  GameObjectPool::Instance().set_iMaxGames(0);
  SimpleObjectPollGlobal::iMaxNodeCount = 0;
  AsynLoadMonoPool::Instance().set_MaxCache(0);
}

// Since `Limit` saves none of the four caps it sets to 0, they return to fixed numbers: 20 for
// `GameObjectPool`, 50 for `AsynLoadMonoPool` and a named constant for each of the others. A cap
// that was set differently before is not brought back.
void Restore() {
  Announce(ELogicalMessageType::NormlMemory);
  Download::DownloadGlobal::SetDefaultPool();
  ResourceLoad::ResourceLoadGlobal::SetDefaultPool();
  Memory::MemoryAllocator::Instance().RecoverData();
  GameObjectPool::Instance().set_iMaxGames(20);
  ActionPool::Instance().set_iMaxObjectCache(ActionPool::kNormalObjectCache);
  AsynLoadMonoPool::Instance().set_MaxCache(50);
  SimpleObjectPollGlobal::iMaxNodeCount = SimpleObjectPollGlobal::kNormalNodeCount;
}

}  // namespace

// Naming the fields matters, as the three functions have the same signature and a swap would
// compile unnoticed.
void InstallCleanUp() { GCController::Install({.collect = Collect, .limit = Limit, .restore = Restore}); }
