#pragma once

#include <optional>
#include <string_view>

namespace RichMarkup {

/// What a tag's first letters make it: "a…" a link, "m…" a registered image, "tex…" a texture.
enum class TagKind { Link, Image, Texture };

struct Tag {
  TagKind kind;
  /// Bytes of the source, from its "<" to the end of the first "/>" after its kind.
  size_t begin;
  size_t end;
};

/// Finds the tags of a text from left to right, each after the one before, in time linear in the text's length
/// however the brackets nest.
class TagScanner {
 public:
  explicit TagScanner(std::string_view text) : m_text(text) {}

  std::optional<Tag> Next();

 private:
  /// Of the first "/>" that begins at `from` or later; npos when there is none.
  size_t FirstCloseFrom(size_t from);

  std::string_view m_text;
  size_t m_at = 0;
  /// `m_close` is the first close at or after `m_closeFrom`.
  size_t m_closeFrom = 0;
  size_t m_close = std::string_view::npos;
  bool m_closeKnown = false;
};

/// The value of `name=` in a whole tag: after a blank (any Unicode blank, U+00A0 too) and up to the next blank, ">" or
/// line feed, never taking the slash of the tag's own "/>". The first occurrence with a value wins.
std::optional<std::string_view> FindAttribute(std::string_view tag, std::string_view name);
/// The value of `text='…'`: from its opening quote to the last quote of the tag, so it may hold quotes itself.
std::optional<std::string_view> FindQuotedText(std::string_view tag);

}  // namespace RichMarkup

#include <string>
#include <vector>

#include "base/math/geometry.h"
#include "base/ref.h"

namespace UI::UControl {
class TextImageCfgData;
}

namespace RichMarkup {

/// One link of a text, by the quads that the layout makes for it.
struct Link {
  std::string id;
  std::string name;
  std::string colorStr;
  int startIndex = 0;
  /// One past its last quad.
  int endIndex = 0;
  /// One clickable box for each line it is laid out on, in the control's space.
  std::vector<Rect> boxes;
  /// Where its text starts and ends in the output, in bytes.
  size_t outputBegin = 0;
  size_t outputEnd = 0;
};

/// One image of a text and the first vertex of its box.
struct Image {
  Ref<UI::UControl::TextImageCfgData> cfgData;
  int vertexIndex = 0;
  /// Of its tag in the source, in characters.
  int length = 0;
  /// Where its box's tag starts in the output, in bytes.
  size_t outputBegin = 0;
};

/// How many quads the layout makes of a stretch of text that was left as it stood.
class QuadCounter {
 public:
  virtual int CountQuads(std::string_view literal) = 0;

 protected:
  ~QuadCounter() = default;
};

/// What a marked-up text becomes for the layout: links turn into coloured text, images into empty boxes. A tag that
/// does not resolve stays as it stood, and counts as what the layout makes of it.
struct Output {
  std::string text;
  std::vector<Link> links;
  std::vector<Image> images;
  /// All the quads that the layout will make.
  int quads = 0;
  /// A stretch measured alone held a closing tag, which may close one that opened before a link or an image.
  bool measuredClosers = false;
  /// Records that the last texts had beyond this one's links, kept with their memory for the next text.
  std::vector<Link> spareLinks;
};

/// Texture tags add images to the registry only while it holds fewer than this; beyond it a new texture's tag stays as
/// it stood. Clearing the registry makes room again.
constexpr int kMaxRegisteredImages = 512;

/// Reuses the memory of `output`.
void WriteOutput(std::string_view source, QuadCounter& counter, Output& output);
/// Texts with more links and images than this keep the indices of `WriteOutput` even when the layout disagrees.
constexpr int kMaxRecountedItems = 32;

/// Asks the layout for the quads of the whole output; when they differ from the sum of its stretches, counts the quads
/// before each link and image afresh. False when it had to and could not.
bool CheckCounts(QuadCounter& counter, Output& output);
/// The quads of text without "<": every character but blanks, tabs and line ends makes one.
int CountPlainQuads(std::string_view text);

}  // namespace RichMarkup
