#include "engine/platform/internal/window.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "base/error.h"

#ifdef __SANITIZE_ADDRESS__
// Keeps the GL driver loaded. Once it is unloaded, all that its globals held would be reported as leaked.
extern "C" int dlclose(void*) { return 0; }
// GCC 12's sanitizer guesses the bounds of the driver's thread-local storage, now and then wrongly, and then crashes
// while it looks for leaks.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace Engine {

namespace {

void AskForContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
}

/// With no display SDL falls back on a driver that shows nothing, which nobody who asked for a window wants.
bool DriverIsInvisible() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver == "offscreen" || driver == "dummy";
}

/// The size asked for, made smaller in its own shape where it would not fit the first display's usable area: a window
/// larger than the screen hides its own edges, and with them the controls that games put there.
SDL_Point FitOnDisplay(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
  const double scale = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

}  // namespace

Window::Window(const Options& options) {
  const bool offscreen = options.display == Options::Display::Offscreen;
  const auto fail = [this](std::string reason) {
    Close(EXIT_FAILURE);
    throw InvalidOperation("cannot open the window: {}", reason);
  };

  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // Text fields show what an input method composes inline, however long it gets.
  SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail(SDL_GetError());
  if (!offscreen && DriverIsInvisible()) fail("there is no display; --headless runs without one");

  AskForContext();
  const SDL_Point size =
      offscreen ? SDL_Point{options.width, options.height} : FitOnDisplay(options.width, options.height);
  m_window = SDL_CreateWindow("Wayfarer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (m_window) m_context = SDL_GL_CreateContext(m_window);
  if (!m_context) fail(SDL_GetError());
  m_loss.emplace(m_window);
  SDL_GL_SetSwapInterval(offscreen || options.fixedStep > 0.f ? 0 : 1);
  Measure();
}

void Window::Close(int exitStatus) {
  if (std::exchange(m_closed, true)) return;
  // Giving back the context, destroying the window and closing the display all speak to a display that no longer
  // listens, and some wait for its answer. The process ends soon after, which gives them back all the same.
  if (!connected()) return;
  if (m_loss) m_loss->Closing(exitStatus);
  if (m_context) SDL_GL_DeleteContext(m_context);
  if (m_window) SDL_DestroyWindow(m_window);
  m_context = nullptr;
  m_window = nullptr;
  m_loss.reset();
  SDL_Quit();
}

void Window::Measure() {
  if (connected()) SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
}

float Window::Dpi() const {
  float dpi = 0.f;
  if (!connected()) return 0.f;
  return SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_window), &dpi, nullptr, nullptr) == 0 ? dpi : 0.f;
}

void Window::Resize(int width, int height) {
  if (!connected()) return;
  SDL_SetWindowSize(m_window, width, height);
  Measure();
}

void Window::SetFullScreen(bool fullScreen) {
  if (!connected()) return;
  SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Measure();
}

void Window::KeepAwake(bool awake) {
  if (connected()) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::Present() {
  if (!lost()) SDL_GL_SwapWindow(m_window);
}

}  // namespace Engine
