#pragma once

#include "base/annotations.h"

namespace Engine {

/// What drawing costs.
class RenderStats {
 public:
  /// Of the last finished frame, with shadows, blits and whatever was drawn by hand in it.
  PROPERTY static int drawCalls();
  PROPERTY static int triangles();
  /// Since the start.
  PROPERTY static int shaderCompilations();

  NATIVE static void CountDraw(int triangles);
  NATIVE static void CountCompilation();
  NATIVE static void FinishFrame();
};

}  // namespace Engine
