/*
 * Turns text with markup into a flat list of characters that each carry their own colour, style
 * and size. `ReadStyledText` walks the UTF-8 text and offers what stands between "<" and ">" to
 * `TagReader`, which either takes it as a tag or refuses it, so that it stays as text. The reader
 * keeps depths for bold and italic and stacks for colours and sizes, and folds them into one
 * prepared character that is copied for each character read.
 */
#include "engine/controls/internal/rich_text.h"

#include "base/text/number.h"
#include "base/text/text.h"
#include "base/text/utf8.h"

namespace Engine {
namespace {

/// Keeps a text of many "<" from being searched over and over.
constexpr size_t kMaxTagLength = 128;

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"aqua", "00ffff"},  {"black", "000000"},    {"blue", "0000ff"},    {"brown", "a52a2a"},     {"cyan", "00ffff"},
    {"gray", "808080"},  {"darkblue", "00008b"}, {"fuchsia", "ff00ff"}, {"green", "008000"},     {"grey", "808080"},
    {"lime", "00ff00"},  {"magenta", "ff00ff"},  {"maroon", "800000"},  {"lightblue", "add8e6"}, {"navy", "000080"},
    {"olive", "808000"}, {"orange", "ffa500"},   {"purple", "800080"},  {"red", "ff0000"},       {"silver", "c0c0c0"},
    {"teal", "008080"},  {"white", "ffffff"},    {"yellow", "ffff00"},
};

/// Red, green, blue and perhaps alpha, with one digit each or two.
std::optional<Color32> ParseHexColor(std::string_view digits) {
  // Three or four digits are read singly, six or eight in pairs; five, seven or none fail the
  // check below.
  const size_t width = digits.size() > 4 ? 2 : 1;
  if (digits.size() != 3 * width && digits.size() != 4 * width) return std::nullopt;
  uint8_t channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < digits.size(); i += width) {
    // With single digits both reads hit the same one, which doubles it: "f80" gives 255, 136, 0
    // and keeps the alpha of 255.
    const int high = Text::HexDigitValue(digits[i]), low = Text::HexDigitValue(digits[i + width - 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i / width] = static_cast<uint8_t>(high * 16 + low);
  }
  return Color32(channels[0], channels[1], channels[2], channels[3]);
}

std::string_view Unquote(std::string_view value) { return Text::Trim(value, " \"'"); }

std::optional<float> ParseLength(std::string_view text) {
  const std::optional<float> value = Text::TryParse<float>(Unquote(text));
  // Zero passes, and as a size it means the text's own again, even inside another size tag.
  return value && std::isfinite(*value) && *value >= 0.f ? value : std::nullopt;
}

/// The open colours and sizes, kept from text to text so that reading one allocates nothing. Text is laid out on the
/// main thread only, one text at a time.
struct OpenStyles {
  std::vector<Color32> colors;
  std::vector<float> sizes;
};

OpenStyles& SharedOpenStyles() {
  // Never deleted, so no destructor runs at exit while something may still use it.
  static auto& styles = *new OpenStyles;
  return styles;
}

class TagReader {
 public:
  TagReader(const TextSettings& settings, std::vector<StyledCharacter>& characters)
      : m_settings(settings),
        m_characters(characters),
        m_colors(SharedOpenStyles().colors),
        m_sizes(SharedOpenStyles().sizes) {
    // The text before may have left tags open. Both stacks must be empty before `Restyle`, which
    // reads their last entries.
    m_colors.clear();
    m_sizes.clear();
    Restyle();
  }

  StyledCharacter Styled(char32_t code) const {
    StyledCharacter styled = m_styled;
    styled.code = code;
    return styled;
  }

  /// What stands between the brackets. False when it is no tag, and then nothing changed.
  bool Read(std::string_view tag) {
    if (!ReadTag(tag)) return false;
    Restyle();
    return true;
  }

 private:
  /// What the open tags make of a character, worked out when they change.
  void Restyle() {
    // Bit 1 is bold and bit 2 italic. Tags only add to the style of the settings: bold settings
    // with an open "i" give 3.
    const int style = static_cast<int>(m_settings.fontStyle) | (m_bold > 0 ? 1 : 0) | (m_italic > 0 ? 2 : 0);
    m_styled = {0, m_colors.empty() ? Color32(m_settings.color) : m_colors.back(), static_cast<FontStyle>(style & 3),
                m_sizes.empty() ? 0.f : m_sizes.back()};
  }

  bool ReadTag(std::string_view tag) {
    // "color=#f00" splits into "color" and "=#f00"; the separator stays in `rest`, which tells a
    // value from a bare tag.
    const std::string_view name = tag.substr(0, tag.find_first_of("= "));
    const std::string_view rest = tag.substr(name.size());
    const auto is = [&](std::string_view wanted) { return Text::EqualsIgnoreCase(name, wanted); };
    if (is("quad")) return AddPlaceholder(rest);
    if (rest.starts_with('='))
      return is("color") ? OpenColor(Unquote(rest.substr(1))) : is("size") && OpenSize(rest.substr(1));
    if (!rest.empty()) return false;
    if (is("color")) return OpenColor("");
    if (is("b")) return ++m_bold > 0;
    if (is("i")) return ++m_italic > 0;
    if (is("/b")) return Close(m_bold);
    if (is("/i")) return Close(m_italic);
    if (is("/color")) return Close(m_colors);
    return is("/size") && Close(m_sizes);
  }

  // Lowers the depth only when something is open; otherwise the closing tag is refused and shows
  // as text.
  static bool Close(int& depth) { return depth > 0 && depth-- > 0; }
  template <class T>
  static bool Close(std::vector<T>& open) {
    if (open.empty()) return false;
    open.pop_back();
    return true;
  }

  /// One without a value changes nothing. The text's own alpha still fades the rest.
  bool OpenColor(std::string_view value) {
    if (value.empty() || value == "#") {
      // Pushes the current colour again, so that the matching closing tag has an entry of its own
      // to remove.
      m_colors.push_back(Styled(0).color);
      return true;
    }
    const std::optional<Color32> color = ParseRichTextColor(value);
    // White leaves red, green and blue alone, so only alpha is scaled: a tag's half alpha in a
    // half-transparent text gives about a quarter. An outer colour tag's alpha plays no part.
    if (color) m_colors.emplace_back(Color(*color) * Color::white.WithAlpha(Math::Clamp01(m_settings.color.a)));
    return color.has_value();
  }

  bool OpenSize(std::string_view value) {
    const std::optional<float> size = ParseLength(value);
    if (size) m_sizes.push_back(*size);
    return size.has_value();
  }

  bool AddPlaceholder(std::string_view attributes) {
    // Filled in locally and appended only at the end, so a bad attribute found late leaves the
    // list untouched. " size=20 width=1.5" gives size 20 and aspect 1.5.
    StyledCharacter box = Styled(StyledCharacter::kPlaceholder);
    // Words between blanks and slashes, read in place: a chat window has many boxes.
    for (size_t at = attributes.find_first_not_of(" /"); at != attributes.npos;
         at = attributes.find_first_not_of(" /", at)) {
      const size_t end = std::min(attributes.find_first_of(" /", at), attributes.size());
      const std::string_view attribute = attributes.substr(at, end - at);
      at = end;
      const size_t equals = attribute.find('=');
      if (equals == attribute.npos) return false;
      float* field = attribute.starts_with("size=")    ? &box.size
                     : attribute.starts_with("width=") ? &box.aspect
                                                       : nullptr;
      // An unknown attribute is skipped, while a word without "=" refuses the whole tag.
      if (!field) continue;
      const std::optional<float> value = ParseLength(attribute.substr(equals + 1));
      if (!value) return false;
      *field = *value;
    }
    m_characters.push_back(box);
    return true;
  }

  const TextSettings& m_settings;
  std::vector<StyledCharacter>& m_characters;
  std::vector<Color32>& m_colors;
  std::vector<float>& m_sizes;
  int m_bold = 0;
  int m_italic = 0;
  StyledCharacter m_styled;
};

}  // namespace

std::optional<Color32> ParseRichTextColor(std::string_view value) {
  if (value.starts_with('#')) return ParseHexColor(value.substr(1));
  for (const auto& [name, digits] : kColorNames) {
    if (Text::EqualsIgnoreCase(value, name)) return ParseHexColor(digits);
  }
  return std::nullopt;
}

void ReadStyledText(std::string_view text, const TextSettings& settings, std::vector<StyledCharacter>& characters) {
  characters.clear();
  TagReader tags(settings, characters);
  for (size_t at = 0; at < text.size();) {
    char32_t code = Utf8::Next(text, at);
    if (code == U'<' && settings.richText) {
      // `at` is already past the "<". When the tag is refused, only that "<" is stored and reading
      // resumes right behind it, so in "<<b>" the second bracket still opens a bold tag.
      const size_t length = text.substr(at, kMaxTagLength).find('>');
      if (length != text.npos && tags.Read(text.substr(at, length))) {
        at += length + 1;
        continue;
      }
    } else if (code == U'\r') {
      if (text.substr(at).starts_with('\n')) ++at;
      code = U'\n';
    }
    characters.push_back(tags.Styled(code));
  }
}

}  // namespace Engine
