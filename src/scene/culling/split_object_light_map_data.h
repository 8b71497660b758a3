#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Renderer;
}

/// Keeps the lightmap placement of the renderer beside it, so that a part of a scene that was cut out and loaded on
/// its own finds its baked light again.
class SplitObjectLightMapData final : public Engine::Component {
 public:
  /// Copies the renderer's placement into the record, when the node is lit by a lightmap.
  void SaveLightmapData();
  /// Writes the record back to the renderer, unless nothing was saved.
  void LoadLightmapData();

  /// A node in a scene with lightmaps, whose renderer uses one.
  static bool IsLightMapGo(const Ref<Engine::Node>& go);
  static bool IsLightMapRenderer(const Ref<Engine::Renderer>& renderer);

  STORED int lightmapIndex = -1;
  STORED Vector4 lightmapScaleOffset;
};
