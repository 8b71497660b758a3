/*
 * Declares the decoders for atlases and fonts, and the sprite reader that the atlas decoder uses.
 */
#pragma once

#include "engine/assets/internal/loaders.h"

namespace Engine {

class Texture;

Decoded DecodeAtlas(SourceFile& file);
Decoded DecodeFont(SourceFile& file);
Ref<Asset> ReadSprite(const Json& json, const std::string& name, Texture& texture, const Linker& linker);

}  // namespace Engine
