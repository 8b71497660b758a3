#include "engine/input/cursor.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/platform/internal/application_state.h"
#include "engine/platform/log.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine {

namespace {

SDL_Cursor* s_current = nullptr;

int PixelWithin(float at, int size) { return at > 0.f ? static_cast<int>(std::min(at, size - 1.f)) : 0; }

SDL_Cursor* MakeCursor(Texture2D& texture, const Vector2& hotspot) {
  const int width = texture.width();
  const int height = texture.height();
  std::vector<Color32> pixels = texture.GetPixels32();
  const auto row = [&](int index) { return pixels.begin() + index * width; };
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));

  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Cursor* cursor = SDL_CreateColorCursor(image, PixelWithin(hotspot.x, width), PixelWithin(hotspot.y, height));
  if (!cursor) Log::Warning(fmt::format("\"{}\" cannot be the cursor: {}", texture.name(), SDL_GetError()));
  SDL_FreeSurface(image);
  return cursor;
}

}  // namespace

void Cursor::SetCursor(const Ref<Texture2D>& texture, const Vector2& hotspot) {
  // A display that dropped the connection has no cursor to change.
  if (Application::isHeadless() || !ApplicationState::Instance().answeringWindow()) return;
  SDL_Cursor* next = texture ? MakeCursor(*texture, hotspot) : nullptr;
  SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
  SDL_FreeCursor(std::exchange(s_current, next));
}

}  // namespace Engine
