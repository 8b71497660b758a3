#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math/curve.h"
#include "base/math/vector.h"
#include "base/type.h"
#include "core/io/text_stream.h"

/// The story file's line grammar. A line is cut at every field separator and each field at every key separator; the
/// first part is the key, the second the value, and further parts are dropped. Nothing is escaped, so a text value
/// that holds a separator of its line reads back only up to it: authored files depend on that.
namespace StoryEditor::Line {

/// The two separators of a line form: "|" and "_" for a field line, "|" and "#" for a hash field line, "#" and "|" for
/// bar field and vector lines.
struct Form {
  char field;
  char key;
};
inline constexpr Form kFields{'|', '_'};
inline constexpr Form kHashFields{'|', '#'};
inline constexpr Form kBarFields{'#', '|'};

struct Field {
  std::string_view key;
  std::optional<std::string_view> value;  ///< absent when the field has no key separator
};

/// Cuts off the next field of `rest`; `more` tells whether another follows.
Field NextField(std::string_view& rest, Form form, bool& more);

/// Hands each field of `line` to `apply`, in the line's order, without copying. The views point into `line`.
template <class F>
void ForEachField(std::string_view line, Form form, F&& apply) {
  for (bool more = true; more;) apply(NextField(line, form, more));
}

/// The next line, as a view that lasts as long as `reader`. Throws `FormatError` when the file has ended.
std::string_view Next(StreamReader& reader);

/// Value readers. Each throws `FormatError` for a missing value part or a value that does not parse.
int64_t Integer(const Field& field);
uint64_t Unsigned(const Field& field);
float Real(const Field& field);
bool Flag(const Field& field);
/// The part between the separators; empty without a value part.
std::string_view String(const Field& field);
/// x "_" y "_" z.
Vector3 Point(std::string_view text);
inline Vector3 Point(const Field& field) { return Point(String(field)); }
/// A member's name, in exact case, or its number.
int64_t Enumerator(const Field& field, const Type& type);
template <class E>
E Enum(const Field& field) {
  return static_cast<E>(Enumerator(field, TypeOf<E>()));
}
/// A wrap mode, which files may also name "Clamp" for `Once`.
Engine::WrapMode Wrap(const Field& field);
/// A 32-bit field: a number beyond its range does not parse, rather than wrapping round.
int Int(const Field& field);

/// "Count_{0}" or "subCount_{0}": the count when the line's first part is `key`, else nothing.
std::optional<int64_t> Count(std::string_view line, std::string_view key = "Count");

/// Floats as they are written: at most seven significant digits, exponent form outside 1E-04 to 1E+06.
std::string FromReal(float value);
std::string FromPoint(const Vector3& value);

/// Builds one line of a form, field by field, in the template's order.
class Builder {
 public:
  explicit Builder(Form form) : m_form(form) {}

  Builder& Add(std::string_view key, std::string_view value);
  Builder& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
  Builder& Add(std::string_view key, const std::string& value) { return Add(key, std::string_view(value)); }
  Builder& Add(std::string_view key, float value) { return Add(key, FromReal(value)); }
  Builder& Add(std::string_view key, bool value) { return Add(key, value ? "True" : "False"); }
  Builder& Add(std::string_view key, const Vector3& value) { return Add(key, FromPoint(value)); }
  template <class T>
  requires std::is_integral_v<T> Builder& Add(std::string_view key, T value) { return Add(key, std::to_string(value)); }
  template <class E>
  requires std::is_enum_v<E> Builder& Add(std::string_view key, E value) { return Add(key, EnumName(value)); }

  const std::string& text() const { return m_text; }
  void WriteTo(StreamWriter& writer) const { writer.WriteLine(m_text); }

 private:
  Form m_form;
  std::string m_text;
};

/// Reads the next line as one of `form` and hands each field to `apply`, in the line's order.
template <class F>
void ReadFields(StreamReader& reader, Form form, F&& apply) {
  ForEachField(Next(reader), form, apply);
}

/// Reads the next line as one of `form` and hands its first field to `apply` when that field's key is `key`.
template <class F>
void ReadLeading(StreamReader& reader, Form form, std::string_view key, F&& apply) {
  std::string_view rest = Next(reader);
  bool more = false;
  if (const Field first = NextField(rest, form, more); first.key == key) apply(first);
}

/// Reads the next line as a count line of `key`.
inline std::optional<int64_t> ReadCount(StreamReader& reader, std::string_view key = "Count") {
  return Count(Next(reader), key);
}

/// Writes "Count_{0}" (or another key) and the count.
void WriteCount(StreamWriter& writer, size_t count, std::string_view key = "Count");

}  // namespace StoryEditor::Line
