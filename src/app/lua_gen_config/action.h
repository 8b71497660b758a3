#pragma once

#include "action/core/action_interface.h"
#include "action/core/damage_actions.h"
#include "action/core/jump_controller.h"
#include "action/core/move_attack_action.h"
#include "action/core/no_move_action.h"
#include "action/core/rotate_controller.h"
#include "action/core/simple_actions.h"
#include "action/core/slip_action.h"
#include "action/skill/ammo_system.h"
#include "action/skill/skill_action.h"
#include "action/skill/skill_cd_manager.h"
#include "action/skill/skill_control_commands.h"
#include "action/skill/skill_damage_controller.h"
#include "action/skill/skill_s2c_effect_controller.h"
#include "action/skill/skill_script.h"
#include "action/skill/skill_show_commands.h"
#include "action/skill/skill_util.h"
#include "base/exposure.h"

namespace LuaGenConfig {

using ExposedSkillTypes =
    Exposed<ESkillExecuteFuncType, ESkillTargetType, SkillCmdDataHappenDamage, SkillAmmo::EAmmoType>;

using ActionPatchTypes =
    Patchable<ActionInterface, JumpController, MoveController, RotateController, CreatureAction,
              RoleAction::SubAction::CastAction, DamageAction, DamageBeatBackAction, DamageConvergeAction,
              DamageFlyAction, DieAction, EmptyAction, IdleAction, JumpAction, MoveAttackAction, MovementAction,
              NoMoveAction, ReviveAction, SkillAction, SlipAction>;

using SkillPatchTypes =
    Patchable<SkillCDManager, SkillDamageController, SkillS2CEffectController, SkillScript, SkillScriptData, SkillUtil,
              SkillAmmo::AmmoFixedObject, SkillAmmo::AmmoFollowObject, SkillAmmo::AmmoObject, AmmoSystem>;

using SkillCommandPatchTypes =
    Patchable<SkillCmd::SkillCmdBase, SkillCmd::SkillCmdPool, SkillCmd::SkillCmdAmmo, SkillCmd::SkillCmdAnimation,
              SkillCmd::SkillCmdAnimationSpeed, SkillCmd::SkillCmdCameraShake, SkillCmd::SkillCmdCanApproach,
              SkillCmd::SkillCmdCanMove, SkillCmd::SkillCmdComplete, SkillCmd::SkillCmdDisableCancel,
              SkillCmd::SkillCmdDisableJoin, SkillCmd::SkillCmdDontApproach, SkillCmd::SkillCmdDontMove,
              SkillCmd::SkillCmdEffect, SkillCmd::SkillCmdEnableCancel, SkillCmd::SkillCmdEnableJoin,
              SkillCmd::SkillCmdFaceToTarget, SkillCmd::SkillCmdFilter, SkillCmd::SkillCmdPreAnimation,
              SkillCmd::SkillCmdRandomEffect, SkillCmd::SkillCmdRush, SkillCmd::SkillCmdSound>;

using SkillRecordPatchTypes =
    Patchable<SkillCmd::SkillCmdDataBase, SkillCmd::SkillCmdDataAmmo, SkillCmd::SkillCmdDataAnimation,
              SkillCmd::SkillCmdDataAnimationSpeed, SkillCmd::SkillCmdDataCameraShake,
              SkillCmd::SkillCmdDataCanApproach, SkillCmd::SkillCmdDataCanMove, SkillCmd::SkillCmdDataDisableJoin,
              SkillCmd::SkillCmdDataEffect, SkillCmd::SkillCmdDataEnableJoin, SkillCmd::SkillCmdDataFilter,
              SkillCmd::SkillCmdDataPreAnimation, SkillCmd::SkillCmdDataRandomEffect, SkillCmd::SkillCmdDataRush,
              SkillCmd::SkillCmdDataSound>;

using SkillComponentPatchTypes =
    Patchable<SkillComponents::SkillCompBase, SkillComponents::SkillCompAnimationSpeed,
              SkillComponents::SkillCompApproach, SkillComponents::SkillCompInterrupt, SkillComponents::SkillCompJoin,
              SkillComponents::SkillCompMove, SkillComponents::SkillCompRush>;

}  // namespace LuaGenConfig
