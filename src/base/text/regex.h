#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"

enum class FLAGS RegexOptions {
  None = 0,
  IgnoreCase = 1,
  Multiline = 2,    ///< ^ and $ also match at line ends
  Singleline = 16,  ///< . also matches a line end
};

NATIVE constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
  return static_cast<RegexOptions>(static_cast<int>(a) | static_cast<int>(b));
}

/// What one pair of brackets caught. `Index` counts bytes.
struct RegexGroup {
  bool Success = false;
  int Index = 0;
  std::string Value;
};

struct RegexMatch {
  bool Success = false;
  int Index = 0;
  std::string Value;
  /// Group 0 is the whole match. Empty without a match.
  std::vector<RegexGroup> Groups;

  /// The text of a group; empty when it caught nothing or does not exist.
  std::string Group(int number) const;
  NATIVE explicit operator bool() const { return Success; }
};

/// A compiled pattern in PCRE2's syntax, over UTF-8 text. Several threads may use one at the same time.
/// A search that runs into the library's limits throws `InvalidOperation`.
class Regex final : public Object {
 public:
  /// Throws `FormatError` for a malformed pattern.
  explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);
  ~Regex() override;

  bool IsMatch(std::string_view text) const;
  /// The first match at or after byte `start`.
  RegexMatch Match(std::string_view text, int start = 0) const;
  std::vector<RegexMatch> Matches(std::string_view text) const;
  /// Replaces every match. In `replacement`, "$1" and "${1}" stand for a group and "$$" for a dollar sign.
  std::string Replace(std::string_view text, std::string_view replacement) const;
  /// The pieces between the matches, empty ones too.
  std::vector<std::string> Split(std::string_view text) const;

  /// A pattern that matches exactly `text`.
  static std::string Escape(std::string_view text);

 private:
  struct Compiled;
  std::unique_ptr<Compiled> m_compiled;
};
