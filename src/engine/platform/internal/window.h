#pragma once

#include "engine/platform/options.h"

struct SDL_Window;

namespace Engine {

/// The window, or an off-screen surface, with its OpenGL ES 3 context current on the main thread.
class Window {
 public:
  /// Throws when there is no display or no context.
  explicit Window(const Options& options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { Close(); }

  int width() const { return m_width; }
  int height() const { return m_height; }
  /// Reads the size again, after the system changed it.
  void Measure();
  float Dpi() const;
  /// Asks for a new size in pixels, and measures what the system gave.
  void Resize(int width, int height);
  void SetFullScreen(bool fullScreen);
  void KeepAwake(bool awake);
  void Present();

 private:
  void Close();

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace Engine
