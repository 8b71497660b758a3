#include "base/text/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "base/error.h"
#include "base/text/text.h"
#include "base/text/utf8.h"

namespace {

/// PCRE2 refuses a null pointer, which an empty view may have.
PCRE2_SPTR Units(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data()); }

std::string Describe(int error) {
  PCRE2_UCHAR message[256];
  pcre2_get_error_message(error, message, sizeof(message));
  return reinterpret_cast<const char*>(message);
}

uint32_t CompileFlags(RegexOptions options) {
  const auto has = [options](RegexOptions option) { return (options | option) == options; };
  return PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | (has(RegexOptions::IgnoreCase) ? PCRE2_CASELESS : 0) |
         (has(RegexOptions::Multiline) ? PCRE2_MULTILINE : 0) | (has(RegexOptions::Singleline) ? PCRE2_DOTALL : 0);
}

/// Takes the number of a "$1" or "${1}" reference off the front of `rest`, which starts after the dollar sign.
/// Gives -1, and takes nothing, when there is none.
int TakeGroupNumber(std::string_view& rest) {
  constexpr size_t kMostDigits = 4;
  const size_t first = rest.starts_with('{') ? 1 : 0;
  size_t end = first;
  int number = 0;
  while (end < rest.size() && end - first < kMostDigits && Text::IsDigit(rest[end])) {
    number = number * 10 + (rest[end++] - '0');
  }
  if (end == first || (first == 1 && !rest.substr(end).starts_with('}'))) return -1;
  rest.remove_prefix(end + first);
  return number;
}

void AppendExpanded(std::string& result, std::string_view replacement, const RegexMatch& match) {
  for (size_t dollar; (dollar = replacement.find('$')) != replacement.npos;) {
    result += replacement.substr(0, dollar);
    replacement.remove_prefix(dollar + 1);
    if (const int group = TakeGroupNumber(replacement); group >= 0) {
      result += match.Group(group);
    } else {
      result += '$';
      if (replacement.starts_with('$')) replacement.remove_prefix(1);
    }
  }
  result += replacement;
}

}  // namespace

std::string RegexMatch::Group(int number) const {
  return number >= 0 && number < std::ssize(Groups) ? Groups[number].Value : std::string();
}

struct Regex::Compiled {
  ~Compiled() { pcre2_code_free(code); }
  pcre2_code* code = nullptr;
};

Regex::Regex(std::string_view pattern, RegexOptions options) : m_compiled(std::make_unique<Compiled>()) {
  int error = 0;
  size_t offset = 0;
  m_compiled->code = pcre2_compile(Units(pattern), pattern.size(), CompileFlags(options), &error, &offset, nullptr);
  if (!m_compiled->code) throw FormatError("bad pattern \"{}\" at byte {}: {}", pattern, offset, Describe(error));
}

Regex::~Regex() = default;

bool Regex::IsMatch(std::string_view text) const { return Match(text).Success; }

RegexMatch Regex::Match(std::string_view text, int start) const {
  CheckIndex(start, std::ssize(text) + 1);
  const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(m_compiled->code, nullptr), pcre2_match_data_free);
  const int status = pcre2_match(m_compiled->code, Units(text), text.size(), start, 0, data.get(), nullptr);
  if (status == PCRE2_ERROR_NOMATCH) return {};
  if (status < 0) throw InvalidOperation("pattern search failed: {}", Describe(status));

  std::vector<RegexGroup> groups(pcre2_get_ovector_count(data.get()));
  const size_t* ends = pcre2_get_ovector_pointer(data.get());
  for (RegexGroup& group : groups) {
    const size_t begin = *ends++;
    const size_t end = *ends++;
    if (begin != PCRE2_UNSET) group = {true, static_cast<int>(begin), std::string(text.substr(begin, end - begin))};
  }
  return {true, groups[0].Index, groups[0].Value, std::move(groups)};
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
  std::vector<RegexMatch> matches;
  for (size_t next = 0; RegexMatch match = Match(text, static_cast<int>(next));) {
    next = match.Index + match.Value.size();
    matches.push_back(std::move(match));
    if (!matches.back().Value.empty()) continue;
    if (next == text.size()) break;
    Utf8::Next(text, next);  // or the same empty match would be found for ever
  }
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  std::string result;
  size_t copied = 0;
  for (const RegexMatch& match : Matches(text)) {
    result += text.substr(copied, match.Index - copied);
    AppendExpanded(result, replacement, match);
    copied = match.Index + match.Value.size();
  }
  result += text.substr(copied);
  return result;
}

std::vector<std::string> Regex::Split(std::string_view text) const {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (const RegexMatch& match : Matches(text)) {
    pieces.emplace_back(text.substr(start, match.Index - start));
    start = match.Index + match.Value.size();
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string Regex::Escape(std::string_view text) {
  constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{}-)";
  std::string pattern;
  for (char c : text) {
    if (kSpecial.find(c) != kSpecial.npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}
