#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/assets/internal/gltf/document.h"

namespace Engine::Gltf {

/// `paths` has each node's path in the model, and an empty one for a node that is not part of it. Morph weights are
/// passed over.
Ref<AnimationClip> ImportClip(Document& document, size_t index, const std::vector<std::string>& paths);

}  // namespace Engine::Gltf
