#pragma once

#include "base/exposure.h"
#include "story/script_base_data.h"
#include "story/steps/camera_steps.h"
#include "story/steps/effect_steps.h"
#include "story/steps/model_steps.h"
#include "story/steps/player_steps.h"
#include "story/steps/signal_steps.h"
#include "story/steps/step_factory.h"
#include "story/story_controller.h"
#include "story/story_data.h"
#include "story/story_entry.h"
#include "story/story_file_controller.h"
#include "story/story_object_controller.h"

namespace LuaGenConfig {

using StoryPatchTypes =
    Patchable<StoryEditor::StoryController, StoryEditor::StoryFileController, StoryEditor::StoryObjectController,
              StoryEditor::StoryEntry, StoryEditor::StoryData, StoryEditor::StoryHeadData,
              StoryEditor::StoryEventTrrigerData, StoryEditor::StoryFileHeadData, StoryEditor::Script_BaseData>;

using ExposedStoryTypes = Exposed<StoryEditor::ETrrigerType, StoryEditor::EScriptType, StoryEditor::StepFactory>;

using StoryStepPatchTypes = Patchable<
    StoryEditor::Script_CameraControlData, StoryEditor::Script_CameraResetData, StoryEditor::Script_CameraLockAngleData,
    StoryEditor::Script_CameraShakerData, StoryEditor::Script_ModelCreateData, StoryEditor::Script_ModelActionData,
    StoryEditor::Script_ModelMoveData, StoryEditor::Script_ModelDestoryData, StoryEditor::Script_ModelEffectData,
    StoryEditor::Script_ModelBubbleData, StoryEditor::Script_ModelTweenData, StoryEditor::Script_ModelJumpData,
    StoryEditor::Script_PlayEffectData, StoryEditor::Script_PlayLineEffectData, StoryEditor::Script_PlayerMoveData,
    StoryEditor::Script_PlayerActionData, StoryEditor::Script_PlayerLockActionData,
    StoryEditor::Script_PlayerAutoTaskData, StoryEditor::Script_PlayerAspectData, StoryEditor::Script_PlayerClickData,
    StoryEditor::Script_PlayerTransferData, StoryEditor::Script_DialogueData, StoryEditor::Script_BossComeData,
    StoryEditor::Script_EyeData, StoryEditor::Script_JumpData, StoryEditor::Script_WaitEventData,
    StoryEditor::Script_ShieldData, StoryEditor::Script_SoundData>;

using ExposedStoryStepTypes =
    Exposed<StoryEditor::StoryCameraShakerData, StoryEditor::StoryModelCreateData, StoryEditor::StoryModelActionData,
            StoryEditor::StoryModelMoveData, StoryEditor::StoryModelDestoryData, StoryEditor::StoryModelBubbleData,
            StoryEditor::EStoryModelType, StoryEditor::StoryModelJumpData, StoryEditor::StoryDialogueData,
            StoryEditor::EDialogueType, StoryEditor::EEyeType>;

}  // namespace LuaGenConfig
