#pragma once

#include "base/annotations.h"

namespace Engine {

/// What drawing costs.
class RenderStats {
 public:
  /// Of the last finished frame, with shadows, blits and whatever was drawn by hand in it.
  PROPERTY static int drawCalls();
  PROPERTY static int triangles();
  /// Also of the last finished frame: each render of a camera, nested ones too.
  PROPERTY static int cameraRenders();
  /// Since the start.
  PROPERTY static int shaderCompilations();
  /// Since the start: every texture made on the graphics device, render textures and their depth too.
  PROPERTY static int textureCreations();

  NATIVE static void CountDraw(int triangles);
  NATIVE static void CountCameraRender();
  NATIVE static void CountCompilation();
  NATIVE static void CountTextureCreation();
  NATIVE static void FinishFrame();
};

}  // namespace Engine
