#include "engine/platform/internal/window_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Engine {

struct WindowLoss::Watch {
  Display* display = nullptr;
  XID window = 0;
  int (*before)(Display*, XErrorEvent*) = nullptr;  ///< the handler of refusals that the watch stands in for
  int (*beforeLoss)(Display*) = nullptr;            ///< the handler of a lost connection that it stands in for
  std::atomic<bool> lost{false};
  std::atomic<bool> disconnected{false};
  std::atomic<bool> closing{false};
};

namespace {

/// The watch that the display's handler of refusals, one for the whole process, reports to.
std::atomic<WindowLoss::Watch*> s_current{nullptr};

int OnError(Display* display, XErrorEvent* error) {
  WindowLoss::Watch* const watch = s_current;
  if (!watch) return 0;
  if (error->resourceid == watch->window) {
    watch->lost = true;
    return 0;
  }
  return watch->before ? watch->before(display, error) : 0;
}

/// The display has dropped the connection, as a program that kills the window's owner makes it do. By default the
/// display's library would print a complaint and end the process at once; here it only stops talking to the display.
int OnConnectionLost(Display*) { return 0; }

/// Called once the connection is lost, in place of ending the process. The library asks nothing more of the display
/// from here on, so the window counts as lost and the program ends as it always does.
void OnConnectionLostExit(Display*, void*) {
  WindowLoss::Watch* const watch = s_current;
  if (!watch || watch->closing) {
    // Destroying the window waits for the display's answer, which would never come: the program ends here, as the
    // library would have ended it.
    std::fputs("The display closed the connection while the window was being closed.\n", stderr);
    std::exit(1);
  }
  watch->disconnected = watch->lost = true;
}

}  // namespace

WindowLoss::WindowLoss(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  m_watch = std::make_unique<Watch>();
  m_watch->display = info.info.x11.display;
  m_watch->window = info.info.x11.window;
  s_current = m_watch.get();
  m_watch->before = XSetErrorHandler(OnError);
  m_watch->beforeLoss = XSetIOErrorHandler(OnConnectionLost);
  XSetIOErrorExitHandler(m_watch->display, OnConnectionLostExit, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

WindowLoss::~WindowLoss() {
  if (!m_watch) return;
  if (m_watch->disconnected) {
    // The handlers stay, with nothing to report to: the display answers nothing any more, and ending the process
    // must not wait for it.
    s_current = nullptr;
    return;
  }
  // The answers to what was asked about the window come later, and must still find this handler.
  XSync(m_watch->display, False);
  XSetErrorHandler(m_watch->before);
  XSetIOErrorHandler(m_watch->beforeLoss);
  XSetIOErrorExitHandler(m_watch->display, nullptr, nullptr);  // back to the library's own
  s_current = nullptr;
}

void WindowLoss::Notice(const SDL_SysWMmsg& message) {
  if (!m_watch || message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == m_watch->window) m_watch->lost = true;
}

bool WindowLoss::happened() const { return m_watch && m_watch->lost; }

bool WindowLoss::disconnected() const { return m_watch && m_watch->disconnected; }

void WindowLoss::Closing() {
  if (m_watch) m_watch->closing = true;
}

}  // namespace Engine
