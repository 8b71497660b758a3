#pragma once

#include <memory>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace Engine {

/// On X11 another program can destroy the window outright, as closing it does where no window manager runs. The
/// display then refuses every request about the window, and such a refusal ends the program on the spot by default.
/// While a window is watched, refusals about it only mark it as lost, so that the program can end as it always does.
/// A window that lies wholly under another is asked nothing, and hears no refusal: the display's word that the window
/// was destroyed marks it lost too. One window is watched at a time, since the display's handler of refusals is one
/// for the whole process.
class WindowLoss {
 public:
  /// Watches nothing for a window that is not on X11.
  explicit WindowLoss(SDL_Window* window);
  WindowLoss(const WindowLoss&) = delete;
  WindowLoss& operator=(const WindowLoss&) = delete;
  /// Ends the watch once the display has answered all that was asked of it; call it after the window is destroyed
  /// and before the display is closed.
  ~WindowLoss();

  /// Takes the display's own events, which the watch asks to be given.
  void Notice(const SDL_SysWMmsg& message);
  bool happened() const;

  /// What is watched, and the handler of refusals that the watch stands in for. Only this class and its handler look
  /// inside.
  struct Watch;

 private:
  std::unique_ptr<Watch> m_watch;  ///< none for a window that is not on X11
};

}  // namespace Engine
