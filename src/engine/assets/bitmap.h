#pragma once

#include "base/list.h"

namespace Engine {

class Texture2D;

/// Pixels in memory: four bytes each, red first, in rows from the bottom up. Any thread may use one.
struct NATIVE Bitmap {
  /// From a PNG or JPEG file. Throws `FormatError` for anything else, and for a side above `Texture::MaxSize`.
  static Bitmap Decode(std::span<const uint8_t> file);
  Bytes EncodePng() const;
  Ref<Texture2D> ToTexture(bool mipmaps) const;

  int width = 0;
  int height = 0;
  Bytes pixels;
};

/// Between textures and the bytes of image files.
class ImageFiles {
 public:
  ImageFiles() = delete;

  /// From PNG or JPEG, without mipmaps. Nothing, and a logged error, for bytes that are neither.
  static Ref<Texture2D> Decode(const Bytes& file);
  static Bytes EncodePng(Texture2D& texture);
};

}  // namespace Engine
