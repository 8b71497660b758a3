/*
 * Converts the HTML of notices to rich text in two passes. parse decodes the source to code points
 * and builds a tree: ReadItem takes tokens from NextToken, ReadTag reads what follows a "<", and
 * ReadElement calls ReadItem again for the children. Render then walks the tree and joins the
 * strings that each item gives. The reading methods share the cursor, the failure flag and
 * mLexText, which the next token may overwrite, so a token's text has to be taken before reading
 * on.
 */
#include "ui/game/html_to_rtf.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

#include "base/text/number.h"
#include "base/text/text.h"
#include "base/text/utf8.h"
#include "engine/controls/text/text_generator.h"
#include "engine/platform/log.h"

using Engine::Log;

namespace {

/// What reading past the end gives; a NUL in the source reads the same.
constexpr char32_t kEnd = 0;

// ASCII is answered without a look-up, since notices are mostly mark-up.
bool IsAscii(char32_t c) { return c < 0x80; }
bool IsLayout(char32_t c) {
  if (IsAscii(c)) return c <= U' ' || c == 0x7F;
  const Utf8::Category category = Utf8::CategoryOf(c);
  return category == Utf8::Category::Control || category == Utf8::Category::SpaceSeparator ||
         category == Utf8::Category::LineSeparator || category == Utf8::Category::ParagraphSeparator;
}
bool IsDigit(char32_t c) {
  return IsAscii(c) ? c >= U'0' && c <= U'9' : Utf8::CategoryOf(c) == Utf8::Category::DecimalDigit;
}
bool StartsIdentifier(char32_t c) {
  return IsAscii(c) ? c == U'_' || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') : Utf8::IsLetter(c);
}
bool ContinuesIdentifier(char32_t c) { return StartsIdentifier(c) || IsDigit(c); }

/// Without the white space around it, the ideographic space of Chinese text included.
std::string_view TrimWhiteSpace(std::string_view text) {
  // The start values mean that nothing was found: for text that is all white space they stay as
  // they are, and begin is not below end. For "  ab " begin becomes 2 and end 4.
  size_t begin = text.size(), end = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    if (Utf8::IsWhiteSpace(Utf8::Next(text, at))) continue;
    begin = std::min(begin, start);
    end = at;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

/// The leading ASCII digits of `text`.
std::string_view DigitRun(std::string_view text) {
  return text.substr(0, std::find_if_not(text.begin(), text.end(), Text::IsDigit) - text.begin());
}

/// An HTML font size, 1 to 7 with 3 the normal size, as a size of the text controls.
std::string HtmlFontSize(const std::string& value) {
  const std::optional<int32_t> n = Text::TryParse<int32_t>(value);
  if (!n) return "34";
  // Size 1 gives 29, 3 gives 34 and 7 gives 44. The subtraction is done in double, so the lowest
  // 32-bit number does not overflow.
  return Text::FromDouble((static_cast<double>(*n) - 3.0) * 2.5 + 34.0);
}

/// Reads "(r, g, b)", each a byte, with layout characters allowed before each part.
std::optional<std::string> RgbColour(std::string_view rest) {
  const std::u32string text = Utf8::Decode(rest);
  size_t at = 0;
  const auto expect = [&](char32_t c) {
    while (at < text.size() && IsLayout(text[at])) ++at;
    // The character is consumed even when it does not match, which does no harm because a mismatch
    // ends the whole reading.
    return at < text.size() && text[at++] == c;
  };
  const auto number = [&]() -> std::optional<int> {
    while (at < text.size() && IsLayout(text[at])) ++at;
    int value = 0, digits = 0;
    for (; at < text.size() && text[at] >= U'0' && text[at] <= U'9'; ++at, ++digits) {
      value = value * 10 + static_cast<int>(text[at] - U'0');
      // Stopping at the first value above 255 also keeps a long run of digits from overflowing:
      // the value never gets past 2559.
      if (value > 255) return std::nullopt;
    }
    return digits ? std::optional(value) : std::nullopt;
  };
  std::array<int, 3> channels{};
  for (size_t i = 0; i < channels.size(); ++i) {
    // The first channel follows "(" and the others ",", so "(255, 0, 16)" gives "#ff0010". What
    // comes after the ")" is not looked at.
    const std::optional<int> channel = (i == 0 ? expect(U'(') : expect(U',')) ? number() : std::nullopt;
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }
  if (!expect(U')')) return std::nullopt;
  return fmt::format("#{:02x}{:02x}{:02x}", channels[0], channels[1], channels[2]);
}

/// Whether the text controls read the value as a colour. Nothing else may pass, since the value is written into their
/// mark-up, and one they do not read would show as text.
bool IsColour(std::string_view value) { return Engine::ParseRichTextColor(value).has_value(); }

/// Hands each "key:value" pair of a style to `apply`, split as browsers of old did: keys keep their spaces, and a pair
/// without ":" ends the list.
template <class F>
void ForEachStylePair(std::string_view style, F&& apply) {
  for (size_t at = 0;;) {
    const size_t semicolon = style.find(';', at), colon = style.find(':', at);
    // For "color:red;" the first round applies "color" with "red"; the second finds no colon after
    // the semicolon and stops. An empty pair, as in ";;", also ends the list, and the pairs behind
    // it are not applied.
    if (colon == style.npos || (semicolon != style.npos && semicolon < colon)) break;
    const std::string_view key = style.substr(at, colon - at);
    if (semicolon == style.npos) {
      apply(key, style.substr(colon + 1));
      break;
    }
    apply(key, style.substr(colon + 1, semicolon - colon - 1));
    at = semicolon + 1;
  }
}

}  // namespace

// ----- Parsing

Ref<HtmlBody> HtmlToRtf::parse(const std::string& source) {
  mContent = Utf8::Decode(source);
  mPos = 0;
  mLineNo = mLinePos = 1;
  mLexText.clear();
  mCurrent = kEnd;
  m_failed = false;
  const auto body = New<HtmlBody>();
  while (Ref<HtmlItem> item = ReadItem(0)) body->content.push_back(std::move(item));
  // ReadItem gives null both at the end of the source and after an error, so only the flag tells a
  // complete body from a broken one.
  return m_failed ? nullptr : body;
}

char32_t HtmlToRtf::Read() {
  mCurrent = mPos < mContent.size() ? mContent[mPos++] : kEnd;
  return mCurrent;
}

// Takes back one character that Read has really passed. At the end of the source Read does not
// move the cursor, so nothing may be pushed back after kEnd.
void HtmlToRtf::PushBack() {
  if (mPos > 0) --mPos;
}

char32_t HtmlToRtf::Peek(size_t ahead) const { return mPos + ahead < mContent.size() ? mContent[mPos + ahead] : kEnd; }

HtmlToRtf::Token HtmlToRtf::NextToken() {
  const char32_t c = Read();
  if (c == kEnd) return Token::End;
  if (c == U'&') return ReadUpTo(U';', Token::Entity, "syntax error.");
  // The "<" is already consumed, so in "<!--" the "!" is at Peek(0) and the dashes are at 1 and 2.
  if (c == U'<') return Peek(1) == U'-' && Peek(2) == U'-' ? SkipComment() : Token::Tag;
  return ReadText(c);
}

// The search runs through tags and line breaks to the end of the source. A bare "&" in the text
// therefore takes everything up to the next ";" as its name, and fails the parse when no ";"
// follows. Line breaks passed over here do not raise the line number, which serves the error lines
// only.
HtmlToRtf::Token HtmlToRtf::ReadUpTo(char32_t end, Token token, std::string_view missing) {
  const size_t at = mContent.find(end, mPos);
  if (at == mContent.npos) {
    Error(missing);
    return Token::Error;
  }
  mLexText = Utf8::Encode(std::u32string_view(mContent).substr(mPos, at - mPos));
  mLinePos += static_cast<int>(at - mPos) + 1;
  mPos = at + 1;
  return token;
}

HtmlToRtf::Token HtmlToRtf::SkipComment() {
  // The second dash stays unread and can be part of the closing "-->", so "<!--->" is a whole
  // comment.
  mPos += 2;  // "!-"
  const size_t end = mContent.find(U"-->", mPos);
  if (end == mContent.npos) {
    Error("comment syntax error.");
    return Token::Error;
  }
  const auto skipped = std::u32string_view(mContent).substr(mPos, end - mPos);
  if (const auto lines = std::count(skipped.begin(), skipped.end(), U'\n')) {
    mLineNo += static_cast<int>(lines);
    mLinePos = 1;
  }
  mPos = end + 3;
  return Token::Comment;
}

// Spaces are dropped between words too: "Hello world" becomes "Helloworld". The result may be
// empty, which ReadItem passes over.
HtmlToRtf::Token HtmlToRtf::ReadText(char32_t first) {
  mLexText.clear();
  // The first character moves no column, but is layout like the rest.
  if (first == U'\n') {
    ++mLineNo;
    mLinePos = 1;
  } else if (first != U'\r' && first != U' ' && first != U'\t') {
    Utf8::Append(mLexText, first);
  }
  for (char32_t c = Read(); c != kEnd; c = Read()) {
    if (c == U'\n') {
      ++mLineNo;
      mLinePos = 1;
    } else if (c == U'&' || c == U'<') {
      // The "&" or "<" belongs to the next token, and NextToken has to see it to choose how to
      // read on.
      PushBack();
      break;
    } else if (c != U'\r') {
      ++mLinePos;
      if (c != U' ' && c != U'\t') Utf8::Append(mLexText, c);
    }
  }
  return Token::Text;
}

HtmlToRtf::Token HtmlToRtf::NextTagToken() {
  char32_t c = Read();
  // An end right after "<" or after another token is left for ReadTag to judge; an end after
  // layout characters is an error here.
  if (c == kEnd) return Token::End;
  while (IsLayout(c)) {
    if (c == U' ' || c == U'\t') ++mLinePos;
    if (c == U'\n') ++mLineNo, mLinePos = 1;
    if ((c = Read()) == kEnd) {
      Error("syntax error.");
      return Token::Error;
    }
  }
  if (c == U'=') return Token::Equals;
  if (c == U'>') return Token::Close;
  if (c == U'/') return Token::Slash;
  if (c == U'"') return ReadUpTo(U'"', Token::Quoted, "syntax error, string not closed.");
  if (StartsIdentifier(c)) return ReadIdentifier();
  Error("syntax error.");
  return Token::Error;
}

HtmlToRtf::Token HtmlToRtf::ReadIdentifier() {
  const size_t start = mPos - 1;
  while (mPos < mContent.size() && ContinuesIdentifier(mContent[mPos])) ++mPos;
  // A view into mContent, which stays unchanged until the next parse. ReadTag's set of attribute
  // names relies on that, since it keeps these views without copying them.
  mIdentifier = std::u32string_view(mContent).substr(start, mPos - start);
  mLexText = Utf8::Encode(mIdentifier);
  mCurrent = mContent[mPos - 1];
  mLinePos += static_cast<int>(mPos - start);
  return Token::Identifier;
}

Ref<HtmlItem> HtmlToRtf::ReadItem(int depth) {
  for (;;) {
    switch (NextToken()) {
      case Token::Entity: {
        const auto symbol = New<HtmlSymbol>();
        symbol->symbol = mLexText;
        return symbol;
      }
      case Token::Text: {
        if (mLexText.empty()) continue;  // layout only
        const auto text = New<HtmlContent>();
        text->content = mLexText;
        return text;
      }
      case Token::Tag:
        // A tag with a slash has no content to read, so it is returned at once, whether it is
        // "<br/>" or "</b>". A tag without one is read as an element, so "<br>" needs a "</br>" as
        // "<b>" needs a "</b>".
        if (const Ref<HtmlTag> tag = ReadTag()) return tag->closed ? tag : ReadElement(tag, depth);
        return nullptr;
      case Token::Comment:
        // Comments and empty text go round the loop instead of recursing, so a long row of them
        // takes no stack.
        continue;
      default:
        return nullptr;
    }
  }
}

Ref<HtmlTag> HtmlToRtf::ReadTag() {
  const auto tag = New<HtmlTag>();
  // A set of the tag's own: one kept from tag to tag would be emptied bucket by bucket each time.
  std::unordered_set<std::u32string_view> names;
  for (bool first = true;; first = false) {
    const Token token = NextTagToken();
    // A "<" as the last character gives no tag and no error of its own; an element still open
    // around it reports that it is not closed.
    if (token == Token::End && first) return nullptr;
    // The end of the source completes a tag as ">" does, so a final "</b" still closes its
    // element.
    if (token == Token::End || token == Token::Close) return tag;
    if (token == Token::Slash) {
      tag->closed = true;
    } else if (token == Token::Identifier && tag->ident.empty()) {
      tag->ident = mLexText;
    } else if (token != Token::Identifier || !ReadAttribute(*tag, names)) {
      // The token reader may have logged the error already. The line is needed where each token
      // was valid but out of place, and for a repeated attribute name.
      if (!m_failed) Error("syntax error.");
      return nullptr;
    }
  }
}

bool HtmlToRtf::ReadAttribute(HtmlTag& tag, std::unordered_set<std::u32string_view>& names) {
  if (!names.insert(mIdentifier).second) return false;
  // Copied before reading on, because the quoted value replaces mLexText.
  std::string name = mLexText;
  if (NextTagToken() != Token::Equals || NextTagToken() != Token::Quoted) return false;
  tag.attributes.emplace_back(std::move(name), std::move(mLexText));
  return true;
}

Ref<HtmlTag> HtmlToRtf::ReadElement(const Ref<HtmlTag>& tag, int depth) {
  // Bounds the recursion of the parse, and so that of rendering the tree it builds. The outermost
  // element has depth 0, so 100 nested elements pass and the next one fails.
  if (depth >= kMaxDepth) {
    Error(fmt::format("syntax error, tags nested deeper than {}.", kMaxDepth));
    return nullptr;
  }
  while (const Ref<HtmlItem> item = ReadItem(depth + 1)) {
    const auto* child = dynamic_cast<const HtmlTag*>(item.get());
    // The flag does not tell "</b>" from "<b/>", so either one ends an open "b" and is not kept. A
    // closing tag of another name becomes a child: in "<b><i>x</b>" the "i" takes the "</b>", and
    // both elements are reported as not closed.
    if (child && child->closed && child->ident == tag->ident) return tag;
    tag->content.push_back(item);
  }
  Error("error syntax tag " + tag->ident + " not closed.");
  return nullptr;
}

// Logs and sets the flag but stops nothing: the caller has to return its null, false or
// Token::Error so that the reading unwinds.
void HtmlToRtf::Error(std::string_view message) {
  Log::Info(fmt::format("{} ({},{}) error: {}", mFilePath, mLineNo, mLinePos, message));
  m_failed = true;
}

// ----- Rendering

std::string HtmlToRtf::to_richtext(const std::string& source) {
  m_notes.clear();
  const Ref<HtmlBody> body = parse(source);
  return body ? RenderContent(body->content) : std::string();
}

std::string HtmlToRtf::to_richtext(const Ref<HtmlItem>& item) {
  m_notes.clear();
  if (!item) return {};
  return Render(*item);
}

void HtmlToRtf::WriteNote(std::string line) {
  if (m_notes.contains(line)) return;
  // With 100 lines stored, the next new one is replaced by this closing line. Storing it makes
  // 101, and from then on Note lets nothing through.
  if (m_notes.size() == static_cast<size_t>(kMaxNotes))
    line = "Too many unsupported parts; the rest are left out unsaid.";
  Log::Info(line);
  m_notes.insert(std::move(line));
}

std::string HtmlToRtf::Render(const HtmlItem& item) {
  if (const auto* tag = dynamic_cast<const HtmlTag*>(&item)) return RenderTag(*tag);
  if (const auto* text = dynamic_cast<const HtmlContent*>(&item)) return text->content;
  if (const auto* symbol = dynamic_cast<const HtmlSymbol*>(&item)) return RenderSymbol(symbol->symbol);
  // An HtmlBody matches none of the casts and gives the empty text; to_richtext of a string passes
  // the body's content to RenderContent instead.
  Note("Invalid html style.");
  return {};
}

std::string HtmlToRtf::RenderContent(const std::vector<Ref<HtmlItem>>& items) {
  std::string text;
  for (const Ref<HtmlItem>& item : items) text += Render(*item);
  return text;
}

namespace {

// Both arrays are indexed by Markup::Kind, so their order must stay that of the enumerators:
// Color, then Size.
constexpr std::string_view kOpenings[] = {"<color=", "<size="};
constexpr std::string_view kClosings[] = {"</color>", "</size>"};

}  // namespace

void HtmlToRtf::Markup::Add(Kind kind, std::string_view value) {
  openings.append(kOpenings[kind]).append(value).append(">");
  closings.push_back(kind);
}

std::string HtmlToRtf::Markup::Around(const std::string& content) const {
  size_t length = openings.size() + content.size();
  for (const Kind kind : closings) length += kClosings[kind].size();
  std::string text;
  text.reserve(length);
  text.append(openings).append(content);
  // Closed in reverse so that the pairs nest: a colour followed by a size gives
  // "<color=red><size=34>x</size></color>".
  for (auto kind = closings.rbegin(); kind != closings.rend(); ++kind) text.append(kClosings[*kind]);
  return text;
}

std::string HtmlToRtf::RenderTag(const HtmlTag& tag) {
  const std::string& name = tag.ident;
  if (name == "font") return FontMarkup(tag).Around(RenderContent(tag.content));
  if (name == "span") return SpanMarkup(tag).Around(RenderContent(tag.content));
  if (name == "p") return (HasText(tag) ? "\n" : "") + RenderContent(tag.content);
  if (name == "b" || name == "strong") return "<b>" + RenderContent(tag.content) + "</b>";
  if (name == "br") return "\n";
  if (name == "i" || name == "em") return "<i>" + RenderContent(tag.content) + "</i>";
  if (name == "del") return {};
  // The content is dropped with the tag, so text inside an unknown element does not show at all.
  Note("Invalid html tag : {}", name);
  return {};
}

// An entity counts as text, so "<p>&nbsp;</p>" gets its line break. A nested "p" met before any
// text ends the search at its level, since it writes its own break: "<p><p>x</p></p>" starts with
// one break, not two.
bool HtmlToRtf::HasText(const HtmlTag& paragraph) {
  for (const Ref<HtmlItem>& item : paragraph.content) {
    const auto* tag = dynamic_cast<const HtmlTag*>(item.get());
    if (!tag) return true;
    if (tag->ident == "p") return false;
    if (HasText(*tag)) return true;
  }
  return false;
}

std::string HtmlToRtf::RenderSymbol(const std::string& name) {
  if (name == "amp") return "&";
  // A "<" of the notice's text must not open mark-up with the text after it, as "&lt;quad size=500 /&gt;" would.
  if (name == "lt") return std::string(Engine::kRichTextLessThan);
  if (name == "gt") return ">";
  if (name == "quot") return "\"";
  if (name == "nbsp" || name == "ensp" || name == "emsp") return " ";
  // Numeric entities such as "&#65;" arrive here as well, as "#65".
  Note("invalid symbol :{}", name);
  return {};
}

HtmlToRtf::Markup HtmlToRtf::FontMarkup(const HtmlTag& tag) {
  Markup markup;
  for (const auto& [name, value] : tag.attributes) {
    // The colour goes into the mark-up as written and so has to pass IsColour first. A size needs
    // no such check, since HtmlFontSize gives a number whatever the value is.
    if (name == "color" && IsColour(value))
      markup.Add(Markup::Color, value);
    else if (name == "color")
      Note("Invalid font color : \"{}\"", value);
    else if (name == "size")
      markup.Add(Markup::Size, HtmlFontSize(value));
    else
      Note("Invalid font attribute : {}", name);
  }
  return markup;
}

HtmlToRtf::Markup HtmlToRtf::SpanMarkup(const HtmlTag& tag) {
  Markup markup;
  for (const auto& [name, value] : tag.attributes) {
    if (name == "style")
      StyleMarkup(value, markup);
    else
      Note("Invalid span attribute : {}", name);
  }
  return markup;
}

void HtmlToRtf::StyleMarkup(std::string_view style, Markup& markup) {
  ForEachStylePair(style, [&](std::string_view key, std::string_view value) {
    if (key == "font-size") {
      // CssSize gives a size for any value, so a bad one still opens a size tag, of 35 when its
      // unit is unknown; a bad colour opens nothing.
      markup.Add(Markup::Size, CssSize(value));
    } else if (key == "color") {
      if (const std::optional<std::string> colour = CssColour(value)) markup.Add(Markup::Color, *colour);
    } else {
      Note("Span style \"{}\" is not support.", key);
    }
  });
}

std::string HtmlToRtf::CssSize(std::string_view value) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kNamed{{{"xx-small", "15"},
                                                                                        {"x-small", "20"},
                                                                                        {"small", "30"},
                                                                                        {"smaller", "25"},
                                                                                        {"medium", "35"},
                                                                                        {"large", "40"},
                                                                                        {"larger", "45"},
                                                                                        {"x-large", "50"},
                                                                                        {"xx-large", "55"}}};
  constexpr std::string_view kMedium = "35";
  value = TrimWhiteSpace(value);
  for (const auto& [name, size] : kNamed)
    if (value == name) return std::string(size);
  // Signs and points are no digits: "-5px" has the unit "-5px" and "1.5px" the unit ".5px", and
  // both end at the medium size with a note.
  const std::string_view digits = DigitRun(value), unit = value.substr(digits.size());
  // Worked out in 64 bits, so that no size of 32 bits overflows.
  const std::optional<int64_t> n = Text::TryParse<int32_t>(digits);
  // A bare 3 gives 35, the same as "medium".
  if (unit.empty()) return n ? std::to_string(*n * 5 + 20) : std::string(kMedium);
  // "12px" gives 24. Digits too many for 32 bits are kept as written, without doubling.
  if (unit == "px") return n ? std::to_string(*n * 2) : std::string(digits.empty() ? kMedium : digits);
  // Whole division drops the fraction: "100%" gives 35 and "50%" gives 17.
  if (unit == "%") return n ? std::to_string(*n * 35 / 100) : std::string(kMedium);
  Note("size unit \"{}\" is not support.", unit);
  return std::string(kMedium);
}

std::optional<std::string> HtmlToRtf::CssColour(std::string_view value) {
  value = TrimWhiteSpace(value);
  std::string colour;
  if (value.size() > 3 && value.starts_with("rgb")) {
    // The text after "rgb" must go on with "(", so "rgba(1,2,3,1)" is noted as an error and sets
    // no colour.
    if (std::optional<std::string> rgb = RgbColour(value.substr(3))) return rgb;
    Note("color value \"{}\" syntax error", value);
    return std::nullopt;
  }
  const size_t colon = value.find(':');
  if (value.starts_with('#') || colon == value.npos) {
    // A value may repeat the key: the style "color:color:red" arrives as "color:red", and the
    // branch below takes "red" from it.
    colour = value;
  } else if (value.substr(0, colon) == "color") {
    colour = TrimWhiteSpace(value.substr(colon + 1));
  } else {
    Note("color value \"{}\" syntax error.", value);
    return std::nullopt;
  }
  if (IsColour(colour)) return colour;
  // An empty colour is dropped without a note.
  if (!colour.empty()) Note("color value \"{}\" is no colour.", colour);
  return std::nullopt;
}
