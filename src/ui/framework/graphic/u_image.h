#pragma once

#include "engine/controls/graphics/image.h"

namespace UI::UControl {

/// The engine's image, which can also fill its rectangle with a simple sprite that keeps its aspect: the sprite then
/// covers the whole rectangle and overflows it on one axis, where the engine's image fits it inside. Sliced, tiled and
/// filled images, and one without a sprite, are drawn as the engine draws them.
class UImage : public Engine::Image {
 public:
  /// Only stored: the next rebuild shows it.
  PROPERTY virtual bool maxFill() const { return m_maxFill; }
  virtual void set_maxFill(bool value) { m_maxFill = value; }

  /// One quad over the drawing rectangle, with the sprite's outer coordinates in its atlas.
  virtual void GenerateSimpleSprite(Engine::VertexBuilder& vh, bool lPreserveAspect);
  /// (xMin, yMin, xMax, yMax) in the node's space: the pixel-adjusted rectangle, fitted or filled when the aspect is
  /// kept, less the sprite's transparent padding.
  virtual Vector4 GetDrawingDimensions(bool shouldPreserveAspect);

 protected:
  void OnPopulateMesh(Engine::VertexBuilder& mesh) override;

 private:
  STORED bool m_maxFill = false;
};

}  // namespace UI::UControl
