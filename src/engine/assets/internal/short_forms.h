#pragma once

#include "engine/assets/internal/asset_store.h"

namespace Engine {

/// Colours, rotations, curves and gradients as people write them. Nothing when `json` is no short form of the type.
std::optional<Any> ReadShortForm(const Json& json, const Type& type);

/// Assets that need no file: a shader or a simple mesh by name, and a material written in place.
std::optional<Any> ReadAssetInPlace(const Json& json, const Type& type, const Linker& linker);

}  // namespace Engine
