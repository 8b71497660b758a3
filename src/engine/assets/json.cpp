/*
 * Parses JSON files and checks their form for the loaders. `ParseJsonObject` scans the raw text
 * against the limits before the parser builds anything from it. The other helpers let a reader
 * treat a missing member as empty, while a wrong kind or an unknown key throws.
 */
#include "engine/assets/json.h"

namespace Engine {

namespace {

constexpr int kMaxDepth = 200;
/// A value takes many times its text once parsed, and such text packs to almost nothing.
constexpr int kMaxValues = 4'000'000;

const Json& MemberLike(const Json& object, std::string_view key, const Json& empty) {
  const auto member = object.find(key);
  if (member == object.end()) return empty;
  if (member->type() != empty.type()) throw FormatError("\"{}\" must be an {}", key, empty.type_name());
  return *member;
}

}  // namespace

// Only counts; whether the text is valid is left to the parser. Values are counted by their
// commas, so [1, 2, 3] adds 2.
void CheckJsonDepth(std::string_view text) {
  int depth = 0, values = 0;
  bool inText = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      inText = !inText;
    } else if (inText) {
      // Skips the character after a backslash, so that an escaped quote does not end the string
      // and expose its brackets to the count.
      i += c == '\\';
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) throw FormatError("it is nested too deeply");
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && ++values > kMaxValues) {
      throw FormatError("it holds more than {} values", kMaxValues);
    }
  }
}

Json ParseJsonObject(std::span<const uint8_t> bytes) {
  const std::string_view text = Text::AsText(bytes);
  CheckJsonDepth(text);
  Json json = Json::parse(text);
  if (!json.is_object()) throw FormatError("it must hold a JSON object");
  return json;
}

const Json& ArrayAt(const Json& object, std::string_view key) {
  // Static because a reference to it is returned and must outlive the call.
  static const Json empty = Json::array();
  return MemberLike(object, key, empty);
}

const Json& ObjectAt(const Json& object, std::string_view key) {
  static const Json empty = Json::object();
  return MemberLike(object, key, empty);
}

void ExpectKeys(const Json& object, std::initializer_list<std::string_view> keys) {
  if (!object.is_object()) throw FormatError("expected an object, got {}", object.type_name());
  for (const auto& [key, value] : object.items()) {
    if (std::ranges::find(keys, key) == keys.end()) throw FormatError("\"{}\" has no meaning here", key);
  }
}

}  // namespace Engine
