#pragma once

#include <cstdlib>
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
  ~Window() { Close(EXIT_SUCCESS); }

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
  /// Another program destroyed the window, or the display dropped the connection.
  bool lost() const { return m_loss && m_loss->happened(); }
  /// The display still answers. Once it dropped the connection, nothing of the window may be asked of it, and none of
  /// the calls here ask it anything: the window keeps the size that it last had.
  bool connected() const { return !m_loss || !m_loss->disconnected(); }
  /// Hears of the window's end from the display.
  void Notice(const SDL_SysWMmsg& message) {
    if (m_loss) m_loss->Notice(message);
  }
  /// Gives the context and the window back and closes the display, or leaves them be once the display is gone. A
  /// display that drops the connection while this waits for it ends the process with `exitStatus`. The first call
  /// does it; later ones nothing.
  void Close(int exitStatus);

 private:
  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  /// Outlives the window, whose end may still be refused.
  std::optional<WindowLoss> m_loss;
  int m_width = 0;
  int m_height = 0;
  bool m_closed = false;
};

}  // namespace Engine
