#pragma once

namespace Engine {

/// Drawing, as the frame loop sees it.
class RenderPipeline {
 public:
  RenderPipeline() = delete;

  /// These bracket the life of the graphics context.
  static void AdoptContext();
  static void DropContext();

  /// Renders every camera that is on, then the overlay. With no context it still culls and calls the hooks.
  static void RenderFrame();
  /// Copies the screen to the window's back buffer.
  static void CopyToWindow();

 private:
  static void RenderCameras();
  static void RenderOverlay();
};

}  // namespace Engine
