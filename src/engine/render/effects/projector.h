#pragma once

#include "engine/render/material/material.h"
#include "engine/render/pipeline/render_view.h"
#include "engine/scene/component.h"

namespace Engine {

/// Draws the opaque things in a box along its node's +z again, with its own material. The box is what an orthographic
/// camera with the same settings sees. The shader gets "_ProjectorMatrix", from the world to that camera's clip space.
class Projector : public Component, private DrawSource {
 public:
  STORED Ref<Material> material;
  /// Half the height of the box.
  STORED float orthographicSize = 5.f;
  STORED float aspectRatio = 1.f;
  STORED float nearClipPlane = 0.1f;
  STORED float farClipPlane = 100.f;
  /// The mask of the layers that receive nothing.
  STORED int ignoreLayers = 0;

 protected:
  void OnEnable() override { DrawSource::Add(*this); }
  void OnDisable() override { DrawSource::Remove(*this); }

 private:
  void SubmitDraws(RenderView& view) override;

  PropertySheet m_properties;
};

}  // namespace Engine
