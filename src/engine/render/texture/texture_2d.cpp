/*
 * Keeps a CPU copy of a flat texture's pixels and moves it to and from the GPU. Reads and writes
 * reach the copy through Pixels(), which makes it on first use or fetches it back from the GPU.
 * Writers widen one range of changed rows; Apply() only sets flags, and the next Upload() sends
 * that range and empties it. Until Apply(), writes to a texture that already has storage stay on
 * the CPU.
 */
#include "engine/render/texture/texture_2d.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "base/error.h"
#include "engine/render/internal/gl.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/texture/render_texture.h"

namespace Engine {
namespace {

/// Made again when a script has destroyed it.
Ref<Texture2D> SharedPixel(std::string_view name, const Color& color) {
  static std::mutex mutex;
  // Never freed, so no destructor releases textures at exit. The keys are views, so a name must
  // outlive the list; the callers pass literals.
  static auto& made = *new std::vector<std::pair<std::string_view, Ref<Texture2D>>>;
  const std::lock_guard lock(mutex);
  std::erase_if(made, [](const auto& entry) { return !entry.second; });
  for (const auto& [madeName, texture] : made) {
    if (madeName == name) return texture;
  }
  const Ref<Texture2D> texture = New<Texture2D>(1, 1);
  texture->set_name(name);
  // Needs no Apply(), because the first Upload() of a texture without storage sends everything.
  texture->SetPixel(0, 0, color);
  made.emplace_back(name, texture);
  return texture;
}

int WrapCoordinate(int64_t value, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return static_cast<int>(std::clamp<int64_t>(value, 0, size - 1));
  const int period = mode == TextureWrapMode::Mirror ? size * 2 : size;
  // The remainder of a negative value is negative in C++, hence the added period. With size 4,
  // Repeat turns -1 into 3. Mirror has a period of 8: -1 becomes 7 and then 0, and 4 becomes 3, so
  // edge pixels appear twice in a row.
  const int wrapped = static_cast<int>((value % period + period) % period);
  return wrapped < size ? wrapped : period - 1 - wrapped;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture(Kind::Flat, width, height, mipmaps), m_format(format) {}

Ref<Texture2D> Texture2D::whiteTexture() { return SharedPixel("White", Color::white); }
Ref<Texture2D> Texture2D::blackTexture() { return SharedPixel("Black", Color::black); }
Ref<Texture2D> Texture2D::grayTexture() { return SharedPixel("Gray", Color::gray); }
Ref<Texture2D> Texture2D::clearTexture() { return SharedPixel("Clear", Color::clear); }
Ref<Texture2D> Texture2D::normalTexture() { return SharedPixel("Normal", {0.5f, 0.5f, 1.f}); }

void Texture2D::Resize(int width, int height) {
  // Goes first because it may throw, and the pixels must then survive. It also drops the storage,
  // so the emptied copy starts at zero again and is not read back from the GPU.
  Reshape(width, height, hasMipmaps());
  m_pixels.clear();
}

Color Texture2D::GetPixel(int x, int y) {
  const size_t row = WrapCoordinate(y, height(), wrapModeV());
  return Load(row * width() + WrapCoordinate(x, width(), wrapMode()));
}

Color Texture2D::GetPixelBilinear(float u, float v) {
  constexpr float kFar = 1e9f;  // keeps the neighbour's coordinate within an int
  // Pixel centres lie at halves, so with width 4 a u of 0.5 gives x = 1.5: an even blend of pixels
  // 1 and 2. At u = 0 the left neighbour is -1, which GetPixel() wraps.
  const float x = Math::Clamp(u * width() - 0.5f, -kFar, kFar);
  const float y = Math::Clamp(v * height() - 0.5f, -kFar, kFar);
  const int left = Math::FloorToInt(x);
  const int bottom = Math::FloorToInt(y);
  const auto row = [&](int at) { return Color::Lerp(GetPixel(left, at), GetPixel(left + 1, at), x - left); };
  return Color::Lerp(row(bottom), row(bottom + 1), y - bottom);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  Store(static_cast<size_t>(y) * width() + x, Color32(color));
  MarkRowsChanged(y, 1);
}

std::vector<Color> Texture2D::GetPixels() {
  const std::vector<Color32> colors = GetPixels32();
  return {colors.begin(), colors.end()};
}

std::vector<Color32> Texture2D::GetPixels32() {
  std::vector<Color32> colors(PixelCount());
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = Load(i);
  return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  SetPixels32(std::vector<Color32>(colors.begin(), colors.end()));
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != PixelCount()) throw InvalidArgument("{} colours for {} pixels", colors.size(), PixelCount());
  for (size_t i = 0; i < colors.size(); ++i) Store(i, colors[i]);
  MarkRowsChanged(0, height());
}

void Texture2D::SetRawPixels(const PixelRect& area, std::span<const uint8_t> bytes) {
  CheckRange(area.x, area.width, width());
  CheckRange(area.y, area.height, height());
  const size_t rowSize = static_cast<size_t>(area.width) * PixelSize();
  if (bytes.size() != rowSize * area.height) {
    throw InvalidArgument("{} bytes for {} x {} pixels", bytes.size(), area.width, area.height);
  }
  for (int row = 0; row < area.height; ++row) {
    // The given rows are packed, but those of the copy lie width() pixels apart: in a texture 8
    // wide, an area at (2, 3) starts at pixel 26.
    const size_t first = static_cast<size_t>(area.y + row) * width() + area.x;
    std::copy_n(bytes.data() + row * rowSize, rowSize, Pixels().data() + first * PixelSize());
  }
  MarkRowsChanged(area.y, area.height);
}

void Texture2D::ReadPixels(const Rect& source, int x, int y) {
  const PixelRect area{Math::ToInt(source.x), Math::ToInt(source.y), Math::ToInt(source.width),
                       Math::ToInt(source.height)};
  CheckRange(x, area.width, width());
  CheckRange(y, area.height, height());
  const std::vector<Color32> colors = Graphics::ActiveTarget().ReadPixels(area);
  // With an area 3 wide, colour 4 goes to (x + 1, y + 1).
  for (size_t i = 0; i < colors.size(); ++i) Store((y + i / area.width) * width() + x + i % area.width, colors[i]);
  MarkRowsChanged(y, area.height);
}

// Touches no GL state. A second call before the upload replaces the choice made by the first.
void Texture2D::Apply(bool freeCpuCopy) {
  m_applied = true;
  // Only colour textures can be read back.
  m_freeCpuCopy = freeCpuCopy && m_format != TextureFormat::Alpha8;
}

void Texture2D::Upload() {
  // Existing storage waits for Apply(); missing storage is made and filled without it.
  if ((m_storage && !m_applied) || !Gl::IsAvailable()) return;
  const bool isAlpha = m_format == TextureFormat::Alpha8;
  // Must come before BindStorage(): once storage exists, Pixels() would fill an empty copy from
  // that new, undefined texture and not with zeros.
  const uint8_t* pixels = Pixels().data();
  // New storage holds nothing yet, so all rows go, whatever was marked.
  if (!m_storage) m_changedFrom = 0, m_changedTo = height();

  BindStorage(isAlpha ? GL_R8 : GL_RGBA8);
  if (isAlpha) {
    // The single stored channel is red, so shaders get alpha from it and 1 for each colour, as
    // Load() does on the CPU.
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
      glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else if (m_format == TextureFormat::RGB24) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
  }
  // GL otherwise expects rows to start at multiples of 4 bytes and would read an Alpha8 row of 5
  // pixels as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_changedFrom, width(), m_changedTo - m_changedFrom, isAlpha ? GL_RED : GL_RGBA,
                  GL_UNSIGNED_BYTE, pixels + static_cast<size_t>(m_changedFrom) * width() * PixelSize());
  if (hasMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);

  m_changedFrom = m_changedTo = 0;
  m_applied = false;
  // Assigning a new vector gives the memory back, which clear() would not. The next Pixels() then
  // reads from the GPU.
  if (m_freeCpuCopy) m_pixels = std::vector<uint8_t>();
}

void Texture2D::Dismantle() {
  Texture::Dismantle();
  m_pixels = std::vector<uint8_t>();
}

std::vector<uint8_t>& Texture2D::Pixels() {
  if (!m_pixels.empty()) return m_pixels;
  m_pixels.resize(PixelCount() * PixelSize());
  // Only Upload() empties the copy while storage remains, and Apply() rules that out for Alpha8,
  // so four bytes a pixel fit the buffer. Without a context the pixels stay zero.
  if (m_storage && Gl::IsAvailable()) {
    GpuHandle reader(GpuHandle::Kind::Framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reader.Get());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_storage.Get(), 0);
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
  }
  return m_pixels;
}

Color32 Texture2D::Load(size_t index) {
  const uint8_t* bytes = Pixels().data() + index * PixelSize();
  if (m_format == TextureFormat::Alpha8) return {255, 255, 255, bytes[0]};
  return {bytes[0], bytes[1], bytes[2], m_format == TextureFormat::RGB24 ? uint8_t{255} : bytes[3]};
}

void Texture2D::Store(size_t index, Color32 color) {
  uint8_t* bytes = Pixels().data() + index * PixelSize();
  if (m_format == TextureFormat::Alpha8) {
    bytes[0] = color.a;
  } else {
    // Needs Color32 to be four bytes in the order r, g, b, a, as Load() takes them apart. RGB24
    // stores the fourth byte too, but Load() ignores it.
    std::memcpy(bytes, &color, sizeof color);
  }
}

void Texture2D::MarkRowsChanged(int first, int count) {
  // Equal ends mean that nothing is marked. Otherwise the range grows to span both: row 2 and then
  // row 7 give 2 up to 8, and the rows between are sent as well.
  const bool unchanged = m_changedFrom == m_changedTo;
  m_changedFrom = unchanged ? first : std::min(m_changedFrom, first);
  m_changedTo = std::max(unchanged ? 0 : m_changedTo, first + count);
}

}  // namespace Engine
