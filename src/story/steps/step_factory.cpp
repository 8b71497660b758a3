/*
 * Makes story steps from their kind or from the class name line of a file, and gives the line for
 * a kind. All three ways use one table fixed at compile time, so names and kinds cannot disagree
 * between reading and writing. Find uses the kind's number as a position in the table, which holds
 * only because the static_assert checks the order. A new kind needs a row at its number and a
 * larger array size.
 */
#include "story/steps/step_factory.h"

#include <array>

#include "story/steps/camera_steps.h"
#include "story/steps/effect_steps.h"
#include "story/steps/model_steps.h"
#include "story/steps/player_steps.h"
#include "story/steps/signal_steps.h"

namespace StoryEditor {

namespace {

// Ends with the dot and is shared by both directions, so each line ClassNameLine gives for a known
// kind is accepted by CreateByLine.
constexpr std::string_view kNamespace = "StoryEditor.";

// Gives every step class the same function signature, so that one pointer type in Kind can hold
// them all.
template <class T>
Ref<Script_BaseData> Make() {
  return New<T>();
}

struct Kind {
  EScriptType type;
  // Without the namespace. It is matched against files, so changing a name here stops lines that
  // carry the old one from being recognised.
  std::string_view className;
  Ref<Script_BaseData> (*make)();
};

/// Every kind, by its number.
constexpr std::array<Kind, 28> kKinds = {{
    {EScriptType::CameraControl, "Script_CameraControlData", Make<Script_CameraControlData>},
    {EScriptType::CameraReset, "Script_CameraResetData", Make<Script_CameraResetData>},
    {EScriptType::CameraLockAngle, "Script_CameraLockAngleData", Make<Script_CameraLockAngleData>},
    {EScriptType::CameraShaker, "Script_CameraShakerData", Make<Script_CameraShakerData>},
    {EScriptType::ModelCreate, "Script_ModelCreateData", Make<Script_ModelCreateData>},
    {EScriptType::ModelAction, "Script_ModelActionData", Make<Script_ModelActionData>},
    {EScriptType::ModelMove, "Script_ModelMoveData", Make<Script_ModelMoveData>},
    {EScriptType::ModelDestory, "Script_ModelDestoryData", Make<Script_ModelDestoryData>},
    {EScriptType::ModelEffect, "Script_ModelEffectData", Make<Script_ModelEffectData>},
    {EScriptType::ModelBubble, "Script_ModelBubbleData", Make<Script_ModelBubbleData>},
    {EScriptType::ModelTween, "Script_ModelTweenData", Make<Script_ModelTweenData>},
    {EScriptType::ModelJump, "Script_ModelJumpData", Make<Script_ModelJumpData>},
    {EScriptType::PlayEffect, "Script_PlayEffectData", Make<Script_PlayEffectData>},
    {EScriptType::PlayLineEffect, "Script_PlayLineEffectData", Make<Script_PlayLineEffectData>},
    {EScriptType::PlayerMove, "Script_PlayerMoveData", Make<Script_PlayerMoveData>},
    {EScriptType::PlayerAction, "Script_PlayerActionData", Make<Script_PlayerActionData>},
    {EScriptType::PlayerLockAction, "Script_PlayerLockActionData", Make<Script_PlayerLockActionData>},
    {EScriptType::PlayerAutoTask, "Script_PlayerAutoTaskData", Make<Script_PlayerAutoTaskData>},
    {EScriptType::PlayerAspect, "Script_PlayerAspectData", Make<Script_PlayerAspectData>},
    {EScriptType::PlayerClick, "Script_PlayerClickData", Make<Script_PlayerClickData>},
    {EScriptType::PlayerTransfer, "Script_PlayerTransferData", Make<Script_PlayerTransferData>},
    {EScriptType::Dialogue, "Script_DialogueData", Make<Script_DialogueData>},
    {EScriptType::BossCome, "Script_BossComeData", Make<Script_BossComeData>},
    {EScriptType::Eye, "Script_EyeData", Make<Script_EyeData>},
    {EScriptType::Jump, "Script_JumpData", Make<Script_JumpData>},
    {EScriptType::WaitEvent, "Script_WaitEventData", Make<Script_WaitEventData>},
    {EScriptType::Shield, "Script_ShieldData", Make<Script_ShieldData>},
    {EScriptType::Sound, "Script_SoundData", Make<Script_SoundData>},
}};

// Row i must hold number i + 1: CameraControl is 1 at row 0, Sound is 28 at row 27. A size raised
// to 29 without a new row fails too, since the empty row's type is 0 and not 29.
static_assert(
    [] {
      for (size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<size_t>(kKinds[i].type) != i + 1) return false;
      }
      return true;
    }(),
    "the table is in the kinds' order");

const Kind* Find(EScriptType type) {
  // The subtraction is unsigned, so 0 wraps to a huge index and one comparison rejects both ends:
  // 28 gives row 27, while 29 gives 28, which is out of range.
  const auto index = static_cast<size_t>(type) - 1;
  return index < kKinds.size() ? &kKinds[index] : nullptr;
}

}  // namespace

Ref<Script_BaseData> StepFactory::Create(EScriptType kind) {
  const Kind* found = Find(kind);
  return found ? found->make() : nullptr;
}

// The rest of the line must equal a class name exactly: "StoryEditor.Script_EyeData" leaves
// "Script_EyeData" and makes an eye step, while a trailing space gives null. The table is ordered
// by number, so names are searched one by one.
Ref<Script_BaseData> StepFactory::CreateByLine(std::string_view classNameLine) {
  if (!classNameLine.starts_with(kNamespace)) return nullptr;
  const std::string_view className = classNameLine.substr(kNamespace.size());
  for (const Kind& kind : kKinds) {
    if (kind.className == className) return kind.make();
  }
  return nullptr;
}

// An unknown kind gives an empty string, which CreateByLine in turn answers with null.
std::string StepFactory::ClassNameLine(EScriptType kind) {
  const Kind* found = Find(kind);
  return found ? std::string(kNamespace) + std::string(found->className) : std::string();
}

}  // namespace StoryEditor
