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
  int (*beforeDrop)(Display*) = nullptr;            ///< the handler of a dropped connection that it stands in for
  std::atomic<bool> lost{false};
  std::atomic<bool> disconnected{false};
  std::atomic<bool> closing{false};
  std::atomic<int> exitStatus{EXIT_SUCCESS};
};

namespace {

/// The watch that the display's handlers, one of each for the whole process, report to.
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

/// The display dropped the connection. The display's library would print a complaint here; the program says what
/// happened itself, once, as it notices the lost window.
int OnDrop(Display*) { return 0; }

/// Called after `OnDrop`, where the display's library would otherwise end the process. When this returns, the
/// library answers every later call on the display with nothing, without asking it.
void OnDropEnd(Display* display, void*) {
  WindowLoss::Watch* const watch = s_current;
  if (!watch || watch->display != display) return;
  watch->disconnected = true;
  watch->lost = true;
  if (watch->closing) {
    // Destroying the window waits for an answer of the display that will never come now. All the rest of the end
    // has been done by now.
    std::fputs("The display closed the connection while the window was being closed.\n", stderr);
    std::fflush(nullptr);
    std::_Exit(watch->exitStatus);
  }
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
  m_watch->beforeDrop = XSetIOErrorHandler(OnDrop);
  XSetIOErrorExitHandler(m_watch->display, OnDropEnd, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

WindowLoss::~WindowLoss() {
  if (!m_watch) return;
  if (m_watch->disconnected) {
    // The handlers stay: the library may still meet the dropped connection, and must neither complain nor end the
    // process then.
    s_current = nullptr;
    return;
  }
  // The answers to what was asked about the window come later, and must still find these handlers.
  XSync(m_watch->display, False);
  XSetErrorHandler(m_watch->before);
  XSetIOErrorHandler(m_watch->beforeDrop);
  XSetIOErrorExitHandler(m_watch->display, nullptr, nullptr);  // the library's own again
  s_current = nullptr;
}

void WindowLoss::Notice(const SDL_SysWMmsg& message) {
  if (!m_watch || message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == m_watch->window) m_watch->lost = true;
}

bool WindowLoss::happened() const { return m_watch && m_watch->lost; }

bool WindowLoss::disconnected() const { return m_watch && m_watch->disconnected; }

void WindowLoss::Closing(int exitStatus) {
  if (!m_watch) return;
  m_watch->exitStatus = exitStatus;
  m_watch->closing = true;
}

}  // namespace Engine
