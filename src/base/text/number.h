#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Text {

/// Reads the whole of `text` as one decimal number, whatever the locale. Blanks around it and a leading sign are
/// allowed; anything else, or a value that `T` cannot hold, gives nothing.
///
/// `T` is a fixed-width integer, `float`, `double` or `bool`. Floats may have a fraction and an exponent, or be "NaN"
/// or "Infinity". Flags are "true" or "false" in any case.
template <typename T>
std::optional<T> TryParse(std::string_view text);

/// As `TryParse`, but throws `FormatError`.
template <typename T>
T Parse(std::string_view text);

/// Hexadecimal digits, with or without "0x". `T` is `uint8_t`, `uint32_t` or `uint64_t`.
template <typename T>
std::optional<T> TryParseHex(std::string_view text);

/// As `TryParseHex`, but throws `FormatError`.
template <typename T>
T ParseHex(std::string_view text);

/// The shortest text that reads back as the same value: "1", "0.1", "1e+20", "NaN", "-Infinity".
std::string FromFloat(float value);
std::string FromDouble(double value);

}  // namespace Text
