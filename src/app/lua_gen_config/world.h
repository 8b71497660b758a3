#pragma once

#include "base/exposure.h"
#include "world/action_event_manager.h"
#include "world/objects/asyn_logic_object.h"
#include "world/objects/equipment_manager.h"
#include "world/objects/logic_object_interface.h"
#include "world/objects/logic_object_manager.h"
#include "world/objects/npc_animation_comp.h"
#include "world/objects/player_actions.h"
#include "world/objects/player_animation_comp.h"
#include "world/objects/render_object_interface.h"
#include "world/objects/script_queries.h"
#include "world/objects/team_mgr.h"
#include "world/path/search_path_manager.h"
#include "world/ride/flying_controller.h"
#include "world/ride/mount_manager.h"
#include "world/ride/step_speed_component.h"

namespace LuaGenConfig {

using WorldPatchTypes = Patchable<ActionEventManager, SearchPathManager>;

using ExposedObjectTypes = Exposed<ELogicalClass, FightManager, ResourcePathManager, TeamMgr::TeamMemberInfo,
                                   FlyingAction, FlyingController, FlyingState>;

using ObjectPatchTypes =
    Patchable<SceneObjectManager, LogicObjectManager, SceneObject, RoleObject, PlayerObject, NpcObject,
              GroundItemObject, PortalObject, NpcAnimationComp, PlayerAnimationComp, LogicObjectInterface,
              RenderObjectInterface, AsynLogicObject, EquipmentManager, TeamMgr, PickAction, SitAction, StruggleAction,
              TalkAction, TempAction, ActionLua::ActionLuaController>;

using RidePatchTypes = Patchable<MountComponent, MountManager, MountObject, MountObjectController, StepSpeedComponent>;

}  // namespace LuaGenConfig
