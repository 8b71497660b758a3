#include "engine/platform/internal/window_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

namespace Engine {

struct WindowLoss::Watch {
  Display* display = nullptr;
  XID window = 0;
  int (*before)(Display*, XErrorEvent*) = nullptr;  ///< the handler of refusals that the watch stands in for
  std::atomic<bool> lost{false};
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
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

WindowLoss::~WindowLoss() {
  if (!m_watch) return;
  // The answers to what was asked about the window come later, and must still find this handler.
  XSync(m_watch->display, False);
  XSetErrorHandler(m_watch->before);
  s_current = nullptr;
}

void WindowLoss::Notice(const SDL_SysWMmsg& message) {
  if (!m_watch || message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == m_watch->window) m_watch->lost = true;
}

bool WindowLoss::happened() const { return m_watch && m_watch->lost; }

}  // namespace Engine
