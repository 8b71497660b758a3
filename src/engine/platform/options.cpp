/*
 * Turns the command line into an `Options` in one pass from left to right, where a word is an
 * option, the value of the option before it, or an argument for the game. Values are checked as
 * they are read, the two required folders only after the last word. What these checks refuse is
 * thrown as `InvalidArgument`, so a half-filled result never reaches the caller.
 */
#include "engine/platform/options.h"

#include <filesystem>

#include "base/error.h"
#include "base/text/number.h"

namespace Engine {

namespace {

constexpr int kLargestSide = 8192;

template <class T>
T Positive(std::string_view option, std::string_view text, T max) {
  const std::optional<T> value = Text::TryParse<T>(text);
  // The range test is negated as a whole so that a NaN, which fails every comparison, is refused
  // too.
  if (!value || !(*value > 0 && *value <= max)) {
    throw InvalidArgument("{} needs a number above 0 and at most {}, not \"{}\"", option, max, text);
  }
  return *value;
}

void ReadSize(std::string_view text, Options& options) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) throw InvalidArgument("--size needs WIDTHxHEIGHT, not \"{}\"", text);
  options.width = Positive("--size", text.substr(0, x), kLargestSide);
  options.height = Positive("--size", text.substr(x + 1), kLargestSide);
}

std::string ExistingFolder(std::string_view option, const std::string& path) {
  if (path.empty()) throw InvalidArgument("{} DIR is required", option);
  std::error_code error;
  // With an error code the test does not throw, so a missing folder gets the same message as a
  // plain file.
  if (!std::filesystem::is_directory(path, error)) throw InvalidArgument("{}: \"{}\" is not a folder", option, path);
  return std::filesystem::canonical(path);
}

}  // namespace

// Works from the process's current folder, so it must run before that changes. Started in /games,
// "a/../b.png" becomes "/games/b.png"; the file need not exist.
std::string FromStartingFolder(const std::string& path) {
  if (path.empty()) return path;
  return std::filesystem::absolute(path).lexically_normal();
}

Options Options::Parse(std::span<const std::string> arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    const auto value = [&]() -> const std::string& {
      // `word` still refers to the option after `i` moves on, so the message names the option, and
      // the loop then steps past the value.
      if (++i == arguments.size()) throw InvalidArgument("{} needs a value", word);
      return arguments[i];
    };

    if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--app-files") {
      options.appFiles = value();
    } else if (word == "--data") {
      options.data = value();
    } else if (word == "--headless") {
      options.display = Display::Offscreen;
    } else if (word == "--size") {
      ReadSize(value(), options);
    } else if (word == "--frames") {
      options.frames = Positive(word, value(), 1'000'000'000);
    } else if (word == "--fixed-step") {
      options.fixedStep = Positive(word, value(), 3600.f);
    } else if (word == "--input") {
      options.input = value();
    } else if (word == "--screenshot") {
      options.screenshot = FromStartingFolder(value());
    } else if (!word.starts_with('-') && word.find('$') != std::string::npos) {
      // Kept whole: "level$3" is passed on as it stands, while "-level$3" is an unknown option.
      options.gameArguments.push_back(word);
    } else {
      throw InvalidArgument("unknown option \"{}\"", word);
    }
  }
  // Help needs no folders, but a bad word anywhere on the line has already thrown.
  if (options.help) return options;
  options.appFiles = ExistingFolder("--app-files", options.appFiles);
  options.data = ExistingFolder("--data", options.data);
  return options;
}

const char* Options::Usage() {
  return R"(usage: wayfarer --app-files DIR --data DIR [options] [key$value ...]

  --app-files DIR       the game's read-only files; AppFiles/GameConfig.txt is enough to boot
  --data DIR            a writable folder for downloads, preferences and logs
  --headless            draw off screen; needs no display and no sound card
  --size WxH            the size of the picture in pixels (default 1334x750); a window shrinks to fit the screen
  --frames N            quit after N frames
  --fixed-step SECONDS  advance game time by that much each frame, at most as fast as real time
  --input FILE          replay timed touches and keys
  --screenshot FILE     save the last frame as PNG; a relative FILE is in the folder the program started in
  --help                show this text
  key$value             passed on to the game's scripts; the value is URL-encoded
)";
}

}  // namespace Engine
