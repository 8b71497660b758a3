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
///
/// The display can also drop the connection, as it does when another program kills the window's owner or when the
/// display itself ends. By default that, too, ends the program on the spot; while watched, it marks the window lost
/// and the display as gone, after which nothing may be asked of the display at all.
class WindowLoss {
 public:
  /// Watches nothing for a window that is not on X11.
  explicit WindowLoss(SDL_Window* window);
  WindowLoss(const WindowLoss&) = delete;
  WindowLoss& operator=(const WindowLoss&) = delete;
  /// Ends the watch once the display has answered all that was asked of it; call it after the window is destroyed
  /// and before the display is closed. Once the display is gone it asks nothing, and leaves the handlers in place.
  ~WindowLoss();

  /// Takes the display's own events, which the watch asks to be given.
  void Notice(const SDL_SysWMmsg& message);
  bool happened() const;
  /// The display dropped the connection.
  bool disconnected() const;
  /// The window is about to be destroyed, which waits for answers of the display. Should it drop the connection from
  /// here on, those answers never come, and the process ends at once with this status.
  void Closing(int exitStatus);

  /// What is watched, and the handlers that the watch stands in for. Only this class and its handlers look inside.
  struct Watch;

 private:
  std::unique_ptr<Watch> m_watch;  ///< none for a window that is not on X11
};

}  // namespace Engine
