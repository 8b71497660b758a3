/*
 * Carries out the story steps' requests for sounds and scene objects, by a bus message or by a
 * lookup through the object manager.
 */
#include "story/internal/step_services.h"

#include <fmt/format.h>

#include "story/internal/story_line.h"
#include "world/objects/logic_object_manager.h"

namespace StoryEditor::Services {

void PostSound(int soundId, float delay) {
  // Sound 7 with a delay of 0.5 goes out as "7|0.5".
  if (soundId != 0) Bus().Notify(ELogicalMessageType::StorySound, fmt::format("{}|{}", soundId, Line::FromReal(delay)));
}

Ref<SceneObject> FindModel(uint64_t clientId) {
  return LogicObjectManager::Instance().FindObjectFromClientGUID(clientId);
}

void ReleaseModel(uint64_t clientId) {
  if (clientId == 0) return;
  if (const Ref<SceneObject> model = FindModel(clientId)) model->Release();
}

}  // namespace StoryEditor::Services
