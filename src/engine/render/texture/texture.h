#pragma once

#include "engine/render/gpu_handle.h"
#include "engine/scene/asset.h"

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

/// An image that shaders can sample. Its origin is the bottom left.
class Texture : public Asset {
 public:
  /// The longest side a texture may have.
  static constexpr int MaxSize = 8192;

  PROPERTY int width() const { return m_width; }
  PROPERTY int height() const { return m_height; }
  PROPERTY int mipmapCount() const;

  PROPERTY FilterMode filterMode() const { return m_sampling.filter; }
  void set_filterMode(FilterMode value) { m_sampling.filter = value; }
  /// Sets both directions and reads the first.
  PROPERTY TextureWrapMode wrapMode() const { return m_sampling.wrapU; }
  void set_wrapMode(TextureWrapMode value) { m_sampling.wrapU = m_sampling.wrapV = value; }
  PROPERTY TextureWrapMode wrapModeV() const { return m_sampling.wrapV; }
  void set_wrapModeV(TextureWrapMode value) { m_sampling.wrapV = value; }
  PROPERTY int anisoLevel() const { return m_sampling.anisotropy; }
  void set_anisoLevel(int value) { m_sampling.anisotropy = value; }

  /// Hands pending changes to the GPU now and not at the next draw. Main thread only; does nothing without a context.
  NATIVE virtual void Upload() {}

  enum class NATIVE Kind { Flat, Depth, Cube };
  NATIVE Kind kind() const { return m_kind; }
  /// For the renderer. False when there is nothing to sample yet.
  NATIVE bool BindToUnit(int unit);

 protected:
  Texture(Kind kind, int width, int height, bool mipmaps);

  void Dismantle() override;
  /// Drops the GPU's copy. Throws when a side is outside 1..MaxSize.
  void Reshape(int width, int height, bool mipmaps);
  /// Binds the GPU's texture for filling, and first makes it in this GL format when there is none.
  void BindStorage(unsigned internalFormat);
  int64_t BytesWithMipmaps(int bytesPerPixel) const;
  bool hasMipmaps() const { return m_mipmaps; }

  GpuHandle m_storage{GpuHandle::Kind::Texture};

 private:
  struct Sampling {
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrapU = TextureWrapMode::Repeat;
    TextureWrapMode wrapV = TextureWrapMode::Repeat;
    int anisotropy = 1;

    bool operator==(const Sampling&) const = default;
  };

  void ApplySampling();

  Kind m_kind;
  int m_width = 1;
  int m_height = 1;
  bool m_mipmaps = false;
  Sampling m_sampling;
  Sampling m_appliedSampling;
};

}  // namespace Engine
