#include "engine/platform/internal/window_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

namespace Engine {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

ErrorHandler s_before = nullptr;
Display* s_display = nullptr;
XID s_watched = 0;
std::atomic<bool> s_lost{false};

int OnError(Display* display, XErrorEvent* error) {
  if (s_watched != 0 && error->resourceid == s_watched) {
    s_lost = true;
    return 0;
  }
  return s_before ? s_before(display, error) : 0;
}

}  // namespace

WindowLoss::WindowLoss(SDL_Window* window) {
  s_lost = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  s_display = info.info.x11.display;
  s_watched = info.info.x11.window;
  s_before = XSetErrorHandler(OnError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

WindowLoss::~WindowLoss() {
  if (s_watched == 0) return;
  // The answers to what was asked about the window come later, and must still find this handler.
  XSync(s_display, False);
  XSetErrorHandler(s_before);
  s_display = nullptr;
  s_watched = 0;
}

void WindowLoss::Notice(const SDL_SysWMmsg& message) {
  if (s_watched == 0 || message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == s_watched) s_lost = true;
}

bool WindowLoss::happened() { return s_lost; }

}  // namespace Engine
