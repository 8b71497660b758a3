#pragma once

#include <string>
#include <string_view>

namespace Text {

/// With padding, and without line breaks.
std::string ToBase64(std::string_view bytes);
/// The bytes that padded Base64 stands for. White space is passed over; anything else out of place throws
/// `FormatError`.
std::string FromBase64(std::string_view text);

}  // namespace Text
