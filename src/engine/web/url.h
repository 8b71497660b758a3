#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Url {
 public:
  Url() = delete;

  /// For a form field or a query value: a blank becomes "+", and reserved and non-ASCII bytes "%xx" in lower case.
  static std::string Escape(std::string_view text);
  /// A "%" without two hexadecimal digits stays as it is.
  static std::string Unescape(std::string_view text);
  /// For a whole address: only blanks, control bytes and non-ASCII bytes are encoded.
  static std::string MakeSendable(std::string_view url);
  /// True when it names no scheme.
  static bool IsLocalPath(std::string_view url);
};

}  // namespace Engine
