#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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
/// left out, and so is a colour or size that is not one, so that no value of a notice adds mark-up of its own. Nor does
/// the text of an entity: the "<" of "&lt;" is one that the text controls never read as the start of a tag. Each
/// problem is written as a line to the log, once for each conversion, and a conversion writes at most `kMaxNotes`
/// such lines: a notice of many unknown tags must not flood the log.
///
/// One conversion at a time, on the main thread.
class HtmlToRtf final : public CoreSingleton<HtmlToRtf> {
 public:
  /// How deeply elements may nest: deeper is a syntax error.
  static constexpr int kMaxDepth = 100;
  /// How many lines about unsupported parts one conversion writes; one more says that the rest were not written.
  static constexpr int kMaxNotes = 100;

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
  bool ReadAttribute(HtmlTag& tag, std::unordered_set<std::u32string_view>& names);
  Ref<HtmlTag> ReadElement(const Ref<HtmlTag>& tag, int depth);
  void Error(std::string_view message);

  /// The mark-up that an element's attributes open before its content, and what closes it after, in the other order.
  struct Markup {
    enum Kind : char { Color, Size };

    std::string openings;
    /// A byte for each: a style may open millions.
    std::vector<Kind> closings;

    void Add(Kind kind, std::string_view value);
    std::string Around(const std::string& content) const;
  };

  std::string Render(const HtmlItem& item);
  std::string RenderTag(const HtmlTag& tag);
  std::string RenderContent(const std::vector<Ref<HtmlItem>>& items);
  static bool HasText(const HtmlTag& paragraph);
  std::string RenderSymbol(const std::string& name);
  Markup FontMarkup(const HtmlTag& tag);
  Markup SpanMarkup(const HtmlTag& tag);
  void StyleMarkup(std::string_view style, Markup& markup);
  std::string CssSize(std::string_view value);
  std::optional<std::string> CssColour(std::string_view value);
  /// Writes a line about an unsupported part, unless this conversion wrote it already or has written enough. Past
  /// that, nothing is even formatted.
  template <class... A>
  void Note(fmt::format_string<A...> format, A&&... args) {
    if (m_notes.size() <= static_cast<size_t>(kMaxNotes)) WriteNote(fmt::format(format, std::forward<A>(args)...));
  }
  void WriteNote(std::string line);

  std::u32string mContent;
  int mLineNo = 1;
  int mLinePos = 1;
  size_t mPos = 0;
  std::string mLexText;
  /// The last identifier, in `mContent`.
  std::u32string_view mIdentifier;
  char32_t mCurrent = 0;
  bool m_failed = false;
  /// The lines that the conversion in progress has written.
  std::unordered_set<std::string> m_notes;
};
