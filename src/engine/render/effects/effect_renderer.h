#pragma once

#include "engine/render/renderer/renderer.h"

namespace Engine {

/// A renderer that builds its mesh anew for each camera. It casts no shadow, and without a material of its own shows
/// its vertex colours, alpha blended.
class EffectRenderer : public Renderer {
 protected:
  EffectRenderer();

  void OnCreate() override;
  Mesh& mesh();

 private:
  Ref<Mesh> m_mesh;
};

/// A band that faces the camera. Width and colour blend from its start to its end, and u runs the same way.
class RibbonRenderer : public EffectRenderer {
 public:
  /// In world units, whatever the node's scale.
  STORED float startWidth = 1.f;
  STORED float endWidth = 1.f;
  STORED Color startColor = Color::white;
  STORED Color endColor = Color::white;

  Bounds bounds() final;

 protected:
  virtual size_t PointCount() const = 0;
  /// In world space.
  virtual Vector3 PointAt(size_t index) const = 0;

 private:
  Geometry PrepareGeometry(RenderView& view) final;
};

}  // namespace Engine
