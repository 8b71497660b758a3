/*
 * Reads and writes the separated text of story files. `NextField` cuts one field off the front of
 * a line and splits it into key and value; the typed readers then convert the value and throw
 * `FormatError`, naming the key, when it is missing or malformed. `Builder` and the `From`
 * functions write text of the same shape. Fields are views into the line, so they must not outlive
 * its text.
 */
#include "story/internal/story_line.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/text/number.h"
#include "base/text/text.h"

namespace StoryEditor::Line {

namespace {

std::string_view Part(std::string_view& rest, char separator) {
  const size_t at = rest.find(separator);
  const std::string_view part = rest.substr(0, at);
  // "1_" and "1" both leave `rest` empty, so the caller cannot tell a trailing separator from
  // none.
  rest = at == rest.npos ? std::string_view() : rest.substr(at + 1);
  return part;
}

std::string_view ValueOf(const Field& field) {
  if (!field.value) throw FormatError("story field {} has no value", field.key);
  return *field.value;
}

template <class T>
T Number(const Field& field) {
  const std::string_view value = ValueOf(field);
  if (const std::optional<T> number = ::Text::TryParse<T>(value)) return *number;
  throw FormatError("story field {} holds {}, which is no number", field.key, value);
}

}  // namespace

// With '|' between fields and '_' after keys, "a_1_x|b" gives key "a" and value "1", and leaves
// "b". Whatever follows a second key separator is dropped.
Field NextField(std::string_view& rest, Form form, bool& more) {
  // One pass over the field finds its end and the first two key separators in it, so no byte is looked at twice.
  constexpr size_t kNone = std::string_view::npos;
  size_t keyEnd = kNone;
  size_t valueEnd = kNone;
  size_t end = 0;
  for (; end < rest.size() && rest[end] != form.field; ++end) {
    if (rest[end] != form.key) continue;
    if (keyEnd == kNone) {
      keyEnd = end;
    } else if (valueEnd == kNone) {
      valueEnd = end;
    }
  }
  const std::string_view field = rest.substr(0, end);
  // Tells a trailing separator from the end: "a_1|" leaves `rest` empty but sets `more`, as one
  // empty field is still to come.
  more = end < rest.size();
  rest = more ? rest.substr(end + 1) : std::string_view();
  // No separator means no value, which `ValueOf` rejects; "a_" has an empty value instead.
  if (keyEnd == kNone) return {field, std::nullopt};
  const size_t valueStart = keyEnd + 1;
  return {field.substr(0, keyEnd), field.substr(valueStart, valueEnd == kNone ? kNone : valueEnd - valueStart)};
}

std::string_view Next(StreamReader& reader) {
  const std::optional<std::string_view> line = reader.ReadLineView();
  if (!line) throw FormatError("the story file ends early");
  return *line;
}

int64_t Integer(const Field& field) { return Number<int64_t>(field); }
int Int(const Field& field) { return Number<int32_t>(field); }
uint64_t Unsigned(const Field& field) { return Number<uint64_t>(field); }
float Real(const Field& field) { return Number<float>(field); }
bool Flag(const Field& field) { return Number<bool>(field); }
std::string_view String(const Field& field) { return field.value.value_or(std::string_view()); }

Vector3 Point(std::string_view text) {
  std::string_view rest = text;
  float xyz[3];
  for (float& axis : xyz) {
    // "1_2" fails here on the third axis. The first axis is exempt, so an empty text goes on to
    // the parse below. In "1_2_3_4" the last part is never read.
    if (rest.empty() && &axis != xyz) throw FormatError("story point {} lacks a coordinate", text);
    const std::string_view part = Part(rest, '_');
    const std::optional<float> value = ::Text::TryParse<float>(part);
    if (!value) throw FormatError("story point {} holds {}, which is no number", text, part);
    axis = *value;
  }
  return {xyz[0], xyz[1], xyz[2]};
}

int64_t Enumerator(const Field& field, const Type& type) {
  const std::string_view value = ValueOf(field);
  // Names are tried before numbers, and a number passes only if the type accepts it.
  if (const std::optional<int64_t> member = type.ValueOf(value)) return *member;
  if (const std::optional<int64_t> number = ::Text::TryParse<int64_t>(value); number && type.Accepts(*number)) {
    return *number;
  }
  throw FormatError("story field {} holds {}, which is no {}", field.key, value, type.shortName());
}

Engine::WrapMode Wrap(const Field& field) {
  // "Clamp" is mapped by hand, ahead of the general lookup. A field without a value compares
  // unequal and goes on to `Enum`.
  if (field.value == "Clamp") return Engine::WrapMode::Once;
  return Enum<Engine::WrapMode>(field);
}

std::optional<int64_t> Count(std::string_view line, std::string_view key) {
  bool more = false;
  // With a newline as field separator, a single line is one whole field: "Item_3" gives 3 for the
  // key "Item". Another key yields nothing, but the right key without a number throws.
  const Field count = NextField(line, {'\n', '_'}, more);
  if (count.key != key) return std::nullopt;
  return Integer(count);
}

// Seven significant digits, with an exponent for large values: 0.1 stays "0.1", and 1e10 becomes
// "1E+10".
std::string FromReal(float value) { return fmt::format("{:.7G}", value); }

std::string FromPoint(const Vector3& value) {
  return fmt::format("{}_{}_{}", FromReal(value.x), FromReal(value.y), FromReal(value.z));
}

Builder& Builder::Add(std::string_view key, std::string_view value) {
  // The text is empty only before the first field, since each field adds at least its key
  // separator. So no separator leads or trails.
  if (!m_text.empty()) m_text += m_form.field;
  m_text += key;
  m_text += m_form.key;
  m_text += value;
  return *this;
}

void WriteCount(StreamWriter& writer, size_t count, std::string_view key) {
  writer.WriteLine(fmt::format("{}_{}", key, count));
}

}  // namespace StoryEditor::Line
