#include "engine/platform/application.h"

#include <filesystem>

#include "engine/platform/internal/application_state.h"
#include "engine/platform/internal/window.h"

namespace Engine {

namespace {

ApplicationState& State() { return ApplicationState::Instance(); }

}  // namespace

ApplicationState& ApplicationState::Instance() {
  static auto& state = *new ApplicationState;
  return state;
}

const std::string& Application::appFilesPath() { return State().options.appFiles; }
const std::string& Application::dataPath() { return State().options.data; }

const std::string& Application::contentPath() {
  static const auto& path =
      *new std::string(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content");
  return path;
}

const std::vector<std::string>& Application::arguments() { return State().options.gameArguments; }
bool Application::isHeadless() { return State().options.display != Options::Display::Window; }
bool Application::isFocused() { return State().focused; }
bool Application::isPaused() { return State().paused; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::set_targetFrameRate(int rate) { State().targetFrameRate = rate; }

void Application::Quit(int status) {
  if (!isQuitting()) State().exitStatus = status;
}

void Application::AfterQuitHooks(void (*step)()) { State().afterQuitHooks.push_back(step); }

bool Application::isQuitting() { return State().exitStatus.has_value(); }

int Screen::width() { return State().window ? State().window->width() : State().options.width; }
int Screen::height() { return State().window ? State().window->height() : State().options.height; }
float Screen::dpi() { return State().window ? State().window->Dpi() : 0.f; }
bool Screen::keepAwake() { return State().keepAwake; }

void Screen::set_keepAwake(bool awake) {
  State().keepAwake = awake;
  if (State().window) State().window->KeepAwake(awake);
}

}  // namespace Engine
