#pragma once

#include <cstdint>

#include "core/message/logical_message_notify.h"
#include "world/objects/scene_object.h"

// What the steps use of the world and the message bus, in one place.

namespace StoryEditor::Services {

inline LogicalMessageNotify& Bus() { return LogicalMessageNotify::Instance(); }

/// Asks the scripts for a sound: "id|delay". Nothing for the id 0.
void PostSound(int soundId, float delay);

/// The first running scene object of that client id, or nothing. Id 0 is every ordinary object's own, so this finds
/// the first object that has no id of its own: the lookups that only read keep it so.
Ref<SceneObject> FindModel(uint64_t clientId);
/// Releases the object of that client id. Nothing for the id 0, which would be some ordinary object, perhaps the
/// local player.
void ReleaseModel(uint64_t clientId);

}  // namespace StoryEditor::Services
