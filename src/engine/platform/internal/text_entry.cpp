/*
 * Switches SDL's text input on while a text field is being edited, and tells SDL where the caret
 * is. Begin may be called again and again as the caret moves, and one End closes the entry. Both
 * do nothing without a window whose display still answers.
 */
#include "engine/platform/internal/text_entry.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/platform/application.h"
#include "engine/platform/internal/application_state.h"

namespace Engine {
namespace {

struct EntryState {
  bool isOpen = false;
  /// Desktops type into the window all the time, phones only while they show their keyboard.
  bool wasTyping = false;
};

EntryState& State() {
  static auto& state = *new EntryState;
  return state;
}

SDL_Window* TheWindow() { return ApplicationState::Instance().answeringWindow() ? SDL_GL_GetCurrentWindow() : nullptr; }

/// The window's points, from its top left.
SDL_Rect WindowRect(SDL_Window* window, const Rect& pixels) {
  // SDL measures the window in points from the top, the caret in pixels from the bottom. With 800
  // by 600 points for 1600 by 1200 pixels the scale is 0.5, and a yMax of 1160 gives (1200 - 1160)
  // * 0.5 = 20.
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const float scaleX = static_cast<float>(width) / std::max(Screen::width(), 1);
  const float scaleY = static_cast<float>(height) / std::max(Screen::height(), 1);
  return {static_cast<int>(pixels.xMin() * scaleX), static_cast<int>((Screen::height() - pixels.yMax()) * scaleY),
          std::max(static_cast<int>(pixels.width * scaleX), 1), std::max(static_cast<int>(pixels.height * scaleY), 1)};
}

}  // namespace

void TextEntry::Begin(const Rect& caret) {
  SDL_Window* window = TheWindow();
  if (!window) return;
  EntryState& state = State();
  // Only the first Begin notes whether typing was on; a later one would see the input it started
  // itself and End would leave it running.
  if (!std::exchange(state.isOpen, true)) {
    state.wasTyping = SDL_IsTextInputActive();
    SDL_StartTextInput();
  }
  SDL_Rect place = WindowRect(window, caret);
  SDL_SetTextInputRect(&place);
}

void TextEntry::End() {
  EntryState& state = State();
  if (!TheWindow() || !std::exchange(state.isOpen, false)) return;
  SDL_ClearComposition();
  // Input that was already on before Begin stays on.
  if (!state.wasTyping) SDL_StopTextInput();
}

}  // namespace Engine
