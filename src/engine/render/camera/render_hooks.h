#pragma once

#include "engine/scene/component.h"

namespace Engine {

class RenderTexture;

// Components derive from these to take part in rendering. Their hooks run with `Camera::current` set, and may render
// other cameras.

/// Beside a camera, and while it is on.
class CameraHook : public Component {
 protected:
  friend class CameraRender;

  virtual void OnPreCull() {}
  /// After the transparent draws and before the image effects, with the camera's target active.
  virtual void OnPostRender() {}
};

/// Beside a camera, and while it is on: filters that camera's image. Several run in the order of the components.
class ImageEffect : public Component {
 protected:
  friend class CameraRender;

  /// Must fill `destination`, usually with `Graphics::Blit`. None is the screen.
  virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;
};

/// Beside a renderer.
class RendererHook : public Component {
 protected:
  friend class CameraRender;
  friend class Renderer;

  /// While it is on: once for each camera that is about to draw the renderer.
  virtual void OnWillRenderObject() {}
  /// These two follow `Renderer::isVisible`, and also reach a hook that is off.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

}  // namespace Engine
