#include "ui/game/html_to_rtf.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

#include "base/text/number.h"
#include "base/text/text.h"
#include "base/text/utf8.h"
#include "engine/platform/log.h"

using Engine::Log;

namespace {

/// What reading past the end gives; a NUL in the source reads the same.
constexpr char32_t kEnd = 0;

bool IsLayout(char32_t c) {
  const Utf8::Category category = Utf8::CategoryOf(c);
  return category == Utf8::Category::Control || category == Utf8::Category::SpaceSeparator ||
         category == Utf8::Category::LineSeparator || category == Utf8::Category::ParagraphSeparator;
}
bool IsDigit(char32_t c) { return Utf8::CategoryOf(c) == Utf8::Category::DecimalDigit; }
bool StartsIdentifier(char32_t c) { return c == U'_' || Utf8::IsLetter(c); }
bool ContinuesIdentifier(char32_t c) { return StartsIdentifier(c) || IsDigit(c); }

/// Without the white space around it, the ideographic space of Chinese text included.
std::string_view TrimWhiteSpace(std::string_view text) {
  size_t begin = text.size(), end = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    if (Utf8::IsWhiteSpace(Utf8::Next(text, at))) continue;
    begin = std::min(begin, start);
    end = at;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// The leading ASCII digits of `text`.
std::string_view DigitRun(std::string_view text) {
  return text.substr(0, std::find_if_not(text.begin(), text.end(), Text::IsDigit) - text.begin());
}

/// The value of an HTML font size, 1 to 7, with 3 the normal size.
std::string HtmlFontSize(const std::string& value) {
  const std::optional<int32_t> n = Text::TryParse<int32_t>(value);
  if (!n) return "<size=34>";
  return "<size=" + Text::FromDouble((static_cast<double>(*n) - 3.0) * 2.5 + 34.0) + ">";
}

/// A CSS font size as a size of the text controls; anything unreadable is the medium size.
std::string CssSize(std::string_view value) {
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
  const std::string_view digits = DigitRun(value), unit = value.substr(digits.size());
  // Worked out in 64 bits, so that no size of 32 bits overflows.
  const std::optional<int64_t> n = Text::TryParse<int32_t>(digits);
  if (unit.empty()) return n ? std::to_string(*n * 5 + 20) : std::string(kMedium);
  if (unit == "px") return n ? std::to_string(*n * 2) : std::string(digits);
  if (unit == "%") return n ? std::to_string(*n * 35 / 100) : std::string(kMedium);
  Log::Info("size unit " + Quoted(unit) + " is not support.");
  return std::string(kMedium);
}

/// Reads "(r, g, b)", each a byte, with layout characters allowed before each part.
std::optional<std::string> RgbColour(std::string_view rest) {
  const std::u32string text = Utf8::Decode(rest);
  size_t at = 0;
  const auto expect = [&](char32_t c) {
    while (at < text.size() && IsLayout(text[at])) ++at;
    return at < text.size() && text[at++] == c;
  };
  const auto number = [&]() -> std::optional<int> {
    while (at < text.size() && IsLayout(text[at])) ++at;
    int value = 0, digits = 0;
    for (; at < text.size() && text[at] >= U'0' && text[at] <= U'9'; ++at, ++digits) {
      value = value * 10 + static_cast<int>(text[at] - U'0');
      if (value > 255) return std::nullopt;
    }
    return digits ? std::optional(value) : std::nullopt;
  };
  std::array<int, 3> channels{};
  for (size_t i = 0; i < channels.size(); ++i) {
    const std::optional<int> channel = (i == 0 ? expect(U'(') : expect(U',')) ? number() : std::nullopt;
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }
  if (!expect(U')')) return std::nullopt;
  return fmt::format("#{:02x}{:02x}{:02x}", channels[0], channels[1], channels[2]);
}

/// A CSS colour as a colour of the text controls; the empty text when it cannot be read.
std::string CssColour(std::string_view value) {
  value = TrimWhiteSpace(value);
  if (value.empty() || value.front() == '#') return std::string(value);
  if (value.size() > 3 && value.starts_with("rgb")) {
    if (std::optional<std::string> colour = RgbColour(value.substr(3))) return *colour;
    Log::Info("color value " + Quoted(value) + " syntex error");
    return {};
  }
  const size_t colon = value.find(':');
  if (colon == value.npos) return std::string(value);
  if (value.substr(0, colon) == "color") return std::string(value.substr(colon + 1));
  Log::Info("coloe value " + Quoted(value) + " syntex error.");
  return {};
}

/// The "key:value" pairs of a style, split as browsers of old did: keys keep their spaces, and a pair without ":"
/// ends the list.
std::vector<std::pair<std::string_view, std::string_view>> StylePairs(std::string_view style) {
  std::vector<std::pair<std::string_view, std::string_view>> pairs;
  for (size_t at = 0;;) {
    const size_t semicolon = style.find(';', at), colon = style.find(':', at);
    if (colon == style.npos || (semicolon != style.npos && semicolon < colon)) break;
    const std::string_view key = style.substr(at, colon - at);
    if (semicolon == style.npos) {
      pairs.emplace_back(key, style.substr(colon + 1));
      break;
    }
    pairs.emplace_back(key, style.substr(colon + 1, semicolon - colon - 1));
    at = semicolon + 1;
  }
  return pairs;
}

std::string StyleOpening(std::string_view style) {
  std::string opening;
  for (const auto& [key, value] : StylePairs(style)) {
    if (key == "font-size")
      opening += "<size=" + CssSize(value) + ">";
    else if (key == "color")
      opening += "<color=" + CssColour(value) + ">";
    else
      Log::Info("Span style " + Quoted(key) + " is not support.");
  }
  return opening;
}

std::string StyleClosing(std::string_view style) {
  std::string closing;
  for (const auto& [key, value] : StylePairs(style)) {
    if (key == "font-size") closing.insert(0, "</size>");
    if (key == "color") closing.insert(0, "</color>");
  }
  return closing;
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
  return m_failed ? nullptr : body;
}

char32_t HtmlToRtf::Read() {
  mCurrent = mPos < mContent.size() ? mContent[mPos++] : kEnd;
  return mCurrent;
}

void HtmlToRtf::PushBack() {
  if (mPos > 0) --mPos;
}

char32_t HtmlToRtf::Peek(size_t ahead) const { return mPos + ahead < mContent.size() ? mContent[mPos + ahead] : kEnd; }

HtmlToRtf::Token HtmlToRtf::NextToken() {
  const char32_t c = Read();
  if (c == kEnd) return Token::End;
  if (c == U'&') return ReadUpTo(U';', Token::Entity, "syntex error.");
  if (c == U'<') return Peek(1) == U'-' && Peek(2) == U'-' ? SkipComment() : Token::Tag;
  return ReadText(c);
}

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
  mPos += 2;  // "!-"
  const size_t end = mContent.find(U"-->", mPos);
  if (end == mContent.npos) {
    Error("comment syntex error.");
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

HtmlToRtf::Token HtmlToRtf::ReadText(char32_t first) {
  mLexText.clear();
  Utf8::Append(mLexText, first);
  for (char32_t c = Read(); c != kEnd; c = Read()) {
    if (c == U'\n') {
      ++mLineNo;
      mLinePos = 1;
    } else if (c == U'&' || c == U'<') {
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
  if (c == kEnd) return Token::End;
  while (IsLayout(c)) {
    if (c == U' ' || c == U'\t') ++mLinePos;
    if (c == U'\n') ++mLineNo, mLinePos = 1;
    if ((c = Read()) == kEnd) {
      Error("syntex error.");
      return Token::Error;
    }
  }
  if (c == U'=') return Token::Equals;
  if (c == U'>') return Token::Close;
  if (c == U'/') return Token::Slash;
  if (c == U'"') return ReadUpTo(U'"', Token::Quoted, "syntex error, string not close.");
  if (StartsIdentifier(c)) return ReadIdentifier();
  Error("syntex error.");
  return Token::Error;
}

HtmlToRtf::Token HtmlToRtf::ReadIdentifier() {
  const size_t start = mPos - 1;
  while (mPos < mContent.size() && ContinuesIdentifier(mContent[mPos])) ++mPos;
  mLexText = Utf8::Encode(std::u32string_view(mContent).substr(start, mPos - start));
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
        const auto text = New<HtmlContent>();
        text->content = mLexText;
        return text;
      }
      case Token::Tag:
        if (const Ref<HtmlTag> tag = ReadTag()) return tag->closed ? tag : ReadElement(tag, depth);
        return nullptr;
      case Token::Comment:
        continue;
      default:
        return nullptr;
    }
  }
}

Ref<HtmlTag> HtmlToRtf::ReadTag() {
  const auto tag = New<HtmlTag>();
  for (bool first = true;; first = false) {
    const Token token = NextTagToken();
    if (token == Token::End && first) return nullptr;
    if (token == Token::End || token == Token::Close) return tag;
    if (token == Token::Slash) {
      tag->closed = true;
    } else if (token == Token::Identifier && tag->ident.empty()) {
      tag->ident = mLexText;
    } else if (token != Token::Identifier || !ReadAttribute(*tag)) {
      if (!m_failed) Error("syntex error.");
      return nullptr;
    }
  }
}

bool HtmlToRtf::ReadAttribute(HtmlTag& tag) {
  std::string name = mLexText;
  const auto same = [&](const auto& attribute) { return attribute.first == name; };
  if (std::any_of(tag.attributes.begin(), tag.attributes.end(), same)) return false;
  if (NextTagToken() != Token::Equals || NextTagToken() != Token::Quoted) return false;
  tag.attributes.emplace_back(std::move(name), mLexText);
  return true;
}

Ref<HtmlTag> HtmlToRtf::ReadElement(const Ref<HtmlTag>& tag, int depth) {
  if (depth >= kMaxDepth) {
    Error(fmt::format("syntex error, tags nested deeper than {}.", kMaxDepth));
    return nullptr;
  }
  while (const Ref<HtmlItem> item = ReadItem(depth + 1)) {
    const auto* child = dynamic_cast<const HtmlTag*>(item.get());
    if (child && child->closed && child->ident == tag->ident) return tag;
    tag->content.push_back(item);
  }
  Error("error syntex tag " + tag->ident + " not closed.");
  return nullptr;
}

void HtmlToRtf::Error(std::string_view message) {
  Log::Info(fmt::format("{} ({},{}) error: {}", mFilePath, mLineNo, mLinePos, message));
  m_failed = true;
}

// ----- Rendering

std::string HtmlToRtf::to_richtext(const std::string& source) {
  const Ref<HtmlBody> body = parse(source);
  return body ? RenderContent(body->content) : std::string();
}

std::string HtmlToRtf::to_richtext(const Ref<HtmlItem>& item) {
  if (const auto* tag = dynamic_cast<const HtmlTag*>(item.get())) return RenderTag(*tag);
  if (const auto* text = dynamic_cast<const HtmlContent*>(item.get())) return text->content;
  if (const auto* symbol = dynamic_cast<const HtmlSymbol*>(item.get())) return RenderSymbol(symbol->symbol);
  Log::Info("Invalid html style.");
  return {};
}

std::string HtmlToRtf::RenderContent(const std::vector<Ref<HtmlItem>>& items) {
  std::string text;
  for (const Ref<HtmlItem>& item : items) text += to_richtext(item);
  return text;
}

std::string HtmlToRtf::RenderTag(const HtmlTag& tag) {
  const std::string& name = tag.ident;
  if (name == "font") return FontOpening(tag) + RenderContent(tag.content) + FontClosing(tag);
  if (name == "span") return SpanOpening(tag) + RenderContent(tag.content) + SpanClosing(tag);
  if (name == "p") return (HasText(tag) ? "\n" : "") + RenderContent(tag.content);
  if (name == "b" || name == "strong") return "<b>" + RenderContent(tag.content) + "</b>";
  if (name == "br") return "\n";
  if (name == "i" || name == "em") return "<i>" + RenderContent(tag.content) + "</i>";
  if (name == "del") return {};
  Log::Info(fmt::format("Invalid html tag : {}", name));
  return {};
}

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
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "quot") return "\"";
  if (name == "nbsp" || name == "ensp" || name == "emsp") return " ";
  Log::Info("invalid symbol :" + name);
  return {};
}

std::string HtmlToRtf::FontOpening(const HtmlTag& tag) {
  std::string opening;
  for (const auto& [name, value] : tag.attributes) {
    if (name == "color")
      opening += "<color=" + value + ">";
    else if (name == "size")
      opening += HtmlFontSize(value);
    else
      Log::Info(fmt::format("Invalid font attribute : {}", name));
  }
  return opening;
}

std::string HtmlToRtf::FontClosing(const HtmlTag& tag) {
  std::string closing;
  for (const auto& [name, value] : tag.attributes) {
    if (name == "color")
      closing.insert(0, "</color>");
    else if (name == "size")
      closing.insert(0, "</size>");
    else
      Log::Info(fmt::format("Invalid font attribute : {}", name));
  }
  return closing;
}

std::string HtmlToRtf::SpanOpening(const HtmlTag& tag) {
  std::string opening;
  for (const auto& [name, value] : tag.attributes) {
    if (name == "style")
      opening += StyleOpening(value);
    else
      Log::Info("Invalid span attribute : " + name);
  }
  return opening;
}

std::string HtmlToRtf::SpanClosing(const HtmlTag& tag) {
  std::string closing;
  for (const auto& [name, value] : tag.attributes)
    if (name == "style") closing += StyleClosing(value);
  return closing;
}
