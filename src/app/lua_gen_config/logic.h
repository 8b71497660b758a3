#pragma once

#include "base/exposure.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/animation/animation_name.h"
#include "logic/animation/slow_anim_component.h"
#include "logic/camera/camera_shake_controller.h"
#include "logic/camera/follow_camera_control.h"
#include "logic/fsm/fsm_machine.h"
#include "logic/material/model_material_component.h"
#include "logic/message/logic_notify_data.h"
#include "logic/model/game_object_pool.h"
#include "logic/model/modle_layer_component.h"
#include "logic/mount/model_mount_point_component.h"
#include "logic/mount/mono_interface.h"
#include "logic/mount/mount_point_manager.h"
#include "logic/mount/mountpoint_component.h"
#include "logic/object/creature_object.h"
#include "logic/part/exchange_part_component.h"
#include "logic/part/exchange_part_controller.h"
#include "logic/part/part_bake_atals_util.h"
#include "logic/part/part_combine.h"
#include "logic/part/part_merge_mesh_util.h"
#include "logic/sound/sound_controller.h"
#include "logic/spawn/asyn_load_mono_pool.h"
#include "logic/spawn/logic_mono_manager.h"
#include "logic/utility/ease_utils.h"
#include "logic/utility/layers.h"
#include "logic/utility/logic_math_util.h"
#include "logic/utility/physics_util.h"

namespace LuaGenConfig {

using ExposedLogicTypes =
    Exposed<LogicObjectBase, AnimationObject, CreatureObject, AnimationComponent, EAnimationName, ELayerName, EaseUtils,
            EEaseType, Logic::FSM::FSMMachine, LogicNotifyData, EActionCancelType>;

using LuaBoundLogicTypes = Bound<IObjectAction, Logic::FSM::FSMStateBase>;

using LogicPatchTypes = Patchable<ComponentBase, ComponentObject, ModelData, ModelObject, GameObjectPool,
                                  ModelMaterialComponent, ModleLayerComponent, ActionAnimationComp, SlowAnimComponent,
                                  GlobalData, LogicMathUtil, PhysicsUtil, CameraShakeController, FollowCameraControl>;

using MountPointPatchTypes = Patchable<MonoInterface, ModelMountPointComponent, Logic::Component::ModleMountPointData,
                                       MountpointComponent, MountPoint::MountPointDataMgr, MountPointManager>;

using EquipmentPatchTypes =
    Patchable<ExchangePartComponent, ExchangePartController, ExchangePartObject, Part::ExchangePartObjectPool,
              PartCombine, Logic::Component::PartMergeMeshUtil, Logic::Component::PartBakeAtalsUtil>;

using SoundPatchTypes = Patchable<SoundController, Sound::SoundData, SoundObject>;

using SpawnPatchTypes = Patchable<AsynLoadMonoPool, MonoDispatch::AsynLoadMonoPoolData, LogicMonoManager>;

}  // namespace LuaGenConfig
