/*
 * Scans, splits and converts pieces of text given as a range from `begin` up to, but without,
 * `end`. The searches rest on one scan that answers `end` when it finds nothing, and the number
 * readers on one span with its leading blanks removed. Vectors are read from the positions that
 * `Split` returns. `Format` sits on top and picks a reader by the wanted type. Quote tracking is
 * shared by the quote-aware token reader and the comment remover.
 */
#include "core/utility/string_utility.h"

#include <algorithm>

#include "base/list.h"
#include "base/text/number.h"
#include "base/text/text.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Span(std::string_view text, int begin, int end) {
  // An empty or reversed range gives empty text before the bounds are looked at, so only a range
  // with content is checked against the text.
  if (begin >= end) return {};
  CheckRange(begin, int64_t{end} - begin, std::ssize(text));
  return text.substr(begin, end - begin);
}

/// What the number readers work on.
std::string_view SpanAfterBlanks(std::string_view text, int begin, int end) {
  return Text::TrimStart(Span(text, begin, end), kBlanks);
}

/// The position of the first character that `stops` accepts, or `end`.
template <class Stops>
int Scan(std::string_view text, int begin, int end, Stops stops) {
  // Positions are relative to the whole text, not to the span, hence `begin` is added back on a
  // match.
  const std::string_view span = Span(text, begin, end);
  for (size_t i = 0; i < span.size(); ++i) {
    if (stops(span[i])) return begin + static_cast<int>(i);
  }
  return end;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  const bool found = text.starts_with(prefix);
  if (found) text.remove_prefix(prefix.size());
  return found;
}

std::string Unquote(std::string_view token) {
  // The size test keeps a lone quote from counting as both the opening and the closing one. One
  // pair is removed at most.
  const bool quoted = token.size() >= 2 && token.front() == '"' && token.back() == '"';
  return std::string(quoted ? token.substr(1, token.size() - 2) : token);
}

/// Each kind of quote toggles its own state, also inside the other kind.
class Quotes {
 public:
  /// Takes the next character, and tells whether it stands outside all quotes.
  bool Outside(char c) {
    // An opening quote already counts as inside, its closing one as outside again. The state
    // carries over, so every character must be passed in, once and in order.
    if (c == '"') m_double = !m_double;
    if (c == '\'') m_single = !m_single;
    return !m_double && !m_single;
  }

 private:
  bool m_double = false;
  bool m_single = false;
};

// Reads the token up to the first tag or blank, then moves `nextPos` past the next tag. For "ab
// cd,ef" with ',' the token is "ab" and `nextPos` becomes 6. With quotes honoured, the text "a,b"
// in double quotes is one token although it holds a tag.
std::string ReadToken(std::string_view text, int begin, int end, char tag, int& nextPos, bool honourQuotes) {
  const auto find = [&](int from, bool orBlank) {
    return Scan(text, from, end, [&, quotes = Quotes()](char c) mutable {
      // `Outside` comes first so that it sees each character. Each search starts with fresh
      // quotes, which fits the second one too, as the first stops outside them when quotes are
      // honoured.
      return (quotes.Outside(c) || !honourQuotes) && (c == tag || (orBlank && StringUtility::IsSpaceChar(c)));
    });
  };
  const int start = StringUtility::SkipSpaceChar(text, begin, end);
  if (start < 0) return "";
  const int stop = find(start, true);
  // A token counts only if a tag or blank follows it before `end`. Otherwise the result is empty
  // and `nextPos` keeps its value, as it also does when a blank but no tag follows.
  if (stop == end) return "";
  if (const int tagPos = find(stop, false); tagPos < end) nextPos = tagPos + 1;
  return Unquote(Span(text, start, stop));
}

uint32_t ReadDigits(std::string_view digits, int base) {
  // Reading stops at the first character that is no digit of the base, so "12ab" in base 10 is 12
  // and no digits give 0. Values too large for 32 bits wrap around.
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = Text::HexDigitValue(c);
    if (digit < 0 || digit >= base) break;
    value = value * base + digit;
  }
  return value;
}

/// The `N` floats after the ignored first field; zeros when there are more or fewer.
template <size_t N>
std::array<float, N> ReadComponents(std::string_view text, int length) {
  const std::vector<int> commas = StringUtility::Split(text, 0, length, ',');
  std::array<float, N> values{};
  // The positions hold each comma and the end, so two components need three of them: "v,1,2" gives
  // 1, 3 and 5.
  if (commas.size() != N + 1) return values;
  for (size_t i = 0; i < N; ++i) values[i] = StringUtility::ToFloat(text, commas[i] + 1, commas[i + 1]);
  return values;
}

/// Where the text goes on after the comment that opens at `at`; nothing when the comment never ends.
std::optional<size_t> EndOfComment(std::string_view source, size_t at) {
  const bool isBlock = source[at + 1] == '*';
  const size_t end = isBlock ? source.find("*/", at + 2) : source.find_first_of("\r\n", at + 2);
  if (end == source.npos) return std::nullopt;
  // The line break goes together with a line comment, and "\r\n" counts as one break of two
  // characters.
  return end + (isBlock || source.substr(end).starts_with("\r\n") ? 2 : 1);
}

template <class T>
Any ReadArray(std::string_view text) {
  std::vector<T> values;
  for (const std::string& piece : Text::Split(text, ';')) values.push_back(Text::Parse<T>(piece));
  return Any::Of(values);
}

template <class T>
bool Is(const Type* type) {
  // Types are compared by address, which relies on `TypeOf` giving the same object for a type each
  // time.
  return type == &TypeOf<T>();
}

}  // namespace

bool StringUtility::IsSpaceChar(char c) { return kBlanks.find(c) != kBlanks.npos; }

int StringUtility::SkipSpaceChar(std::string_view text, int begin, int end) {
  // A negative `begin` passes through as -1, which `ReadToken` answers with empty text. A range of
  // nothing but blanks gives `end`.
  return begin < 0 ? -1 : Scan(text, begin, end, [](char c) { return !IsSpaceChar(c); });
}

int StringUtility::FindSpaceChar(std::string_view text, int begin, int end) {
  return Scan(text, begin, end, IsSpaceChar);
}

int StringUtility::FindCharPos(std::string_view text, int begin, int end, char find) {
  return Scan(text, begin, end, [find](char c) { return c == find; });
}

int StringUtility::FindLinePos(std::string_view text, int begin, int end) {
  // Gives the start of the next line: -1 for an empty range, `end` when no line break is left. In
  // "ab\r\ncd" the break at 2 is followed by '\n', so the result is 4.
  if (begin >= end) return -1;
  const int lineEnd = Scan(text, begin, end, [](char c) { return c == '\r' || c == '\n'; });
  if (lineEnd == end) return end;
  return lineEnd + 1 < end && text[lineEnd + 1] == '\n' ? lineEnd + 2 : lineEnd + 1;
}

std::string StringUtility::Substring(std::string_view text, int begin, int end, char tag, int& nextPos) {
  return ReadToken(text, begin, end, tag, nextPos, false);
}

std::string StringUtility::SubstringSafe(std::string_view text, int begin, int end, char tag, int& nextPos) {
  return ReadToken(text, begin, end, tag, nextPos, true);
}

std::string StringUtility::Substring(std::string_view text, int begin, int end) {
  return Unquote(Text::Trim(Span(text, begin, end), kBlanks));
}

std::vector<int> StringUtility::Split(std::string_view text, int begin, int end, char tag) {
  std::vector<int> positions;
  // The step past each match keeps the loop from finding the same tag again.
  for (int at = begin; (at = FindCharPos(text, at, end, tag)) < end; ++at) positions.push_back(at);
  // `end` closes the last piece, so "a,b" gives 1 and 3. It is left out when a tag stands right at
  // `end`.
  if (end < 0 || end >= std::ssize(text) || text[end] != tag) positions.push_back(end);
  return positions;
}

bool StringUtility::ToBool(std::string_view text, int begin, int end) {
  // Blanks are dropped only in front, and the rest must match as a whole: " TRUE" is true, while
  // "true " and "1" are false.
  return Text::EqualsIgnoreCase(SpanAfterBlanks(text, begin, end), "true");
}

int StringUtility::ToInt(std::string_view text, int begin, int end) {
  std::string_view digits = SpanAfterBlanks(text, begin, end);
  const bool negative = TakePrefix(digits, "-");
  const uint32_t value = ReadDigits(digits, 10);
  // Negating the unsigned value lets -2147483648 through, whose magnitude does not fit an int.
  return static_cast<int>(negative ? -value : value);
}

uint32_t StringUtility::ToUInt(std::string_view text, int begin, int end) {
  std::string_view digits = SpanAfterBlanks(text, begin, end);
  // The prefix is optional and the digits are hexadecimal either way, so "10" reads as 16.
  if (!TakePrefix(digits, "0x")) TakePrefix(digits, "0X");
  return ReadDigits(digits, 16);
}

float StringUtility::ToFloat(std::string_view text, int begin, int end) {
  std::string_view digits = SpanAfterBlanks(text, begin, end);
  const bool negative = TakePrefix(digits, "-");
  double sum = 0;
  for (char c : digits) {
    // The point is skipped here and made up for below: "-12.5" first gives 125, then one division
    // for the single digit after the point gives 12.5, and the sign comes last.
    if (c != '.') sum = sum * 10 + (c - '0');
  }
  // Without a point `rfind` gives `npos`; taking the minimum before adding 1 keeps that from
  // wrapping to 0, and the loop does not run.
  for (size_t i = std::min(digits.rfind('.'), digits.size()) + 1; i < digits.size(); ++i) sum /= 10;
  return static_cast<float>(negative ? -sum : sum);
}

Vector2 StringUtility::ToVector2(std::string_view text, int, int length) {
  const auto [x, y] = ReadComponents<2>(text, length);
  return {x, y};
}

Vector3 StringUtility::ToVector3(std::string_view text, int, int length) {
  const auto [x, y, z] = ReadComponents<3>(text, length);
  return {x, y, z};
}

std::string StringUtility::RemoveSpaceChar(std::string_view text) {
  std::string result(text);
  // Narrower than `IsSpaceChar`: line breaks stay.
  std::erase_if(result, [](char c) { return c == ' ' || c == '\t'; });
  return result;
}

std::string StringUtility::RemoveComments(std::string_view source) {
  std::string result;
  Quotes quotes;
  for (size_t at = 0; at < source.size();) {
    const std::string_view pair = source.substr(at, 2);
    // Comment marks inside quotes are copied like other text. Comments are jumped over whole, so
    // an apostrophe within one does not upset the quote state.
    if (!quotes.Outside(source[at]) || (pair != "//" && pair != "/*")) {
      result += source[at++];
    } else if (const std::optional<size_t> end = EndOfComment(source, at)) {
      at = *end;
    } else {
      // A comment that never ends cuts the text, unless it is a block that would leave nothing of it.
      return at == 0 && pair == "/*" ? std::string(source) : result;
    }
  }
  return result;
}

Any StringUtility::Format(std::string_view text, const Type* type) {
  // This comes before the test for empty text, so an empty string stays a string, while other
  // types get an empty `Any`.
  if (!type || Is<std::string>(type)) return text;
  if (text.empty()) return {};

  // Enums are recognised by having named values, and an unknown name throws instead of falling
  // through to the number readers.
  if (!type->enumerators().empty()) {
    if (const auto value = type->ValueOf(Text::Trim(text), true)) return *value;
    throw InvalidArgument("{} has no value named \"{}\".", type->name(), text);
  }
  const int end = static_cast<int>(text.size());
  if (Is<uint32_t>(type)) return ToUInt(text, 0, end);
  if (Is<int>(type)) return ToInt(text, 0, end);
  if (Is<float>(type)) return ToFloat(text, 0, end);
  if (Is<bool>(type)) return ToBool(text, 0, end);
  if (Is<Vector2>(type)) return Any::Of(ToVector2(text, 0, end));
  // Array pieces are split at ';' and go through `Text::Parse`, not through `ToInt` and its kin,
  // so the rules of those readers do not carry over.
  if (Is<std::vector<int>>(type)) return ReadArray<int>(text);
  if (Is<std::vector<uint32_t>>(type)) return ReadArray<uint32_t>(text);
  if (Is<std::vector<float>>(type)) return ReadArray<float>(text);
  if (Is<std::vector<bool>>(type)) return ReadArray<bool>(text);
  if (Is<std::vector<std::string>>(type)) return Any::Of(Text::Split(text, ';'));
  // A type that none of the tests above names gives an empty `Any`, without an error.
  return {};
}
