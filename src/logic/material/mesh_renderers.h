#pragma once

#include "engine/render/renderer/mesh_renderer.h"
#include "engine/render/renderer/skinned_mesh_renderer.h"

/// Whether it is a solid piece of a model, as opposed to particles, a line or a trail.
inline bool DrawsMesh(const Engine::Renderer& renderer) {
  return dynamic_cast<const Engine::MeshRenderer*>(&renderer) ||
         dynamic_cast<const Engine::SkinnedMeshRenderer*>(&renderer);
}
