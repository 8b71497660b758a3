#pragma once

#include <string>
#include <string_view>

#include "base/math/vector.h"

namespace Engine {

/// The scale and offset that leave texture coordinates as they are.
inline constexpr Vector4 kNoScaleOffset{1.f, 1.f, 0.f, 0.f};

/// Numbers the names of shader properties, keywords and tags, from 1. Safe on any thread.
namespace PropertyNames {

inline constexpr std::string_view kScaleOffsetSuffix = "_ST";
inline constexpr std::string_view kTexelSizeSuffix = "_TexelSize";

// These are numbered first, in this order.
inline constexpr int kColor = 1;
inline constexpr int kMainTexture = 2;
inline constexpr int kInstanceColors = 3;

int Id(std::string_view name);
/// Empty for an id that was never given out.
const std::string& Name(int id);
/// The id of the vector that holds a texture's scale and offset.
int ScaleOffsetId(int textureId);

}  // namespace PropertyNames
}  // namespace Engine
