#pragma once

#include "base/math/vector.h"
#include "base/ref.h"

namespace Engine {

class Texture2D;

/// The mouse pointer that the window system draws.
class Cursor {
 public:
  Cursor() = delete;

  /// The texture is copied. The hotspot is in its pixels, from the top left. With no texture it is the system's arrow.
  static void SetCursor(const Ref<Texture2D>& texture, const Vector2& hotspot);
};

}  // namespace Engine
