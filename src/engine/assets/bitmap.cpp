/*
 * Turns PNG and JPEG files into RGBA pixels and back through SDL_image. Decoding first reads the
 * size out of the file's own header, and lets the decoder run only when that size is plausible.
 * Its surface is then converted to one format and copied with the rows reversed, since SDL keeps
 * the top row first and a bitmap the bottom row. Encoding reverses them again. Failures travel as
 * exceptions up to `ImageFiles::Decode`, which logs a `FormatError` instead of passing it on.
 */
#include "engine/assets/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "base/main_thread.h"
#include "base/scope_exit.h"
#include "base/text/text.h"
#include "engine/platform/log.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine {

namespace {

constexpr int kPixelSize = 4;
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8";
/// Neither format packs better than this, so a short file that claims a vast picture is damaged.
constexpr uint64_t kMaxPixelsPerByte = 8 * 1032;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

struct Size {
  uint32_t width;
  uint32_t height;
};

// Takes ownership of the surface. Call it directly on the result of an SDL function, because the
// next failure on this thread replaces the text of `SDL_GetError`.
Surface Checked(SDL_Surface* surface) {
  if (!surface) throw FormatError("the image is damaged: {}", SDL_GetError());
  return {surface, SDL_FreeSurface};
}

// The static makes the first caller do the work, while decoders on other threads wait for it.
void StartCodecs() { [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

// Takes up to four bytes: 0x01 0x02 gives 258. It throws past the end, so the header readers need
// no bounds checks of their own.
uint32_t BigEndian(std::span<const uint8_t> file, size_t at, size_t count) {
  if (at + count > file.size()) throw FormatError("the image is cut short");
  uint32_t value = 0;
  for (const uint8_t byte : file.subspan(at, count)) value = value << 8 | byte;
  return value;
}

// A PNG has eight bytes of signature and four of chunk length, then the chunk's type at 12, the
// width at 16 and the height at 20.
Size PngSize(std::span<const uint8_t> file) {
  if (BigEndian(file, 12, 4) != BigEndian(Text::AsBytes("IHDR"), 0, 4)) throw FormatError("the image has no header");
  return {BigEndian(file, 16, 4), BigEndian(file, 20, 4)};
}

/// Walks the segments up to the one that starts the frame.
Size JpegSize(std::span<const uint8_t> file) {
  for (size_t at = kJpegStart.size(); BigEndian(file, at, 1) == 0xff;) {
    const uint32_t marker = BigEndian(file, at + 1, 1);
    // The frame markers are 0xc0 to 0xcf without these three, which carry tables or are reserved.
    const bool startsFrame = (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    // After the marker come two bytes of length and one of precision, then the height before the
    // width.
    if (startsFrame) return {BigEndian(file, at + 7, 2), BigEndian(file, at + 5, 2)};
    // These have no length to skip by, or begin the picture's data, so no frame header can follow.
    if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xda)) break;
    // A second 0xff is padding, passed one byte at a time. Otherwise the length counts its own two
    // bytes but not the marker: at 2 with a length of 16, the next segment is at 20.
    at += marker == 0xff ? 1 : 2 + BigEndian(file, at + 2, 2);
  }
  throw FormatError("the image has no header");
}

/// The decoders allocate for whatever size a header claims, so that is looked at first.
void CheckSize(const Size& size, size_t fileSize) {
  // The product is taken in 64 bits so that it cannot wrap. A file of 1000 bytes may claim up to
  // 8,256,000 pixels.
  if (std::min(size.width, size.height) == 0 || std::max(size.width, size.height) > Texture::MaxSize ||
      uint64_t{size.width} * size.height > fileSize * kMaxPixelsPerByte) {
    throw FormatError("the image cannot be {} x {}", size.width, size.height);
  }
}

// Each side has its own pitch because a surface may pad its rows. With three rows, target rows 0,
// 1, 2 take source rows 2, 1, 0.
void CopyUpsideDown(const void* from, size_t fromPitch, void* to, size_t toPitch, int width, int height) {
  for (int row = 0; row < height; ++row) {
    std::memcpy(static_cast<uint8_t*>(to) + row * toPitch,
                static_cast<const uint8_t*>(from) + (height - 1 - row) * fromPitch, width * kPixelSize);
  }
}

/// SDL keeps a failure's text for each thread, and frees it only when a thread of its own ends, so a decoder's worker
/// would leak it. The main thread keeps SDL's other per-thread state, such as the current GL context, and is left
/// alone.
void ForgetThreadError() {
  if (!IsMainThread()) SDL_TLSCleanup();
}

Stream StreamInto(Bytes& bytes) {
  Stream stream(SDL_AllocRW(), SDL_RWclose);
  stream->hidden.unknown.data1 = &bytes;
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    Bytes& to = *static_cast<Bytes*>(self->hidden.unknown.data1);
    to.insert(to.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size * count);
    // SDL counts objects here, not bytes; the full count says that all was written.
    return count;
  };
  stream->close = [](SDL_RWops* self) { return SDL_FreeRW(self), 0; };
  return stream;
}

}  // namespace

Bitmap Bitmap::Decode(std::span<const uint8_t> file) {
  const bool isPng = Text::AsText(file).starts_with(kPngStart);
  if (!isPng && !Text::AsText(file).starts_with(kJpegStart)) throw FormatError("the image is neither PNG nor JPEG");
  CheckSize(isPng ? PngSize(file) : JpegSize(file), file.size());

  StartCodecs();
  // After the stream is closed, and after a failure's text has been copied into its exception.
  const ScopeExit forget(ForgetThreadError);
  const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
  Surface surface = Checked(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()));
  // The decoder picks a format to suit the file, such as a palette. `CopyUpsideDown` needs four
  // bytes a pixel with red first.
  surface = Checked(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));

  const size_t pitch = static_cast<size_t>(surface->w) * kPixelSize;
  Bitmap bitmap{surface->w, surface->h, Bytes(pitch * surface->h)};
  CopyUpsideDown(surface->pixels, surface->pitch, bitmap.pixels.data(), pitch, bitmap.width, bitmap.height);
  return bitmap;
}

Bytes Bitmap::EncodePng() const {
  const size_t pitch = static_cast<size_t>(width) * kPixelSize;
  // The copy below trusts these numbers, so a mismatch would read past the pixels. An image of 2 x
  // 3 needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || pixels.size() != pitch * height) {
    throw InvalidArgument("{} bytes are no image of {} x {}", pixels.size(), width, height);
  }
  StartCodecs();
  const Surface surface = Checked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  CopyUpsideDown(pixels.data(), pitch, surface->pixels, surface->pitch, width, height);
  Bytes file;
  // The 0 leaves closing to the temporary stream, which would otherwise be closed twice.
  if (IMG_SavePNG_RW(surface.get(), StreamInto(file).get(), 0) != 0) throw IoError("{}", SDL_GetError());
  return file;
}

Ref<Texture2D> Bitmap::ToTexture(bool mipmaps) const {
  const auto texture = New<Texture2D>(width, height, TextureFormat::RGBA32, mipmaps);
  texture->SetRawPixels(pixels);
  texture->Apply(true);
  return texture;
}

Ref<Texture2D> ImageFiles::Decode(const Bytes& file) {
  try {
    return Bitmap::Decode(file).ToTexture(false);
  } catch (const FormatError& error) {
    Log::Error(fmt::format("{} bytes cannot be decoded: {}", file.size(), error.what()));
    return nullptr;
  }
}

Bytes ImageFiles::EncodePng(Texture2D& texture) {
  const std::vector<Color32> colors = texture.GetPixels32();
  const auto* first = reinterpret_cast<const uint8_t*>(colors.data());
  // When the number of colors does not match the texture's size, `Bitmap::EncodePng` throws.
  return Bitmap{texture.width(), texture.height(), Bytes(first, first + colors.size() * kPixelSize)}.EncodePng();
}

}  // namespace Engine
