#include "engine/input/clipboard.h"

#include <SDL.h>

#include <memory>

#include "base/text/utf8.h"
#include "engine/platform/internal/application_state.h"
#include "engine/platform/log.h"

namespace Engine {
namespace {

/// Without a display that answers, the program keeps a clipboard of its own.
bool HasWindow() { return ApplicationState::Instance().answeringWindow() != nullptr; }

std::string& OwnClipboard() {
  static auto& text = *new std::string;
  return text;
}

}  // namespace

std::string Clipboard::text() {
  if (!HasWindow()) return OwnClipboard();
  const std::unique_ptr<char, decltype(&SDL_free)> held(SDL_GetClipboardText(), &SDL_free);
  return held ? Utf8::Repair(held.get()) : std::string();
}

void Clipboard::set_text(const std::string& value) {
  // The window system's clipboard ends a text at its first NUL; the rest is kept without them, and the same in both.
  std::string text = value;
  if (const auto nuls = std::erase(text, '\0')) {
    Log::Warning(fmt::format("The clipboard holds no NUL characters: {} were left out of the text", nuls));
  }
  if (!HasWindow()) {
    OwnClipboard() = std::move(text);
  } else if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(fmt::format("The clipboard refused the text: {}", SDL_GetError()));
  }
}

}  // namespace Engine
