#pragma once

#include "engine/assets/internal/loaders.h"

namespace Engine {

/// A glTF file gives a template named after it, then its meshes, materials, embedded textures and clips.
Decoded DecodeModel(SourceFile& file);

}  // namespace Engine
