#pragma once

#include "engine/assets/internal/gltf/document.h"
#include "engine/render/mesh/mesh.h"

namespace Engine::Gltf {

/// One sub-mesh for each primitive. With a skin it has bone weights and bind poses.
Ref<Mesh> ImportMesh(Document& document, int index, const tinygltf::Skin* skin);

}  // namespace Engine::Gltf
