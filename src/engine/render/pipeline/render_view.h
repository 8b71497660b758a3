#pragma once

#include "engine/render/pipeline/draw_call.h"
#include "engine/scene/layers.h"

namespace Engine {

class Camera;
class DrawList;

/// One render in progress: where it looks from, and the place to hand it draws.
class NATIVE RenderView {
 public:
  RenderView(Camera* camera, const Matrix4x4& worldToCamera, const Matrix4x4& projection, DrawList& draws);

  /// Null for the overlay and in a command buffer.
  Camera* camera() const { return m_camera; }
  const Matrix4x4& worldToCamera() const { return m_worldToCamera; }
  const Matrix4x4& projection() const { return m_projection; }
  /// What is seen: a camera's culling matrix, else the projection and view.
  const Frustum& frustum() const { return m_frustum; }
  /// Whether the camera's mask has the layer.
  bool Shows(int layer) const { return Layers::Contains(m_mask, layer); }

  /// In world space. They come from the view matrix, so they hold for a mirrored camera too.
  Vector3 position() const { return m_cameraToWorld.position(); }
  Vector3 right() const { return m_cameraToWorld.MultiplyVector(Vector3::right); }
  Vector3 up() const { return m_cameraToWorld.MultiplyVector(Vector3::up); }
  Vector3 forward() const { return m_cameraToWorld.MultiplyVector(Vector3::back); }

  /// Drawn among the opaque or the transparent, by its queue. It is not culled; without mesh or material it is ignored.
  void Submit(const DrawCall& draw);
  /// Drawn after the sky and before everything transparent, in the order given.
  void SubmitDecal(const DrawCall& draw);
  /// Draws again, as decals with another material, the opaque draws so far that are on these layers and reach into
  /// `volume`.
  void Project(const Frustum& volume, int layerMask, Material& material, const PropertySheet* properties);

 private:
  /// What draws are sorted by: in a perspective, the square of the distance, which sorts as the distance does.
  float SortingDistanceTo(const Vector3& point) const;

  Camera* m_camera;
  Matrix4x4 m_worldToCamera;
  Matrix4x4 m_cameraToWorld;
  Matrix4x4 m_projection;
  Frustum m_frustum;
  int m_mask;
  DrawList& m_draws;
};

/// Draws without being a renderer: a canvas, a projector, the blob shadows. Sources are asked in the order they were
/// added, after the renderers and after every hook. They may refill their meshes, but must not change the scene, run
/// scripts or render.
class NATIVE DrawSource {
 public:
  /// It must be removed before it is freed; a component does both in `OnEnable` and `OnDisable`.
  static void Add(DrawSource& source);
  static void Remove(DrawSource& source);

  /// For each camera's render.
  virtual void SubmitDraws(RenderView& /*view*/) {}
  /// Once a frame, for what lies over all cameras. The view's x and y are the screen's pixels from its bottom left.
  virtual void SubmitOverlayDraws(RenderView& /*view*/) {}

 protected:
  ~DrawSource() = default;

 private:
  friend class CameraRender;
  friend class RenderPipeline;

  static void AskAll(void (DrawSource::*submit)(RenderView&), RenderView& view);
};

}  // namespace Engine
