/*
 * Declares the functions that add sliced, tiled or partly filled pictures to a mesh, along with
 * the settings that choose how the picture is cut.
 */
#pragma once

#include "engine/controls/graphics/image.h"

namespace Engine {

struct Slicing {
  float pixelsPerUnit;
  /// The middle repeats, and does not stretch.
  bool tiled;
  bool fillCenter;
};

struct Filling {
  FillMethod method;
  int origin;
  float amount;
  bool clockwise;
};

void AddSliced(VertexBuilder& mesh, const Rect& area, const Color32& color, const Sprite& sprite,
               const Slicing& slicing);
void AddFilled(VertexBuilder& mesh, const Rect& area, const Color32& color, const Rect& uv, const Filling& filling);

}  // namespace Engine
