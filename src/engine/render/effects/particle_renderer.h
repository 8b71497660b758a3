#pragma once

#include <cstdint>
#include <utility>
#include <vector>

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
  /// What a particle gives every view alike, in world space.
  struct Placed {
    Vector3 center;
    Vector3 velocity;
    float radius;
    bool moves, turned;
    /// Of the turned half sides.
    float sine, cosine;
  };

  /// A later render of the same particles in a frame only turns their quads to its view: the colours, sheet frames and
  /// triangles stay those of the frame's first render, as do the particles' places and sizes.
  Geometry PrepareGeometry(RenderView& view) override;
  const ParticleSystem* FindSystem();
  bool PlacedAlready(const ParticleSystem& system) const;
  void Place(const ParticleSystem& system);
  /// The half sides of the particle's quad.
  std::pair<Vector3, Vector3> AxesOf(const Placed& placed, const Vector3& right, const Vector3& up,
                                     const RenderView& view) const;
  Rect FrameAt(float life) const;

  Ref<ParticleSystem> m_system;
  std::vector<Placed> m_placed;
  int m_placedFrame = -1;
  uint64_t m_placedRevision = 0;
  Matrix4x4 m_placedToWorld;
  std::vector<Vector3> m_corners;
};

}  // namespace Engine
