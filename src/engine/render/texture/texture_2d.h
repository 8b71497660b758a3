#pragma once

#include <span>
#include <vector>

#include "base/math/color.h"
#include "base/math/geometry.h"
#include "engine/render/texture/rect_packer.h"
#include "engine/render/texture/texture.h"

namespace Engine {

/// `Alpha8` reads as white with that alpha, and `RGB24` as opaque.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4 };

/// A texture filled by the CPU, in rows from the bottom up. It may be made and filled on any one thread; the GPU gets
/// it at the first draw after `Apply`.
class Texture2D : public Texture {
 public:
  /// Starts all zero.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

  /// Shared textures of one pixel. `normalTexture` is a flat normal map.
  PROPERTY static Ref<Texture2D> whiteTexture();
  PROPERTY static Ref<Texture2D> blackTexture();
  PROPERTY static Ref<Texture2D> grayTexture();
  PROPERTY static Ref<Texture2D> clearTexture();
  PROPERTY static Ref<Texture2D> normalTexture();

  PROPERTY TextureFormat format() const { return m_format; }
  /// Loses the contents.
  void Resize(int width, int height);

  /// Coordinates outside the texture follow the wrap mode.
  Color GetPixel(int x, int y);
  Color GetPixelBilinear(float u, float v);
  /// Ignores coordinates outside the texture.
  void SetPixel(int x, int y, const Color& color);
  std::vector<Color> GetPixels();
  std::vector<Color32> GetPixels32();
  /// These throw unless there are exactly width x height colours.
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels32(const std::vector<Color32>& colors);
  /// Writes tightly packed rows, of one byte a pixel for `Alpha8` and of four for the other formats.
  NATIVE void SetRawPixels(const PixelRect& area, std::span<const uint8_t> bytes);
  NATIVE void SetRawPixels(std::span<const uint8_t> bytes) { SetRawPixels({0, 0, width(), height()}, bytes); }
  /// Copies a part of the active render texture, or of the screen, to (x, y).
  void ReadPixels(const Rect& source, int x, int y);

  /// Publishes the changes. With `freeCpuCopy` the pixels live on the GPU alone once uploaded; reading or writing them
  /// after that fetches them back, on the main thread.
  void Apply(bool freeCpuCopy = false);

  /// Becomes an atlas of the textures, of at most `maxSize` a side; they are halved until they fit. Gives each one's
  /// place in texture coordinates, and an empty one for those that are absent.
  std::vector<Rect> PackTextures(const std::vector<Ref<Texture2D>>& textures, int padding, int maxSize = 2048);
  /// Like `PackTextures`, but into places that an earlier packing chose, so that several maps share coordinates.
  /// The texture keeps its size, and the place of an absent one gets `fallback`.
  void PaintTextures(const std::vector<Ref<Texture2D>>& textures, const std::vector<Rect>& places,
                     const Color& fallback);

  int64_t byteSize() const override { return BytesWithMipmaps(PixelSize()); }
  NATIVE void Upload() override;

 protected:
  void Dismantle() override;

 private:
  int PixelSize() const { return m_format == TextureFormat::Alpha8 ? 1 : 4; }
  size_t PixelCount() const { return static_cast<size_t>(width()) * height(); }
  std::vector<uint8_t>& Pixels();
  Color32 Load(size_t index);
  void Store(size_t index, Color32 color);
  void MarkRowsChanged(int first, int count);
  void Paint(Texture2D& source, const PixelRect& place);

  TextureFormat m_format;
  std::vector<uint8_t> m_pixels;  ///< empty until first used, and while only the GPU has them
  int m_changedFrom = 0;          ///< the rows that the GPU lacks
  int m_changedTo = 0;
  bool m_applied = false;
  bool m_freeCpuCopy = false;
};

}  // namespace Engine
