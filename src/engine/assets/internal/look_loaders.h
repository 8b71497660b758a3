#pragma once

#include "engine/assets/internal/loaders.h"

namespace Engine {

// The files that decide how surfaces look.
Decoded DecodeTexture(SourceFile& file);
Decoded DecodeCubemap(SourceFile& file);
Decoded DecodeShader(SourceFile& file);
Decoded DecodeMaterial(SourceFile& file);

Ref<Asset> ReadMaterial(const Json& json, const Linker& linker);

}  // namespace Engine
