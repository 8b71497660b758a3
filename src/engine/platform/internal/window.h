#pragma once

#include <optional>

#include "engine/platform/internal/window_loss.h"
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
  /// Does nothing once the window is lost.
  void Present();
  /// Another program destroyed the window.
  bool lost() const { return m_loss && m_loss->happened(); }
  /// Hears of the window's end from the display.
  void Notice(const SDL_SysWMmsg& message) {
    if (m_loss) m_loss->Notice(message);
  }

 private:
  void Close();

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  /// Outlives the window, whose end may still be refused.
  std::optional<WindowLoss> m_loss;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace Engine
