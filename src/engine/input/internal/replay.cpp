/*
 * Parses a replay file line by line into events and screenshots, each list in order of time.
 * `ReadReplay` skips blank lines and comments and gives each other line to its own `LineReader`,
 * which consumes words from the left until nothing may remain. The time is carried from line to
 * line, since a line may count from the one before.
 */
#include "engine/input/internal/replay.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/error.h"
#include "base/text/number.h"
#include "base/text/text.h"
#include "base/text/utf8.h"
#include "base/type.h"
#include "engine/platform/application.h"
#include "engine/platform/options.h"

namespace Engine {

namespace {

/// The words of one line, taken from the left.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : m_rest(line) {}

  /// Adds the line's event or screenshot to the replay. `time` is that of the line before, and becomes this line's.
  void ReadInto(Replay& replay, float& time) {
    // After a line at 2 s, "+0.5" means 2.5 s, while "3" means 3 s from the start.
    const float start = m_rest.starts_with('+') ? time : 0.f;
    const float at = start + Number(Word());
    // Equal times are fine and keep the file's order. `InputSystem` looks only at the front of
    // each list, so an earlier time behind a later one would come too late.
    if (at < time) throw FormatError("the time goes backwards");
    if (Peek() == "screenshot") {
      Word();
      replay.screenshots.push_back({at, FromStartingFolder(std::string(Rest()))});
    } else {
      replay.events.push_back({at, Event()});
    }
    if (!m_rest.empty()) throw FormatError("\"{}\" is left over", m_rest);
    time = at;
  }

 private:
  std::variant<InputEvent, ResizeRequest> Event() {
    // These follow the order of the words below, as `OneOf` returns an index; "resize" is the one
    // left to `default`.
    enum { kTouch, kMouse, kWheel, kKey, kText, kCompose };
    switch (OneOf({"touch", "mouse", "wheel", "key", "text", "compose", "resize"})) {
      case kTouch: {
        const int finger = Text::Parse<int32_t>(Word());
        // The choices must stand in the order of `FingerEvent::Kind`, because the index is cast to
        // it. Braces evaluate from left to right, so the kind is read before the position.
        return FingerEvent{static_cast<FingerEvent::Kind>(OneOf({"down", "move", "up", "cancel"})), finger, Position()};
      }
      case kMouse:
        return MouseMoveEvent{Position()};
      case kWheel:
        return WheelEvent{{0.f, Number(Word())}};
      case kKey:
        return KeyEvent{Key(), OneOf({"up", "down"}) == 1};
      case kText:
        // Takes the whole remainder, so the text may hold blanks, or be empty.
        return TextEvent{std::string(std::exchange(m_rest, {}))};
      case kCompose: {
        std::string composition(std::exchange(m_rest, {}));
        // The file gives no caret, so it goes to the end of the composition, counted in characters
        // and not bytes.
        const int cursor = static_cast<int>(Utf8::Length(composition));
        return CompositionEvent{std::move(composition), cursor};
      }
      default: {
        // Two declarators in one declaration are evaluated in turn: width first, then height.
        const int width = Size(), height = Size();
        return ResizeRequest{width, height};
      }
    }
  }

  /// A window side in whole pixels.
  int Size() {
    const std::string_view word = Word();
    const std::optional<int32_t> size = Text::TryParse<int32_t>(word);
    if (!size || *size <= 0) throw FormatError("\"{}\" is no size in pixels", word);
    return *size;
  }

  // Without a blank the search gives `npos`, and `substr` then returns all that is left.
  std::string_view Peek() const { return m_rest.substr(0, m_rest.find_first_of(Text::kBlanks)); }

  std::string_view Word() {
    if (m_rest.empty()) throw FormatError("the line ends too early");
    const std::string_view word = Peek();
    // Blanks after the word go too, so an empty `m_rest` means that the line is used up.
    m_rest = Text::TrimStart(m_rest.substr(word.size()));
    return word;
  }

  /// The rest of the line, which may hold blanks; never empty.
  std::string_view Rest() {
    if (m_rest.empty()) throw FormatError("the line ends too early");
    return std::exchange(m_rest, {});
  }

  int OneOf(std::initializer_list<std::string_view> choices) {
    const std::string_view word = Word();
    const auto* found = std::ranges::find(choices, word);
    if (found == choices.end()) throw FormatError("\"{}\" is none of {}", word, Text::Join(choices, ", "));
    return static_cast<int>(found - choices.begin());
  }

  static float Number(std::string_view word) {
    const std::optional<float> number = Text::TryParse<float>(word);
    // Parsing alone may let infinity or NaN through, and a NaN time would pass the check for going
    // backwards.
    if (!number || !std::isfinite(*number)) throw FormatError("\"{}\" is not a number", word);
    return *number;
  }

  float Coordinate(int size) {
    const std::string_view word = Word();
    // "50%" at a size of 1280 gives 640. The size is the one at the time of reading, so a resize
    // later in the replay does not change it.
    return word.ends_with('%') ? Number(word.substr(0, word.size() - 1)) * size / 100.f : Number(word);
  }

  Vector2 Position() { return {Coordinate(Screen::width()), Coordinate(Screen::height())}; }

  KeyCode Key() {
    const std::string_view word = Word();
    // A number is taken as the key's code before names are tried, which also reaches keys without
    // a name.
    if (const auto code = Text::TryParse<int32_t>(word)) return static_cast<KeyCode>(*code);
    if (const auto code = TypeOf<KeyCode>().ValueOf(word)) return static_cast<KeyCode>(*code);
    throw FormatError("there is no key \"{}\"", word);
  }

  std::string_view m_rest;
};

}  // namespace

Replay ReadReplay(const std::string& path) {
  std::ifstream file(path);
  Replay replay;
  float time = 0;
  std::string line;
  // Skipped lines count too, so the number in an error matches the file.
  for (int number = 1; std::getline(file, line); ++number) {
    const std::string_view words = Text::Trim(line);
    if (words.empty() || words.starts_with('#')) continue;
    try {
      LineReader(words).ReadInto(replay, time);
    } catch (const FormatError& error) {
      throw FormatError("{}:{}: {}", path, number, error.what());
    }
  }
  // Reading to the end sets `eof`. A file that could not be opened, or that failed midway, ends
  // the loop without it.
  if (!file.eof()) throw IoError("cannot read {}", path);
  return replay;
}

}  // namespace Engine
