/*
 * Serves Application and Screen from one shared ApplicationState, and opens web addresses in the
 * desktop's handler. Screen asks the window for its size while there is one and otherwise uses the
 * width and height in the options, so sizes can be read and set without a window too. OpenURL
 * checks the address, makes it sendable and hands an argument vector to the launcher in force,
 * which is Spawn unless SetUrlLauncher gave another. Quit only records a status, and isQuitting
 * tells whether one is there.
 */
#include "engine/platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "base/text/text.h"
#include "engine/platform/internal/application_state.h"
#include "engine/platform/internal/window.h"
#include "engine/platform/log.h"
#include "engine/web/url.h"

extern char** environ;

namespace Engine {

namespace {

ApplicationState& State() { return ApplicationState::Instance(); }

/// The desktop's opener of addresses.
constexpr const char* kUrlHandler = "xdg-open";

/// Starts the program straight from the argument vector, found on the search path, and reaps it once it ends.
bool Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow the strings in `arguments`, which outlive the call below. The const_cast
  // only suits the signature: posix_spawnp does not write to them.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so anything but 0 means that no child is left to
  // wait for.
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Without a wait the ended child would stay a zombie, and waiting here would block the caller.
  // The thread outlives this function, hence the copy of child.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

// Allocated once and never destroyed, so it can still be used while other statics are torn down at
// exit.
Application::Launcher& UrlLauncher() {
  static auto& launcher = *new Application::Launcher;
  return launcher;
}

/// An http or https address with a host and without control bytes.
bool IsOpenableUrl(std::string_view url) {
  const size_t schemeEnd = url.find("://");
  const std::string_view scheme = url.substr(0, schemeEnd);
  // The npos test comes first because without a separator `scheme` is the whole address and
  // schemeEnd + 3 below would wrap around.
  if (schemeEnd == url.npos || !(Text::EqualsIgnoreCase(scheme, "http") || Text::EqualsIgnoreCase(scheme, "https"))) {
    return false;
  }
  const std::string_view rest = url.substr(schemeEnd + 3);
  if (rest.empty() || rest.find_first_of("/?#") == 0) return false;
  // The cast matters where char is signed: the bytes of UTF-8 text from 0x80 up would be negative
  // there and count as control bytes.
  return std::ranges::none_of(url, [](char c) { return static_cast<uint8_t>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning(
        fmt::format("\"{}\" was not opened: only http and https addresses with a host open.", Url::MakeSendable(url)));
    return false;
  }
  const std::vector<std::string> arguments{kUrlHandler, Url::MakeSendable(url)};
  // A copy, so that a launcher that calls SetUrlLauncher does not destroy the function it is
  // running in.
  const Launcher launcher = UrlLauncher() ? UrlLauncher() : Launcher(Spawn);
  if (launcher(arguments)) return true;
  Log::Warning(fmt::format("{} could not be started for \"{}\".", kUrlHandler, arguments[1]));
  return false;
}

void Application::SetUrlLauncher(Launcher launcher) { UrlLauncher() = std::move(launcher); }

ApplicationState& ApplicationState::Instance() {
  static auto& state = *new ApplicationState;
  return state;
}

Window* ApplicationState::answeringWindow() const { return window && window->connected() ? window : nullptr; }

const std::string& Application::appFilesPath() { return State().options.appFiles; }
const std::string& Application::dataPath() { return State().options.data; }

const std::string& Application::contentPath() {
  // Worked out once from the program's real location: /opt/game/bin/app gives /opt/game/content.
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
  // Later calls change nothing: Quit(2) followed by Quit(0) still ends with 2.
  if (!isQuitting()) State().exitStatus = status;
}

void Application::AfterQuitHooks(void (*step)()) { State().afterQuitHooks.push_back(step); }

bool Application::isQuitting() { return State().exitStatus.has_value(); }

int Screen::width() { return State().window ? State().window->width() : State().options.width; }
int Screen::height() { return State().window ? State().window->height() : State().options.height; }
float Screen::dpi() { return State().window ? State().window->Dpi() : 0.f; }
ScreenOrientation Screen::orientation() {
  // A lock is given back as it stands. Only without one does the shape decide: 1280 by 720 is
  // LandscapeLeft, 720 by 1280 is Portrait.
  switch (const ScreenOrientation locked = State().orientation) {
    case ScreenOrientation::Unknown:
    case ScreenOrientation::AutoRotation:
      return width() >= height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    default:
      return locked;
  }
}

void Screen::set_orientation(ScreenOrientation orientation) {
  // Leans on the order of the enum: Unknown is 0 and falls below the range 1 to 5, and a number
  // cast to the enum, such as 9, falls above it.
  if (orientation < ScreenOrientation::Portrait || orientation > ScreenOrientation::AutoRotation) {
    Log::Error(fmt::format("The screen cannot be turned to {}.", static_cast<int>(orientation)));
    return;
  }
  State().orientation = orientation;
  const bool portrait =
      orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
  const bool landscape =
      orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
  // AutoRotation leaves both flags false and so keeps the size. Locking 1280 by 720 to Portrait
  // makes it 720 by 1280, while a square picture, or one that already fits the turn, stays as it
  // is.
  if (!(portrait && width() > height()) && !(landscape && height() > width())) return;
  if (Window* window = State().window) {
    window->Resize(height(), width());
  } else {
    std::swap(State().options.width, State().options.height);
  }
}

void Screen::SetResolution(int width, int height) {
  if (Window* window = State().window) {
    window->Resize(width, height);
  } else {
    State().options.width = width;
    State().options.height = height;
  }
}

bool Screen::fullScreen() { return State().fullScreen; }

void Screen::set_fullScreen(bool fullScreen) {
  // Stores the choice and compares it with the old one in a single step, so the window is not
  // asked to switch to the mode it was last given.
  if (std::exchange(State().fullScreen, fullScreen) == fullScreen) return;
  if (State().window) State().window->SetFullScreen(fullScreen);
}

bool Screen::keepAwake() { return State().keepAwake; }

void Screen::set_keepAwake(bool awake) {
  State().keepAwake = awake;
  if (State().window) State().window->KeepAwake(awake);
}

}  // namespace Engine
