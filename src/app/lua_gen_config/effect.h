#pragma once

#include "base/exposure.h"
#include "effect/beam/line_system.h"
#include "effect/body/buff_texture_controller.h"
#include "effect/body/character_shader_utility.h"
#include "effect/body/damage_filter_controller.h"
#include "effect/body/dissolve_manager.h"
#include "effect/ground/foot_halo_system.h"
#include "effect/ground/ground_mesh_system.h"
#include "effect/material/check_scene_mask.h"
#include "effect/material/material_tween.h"
#include "effect/material/screen_material.h"
#include "effect/material/shader_controller.h"
#include "effect/material/standard_material_controller.h"
#include "effect/object/effect_components.h"
#include "effect/object/effect_controller.h"
#include "effect/preview/x_character.h"
#include "effect/screen/kyv_screen_blur.h"
#include "effect/screen/kyv_ui_bhd.h"
#include "effect/screen/post_gray_effect.h"
#include "effect/scripts/uv_animation.h"

namespace LuaGenConfig {

using ExposedEffectTypes =
    Exposed<CheckSceneMask, KyvScreenBlur, Kyv_UIBHD, MaterialTween, MaterialTween::FloatMaterialData, PostGrayEffect,
            ScreenMaterial, ShaderController, StandardMaterialAlphaTween, StandardMaterialBlendMode,
            StandardMaterialController, XCharacter, XCharacterType>;

using EffectPatchTypes =
    Patchable<EffectController, Effect::EffectData, EffectObject, EffectFollowComponent, EffectScaleComponent,
              LineSystem, LineObject, LineEffect::LineFixedObject, LineEffect::LineFollowObject>;

using EffectScriptPatchTypes =
    Patchable<Kyv_EffectAttach, Kyv_EffectBehaviour, Kyv_EffectCtrl, Kyv_Rotation, Kyv_TimeTool, Kyv_UvAnimation>;

using GroundPatchTypes =
    Patchable<GroundMeshData, GroundMeshObject, GroundMeshSystem, FootHalo::FootHaloObject, FootHalo::FootHaloSystem>;

using BodyPatchTypes =
    Patchable<BuffTextureController, BuffTextureObject, CharacterShaderUtility, DamageFilterController,
              DamageFilterData, DamageFilterMaterialData, DamageFilterTextureData, DissolveComponent, DissolveManager>;

}  // namespace LuaGenConfig
