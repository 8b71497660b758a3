#pragma once

#include "base/exposure.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/animation/animation_name.h"
#include "logic/animation/slow_anim_component.h"
#include "logic/fsm/fsm_machine.h"
#include "logic/material/model_material_component.h"
#include "logic/message/logic_notify_data.h"
#include "logic/model/game_object_pool.h"
#include "logic/model/modle_layer_component.h"
#include "logic/object/creature_object.h"
#include "logic/utility/ease_utils.h"
#include "logic/utility/layers.h"
#include "logic/utility/logic_math_util.h"
#include "logic/utility/physics_util.h"

namespace LuaGenConfig {

using ExposedLogicTypes =
    Exposed<LogicObjectBase, AnimationObject, CreatureObject, AnimationComponent, EAnimationName, ELayerName, EaseUtils,
            EEaseType, Logic::FSM::FSMMachine, LogicNotifyData, EActionCancelType>;

using LuaBoundLogicTypes = Bound<IObjectAction, Logic::FSM::FSMStateBase>;

using LogicPatchTypes =
    Patchable<ComponentBase, ComponentObject, ModelData, ModelObject, GameObjectPool, ModelMaterialComponent,
              ModleLayerComponent, ActionAnimationComp, SlowAnimComponent, GlobalData, LogicMathUtil, PhysicsUtil>;

}  // namespace LuaGenConfig
