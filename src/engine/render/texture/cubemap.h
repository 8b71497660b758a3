#pragma once

#include <array>
#include <vector>

#include "base/math/color.h"
#include "engine/render/texture/texture.h"

namespace Engine {

enum class CubemapFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

/// Six square colour images around a point, with mipmaps: what shiny surfaces reflect.
class Cubemap : public Texture {
 public:
  explicit Cubemap(int size);

  /// The face as seen from inside, in rows from the bottom up. Throws unless there are size x size colours.
  void SetPixels32(CubemapFace face, const std::vector<Color32>& colors);

  int64_t byteSize() const override { return BytesWithMipmaps(4) * 6; }
  NATIVE void Upload() override;

 private:
  std::array<std::vector<Color32>, 6> m_pendingFaces;
};

}  // namespace Engine
