#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/object.h"
#include "base/ref.h"
#include "core/core_singleton.h"

/// One piece of a parsed notice.
class HtmlItem : public Object {
 public:
  virtual bool is_tag() const { return false; }
  virtual bool is_content() const { return false; }
  virtual bool is_symbol() const { return false; }
};

/// An element, or a lone closing tag. `closed` tells that the tag had a "/", as in "</b>" and "<br/>".
class HtmlTag final : public HtmlItem {
 public:
  bool is_tag() const override { return true; }

  std::string ident;
  /// In the order of the source. Scripts read them through the rendering only.
  NATIVE std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<Ref<HtmlItem>> content;
  bool closed = false;
};

/// An entity: the name between "&" and ";".
class HtmlSymbol final : public HtmlItem {
 public:
  bool is_symbol() const override { return true; }

  std::string symbol;
};

/// A run of text, with its spaces, tabs and line breaks dropped.
class HtmlContent final : public HtmlItem {
 public:
  bool is_content() const override { return true; }

  std::string content;
};

/// The items at the top of a notice.
class HtmlBody final : public HtmlItem {
 public:
  std::vector<Ref<HtmlItem>> content;
};

/// Turns the HTML that notices are written in into the mark-up of text controls: colours and sizes of "font" and of
/// "span" styles, bold, italics, paragraphs and line breaks. Whitespace in the source is layout only; a visible space
/// is written as an entity. A syntax error gives the empty text; an unsupported tag, attribute, style or entity is
/// left out. Each problem is written as a line to the log.
///
/// One conversion at a time, on the main thread.
class HtmlToRtf final : public CoreSingleton<HtmlToRtf> {
 public:
  /// How deeply elements may nest: deeper is a syntax error.
  static constexpr int kMaxDepth = 100;

  /// The items of the source; none after a syntax error.
  Ref<HtmlBody> parse(const std::string& source);
  std::string to_richtext(const std::string& source);
  std::string to_richtext(const Ref<HtmlItem>& item);

  /// Named in the lines of syntax errors.
  std::string mFilePath = "input";

 private:
  friend CoreSingleton;
  HtmlToRtf() = default;

  enum class Token { End, Entity, Comment, Tag, Text, Equals, Close, Slash, Quoted, Identifier, Error };

  char32_t Read();
  void PushBack();
  char32_t Peek(size_t ahead) const;
  Token NextToken();
  Token NextTagToken();
  /// The text up to the next `end`, which is passed over: an entity's name or a quoted value.
  Token ReadUpTo(char32_t end, Token token, std::string_view missing);
  Token SkipComment();
  Token ReadText(char32_t first);
  Token ReadIdentifier();
  Ref<HtmlItem> ReadItem(int depth);
  Ref<HtmlTag> ReadTag();
  /// After an attribute's name: "=" and a quoted value, and a name the tag does not have yet.
  bool ReadAttribute(HtmlTag& tag);
  Ref<HtmlTag> ReadElement(const Ref<HtmlTag>& tag, int depth);
  void Error(std::string_view message);

  std::string RenderTag(const HtmlTag& tag);
  std::string RenderContent(const std::vector<Ref<HtmlItem>>& items);
  static bool HasText(const HtmlTag& paragraph);
  static std::string RenderSymbol(const std::string& name);
  static std::string FontOpening(const HtmlTag& tag);
  static std::string FontClosing(const HtmlTag& tag);
  static std::string SpanOpening(const HtmlTag& tag);
  static std::string SpanClosing(const HtmlTag& tag);

  std::u32string mContent;
  int mLineNo = 1;
  int mLinePos = 1;
  size_t mPos = 0;
  std::string mLexText;
  char32_t mCurrent = 0;
  bool m_failed = false;
};
