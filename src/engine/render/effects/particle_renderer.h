#pragma once

#include "engine/render/effects/effect_renderer.h"

namespace Engine {

class ParticleSystem;

/// A billboard faces the camera, a stretched particle also points the way it flies, and a horizontal one lies flat.
enum class ParticleRenderMode { Billboard, Stretched, Horizontal };

/// Draws the particles of its node's `ParticleSystem`, the youngest on top.
class ParticleRenderer : public EffectRenderer {
 public:
  STORED ParticleRenderMode mode = ParticleRenderMode::Billboard;
  /// A stretched particle is longer by the way it flies in this many seconds.
  STORED float stretch = 0.06f;
  /// The texture as a sheet of frames, played row by row from the top left, `sheetCycles` times in a particle's life.
  STORED int sheetColumns = 1;
  STORED int sheetRows = 1;
  STORED float sheetCycles = 1.f;

  /// They always hold the node, so a system without particles can still come into view.
  Bounds bounds() override;

 private:
  Geometry PrepareGeometry(RenderView& view) override;
  const ParticleSystem* FindSystem();
  Rect FrameAt(float life) const;

  Ref<ParticleSystem> m_system;
};

}  // namespace Engine
