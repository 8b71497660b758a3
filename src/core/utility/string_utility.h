#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/any.h"
#include "base/math/vector.h"

/// A forgiving scanner over the bytes `begin` to `end` (left out) of a text. Malformed text gives zeros and empty
/// texts; only a span that leaves the text throws. Blanks are space, tab, CR and LF. For strict reading see
/// base/text/number.h.
class StringUtility {
 public:
  static bool IsSpaceChar(char c);
  /// These give a position, or `end`. `SkipSpaceChar` gives -1 for a negative `begin`.
  static int SkipSpaceChar(std::string_view text, int begin, int end);
  static int FindSpaceChar(std::string_view text, int begin, int end);
  static int FindCharPos(std::string_view text, int begin, int end, char find);
  /// Where the next line starts; -1 for an empty span.
  static int FindLinePos(std::string_view text, int begin, int end);

  /// The next token, which ends at `tag` or a blank and loses its double quotes. One that runs to the end of the span
  /// is empty. `nextPos` moves past the next `tag`, if there is one.
  static std::string Substring(std::string_view text, int begin, int end, char tag, int& nextPos);
  /// The same, but nothing inside single or double quotes ends the token.
  static std::string SubstringSafe(std::string_view text, int begin, int end, char tag, int& nextPos);
  /// The span without the blanks and double quotes around it.
  static std::string Substring(std::string_view text, int begin, int end);
  /// The position of every `tag`, then `end` unless a `tag` stands there too.
  static std::vector<int> Split(std::string_view text, int begin, int end, char tag);

  static bool ToBool(std::string_view text, int begin, int end);
  /// These two stop at the first character that is no digit, and wrap around. `ToUInt` is hexadecimal, "0x" or not.
  static int ToInt(std::string_view text, int begin, int end);
  static uint32_t ToUInt(std::string_view text, int begin, int end);
  /// Takes every character but the point for a digit.
  static float ToFloat(std::string_view text, int begin, int end);
  /// Reads "v,1,2" from the first `length` bytes, whatever `posIndex` is. The first field is ignored.
  static Vector2 ToVector2(std::string_view text, int posIndex, int length);
  static Vector3 ToVector3(std::string_view text, int posIndex, int length);

  /// Without spaces and tabs.
  static std::string RemoveSpaceChar(std::string_view text);
  /// Without the // and /* */ comments outside quotes. A line comment takes its line end with it.
  static std::string RemoveComments(std::string_view source);

  /// The text as a value of `type`: an enumerator by name in any case, `uint32_t`, `int`, `float`, `bool`, `Vector2`,
  /// or a `std::vector` of `int`, `uint32_t`, `float`, `bool` or `std::string` from strictly read pieces between ";".
  /// With no type, or `std::string`, the text itself. Nothing for an empty text or any other type.
  NATIVE static Any Format(std::string_view text, const Type* type);
};
