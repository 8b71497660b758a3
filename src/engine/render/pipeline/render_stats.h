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

  /// Of the last finished frame: the calling thread's processor time inside the driver's draw calls, which is where a
  /// software driver transforms and sets up every triangle. 0 unless timing is on.
  NATIVE static double driverDrawSeconds();
  /// Off by default: each timed draw asks the system for the thread's time twice.
  NATIVE static void set_timesDriverDraws(bool value);
  /// A start for `FinishDriverDraw`, negative when timing is off.
  NATIVE static double StartDriverDraw();
  NATIVE static void FinishDriverDraw(double start);

  NATIVE static void CountDraw(int triangles);
  NATIVE static void CountCameraRender();
  NATIVE static void CountCompilation();
  NATIVE static void CountTextureCreation();
  NATIVE static void FinishFrame();
  /// Drops the figures of the last frame and of the one under way, for the next runtime's first frame.
  NATIVE static void ForgetFrames();
};

}  // namespace Engine
