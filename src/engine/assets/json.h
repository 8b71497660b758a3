#pragma once

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/text/text.h"

namespace Engine {

using Json = nlohmann::json;

/// Throws `FormatError` for a text nested so deeply that walking it could overflow the stack.
void CheckJsonDepth(std::string_view text);
/// Throws unless the bytes are one JSON object.
Json ParseJsonObject(std::span<const uint8_t> bytes);

/// A member of an object, or an empty one of the kind when it is left out. They throw when it is of another kind.
const Json& ArrayAt(const Json& object, std::string_view key);
const Json& ObjectAt(const Json& object, std::string_view key);
/// Throws unless it is an object without other members than these. A misspelt key is better found than ignored.
void ExpectKeys(const Json& object, std::initializer_list<std::string_view> keys);

/// Runs `step`, and puts `where` in front of the message of whatever it throws.
template <class F>
auto InContext(std::string_view where, F&& step) {
  try {
    return step();
  } catch (const std::exception& error) {
    throw FormatError("{}: {}", where, error.what());
  }
}

}  // namespace Engine
