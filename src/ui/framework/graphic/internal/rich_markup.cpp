/*
 * Turns text with link, image and texture tags into rich text for the layout, and records where
 * each link and image lands in it. WriteOutput hands the source to a Writer, which takes tags from
 * the TagScanner in order, reads their attributes and puts a color or quad tag in place of each
 * one it can resolve. Text between tags, and tags it refuses, are copied as they stand. A running
 * quad count gives every record its indexes, so pieces must be written strictly from left to
 * right. CheckCounts works on the finished Output, after WriteOutput.
 */
#include "ui/framework/graphic/internal/rich_markup.h"

#include "base/text/utf8.h"

namespace RichMarkup {
namespace {

constexpr size_t npos = std::string_view::npos;

/// The length in bytes of the blank that starts there, or 0.
size_t BlankAt(std::string_view text, size_t at) {
  // Needs `at` inside the text. The range from tab to carriage return also takes in line feed,
  // vertical tab and form feed; blanks beyond ASCII give their full byte length, so that callers
  // can step over them whole.
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return lead == ' ' || (lead >= '\t' && lead <= '\r') ? 1 : 0;
  size_t next = at;
  const char32_t code = Utf8::Next(text, next);
  return Utf8::IsWhiteSpace(code) ? next - at : 0;
}

// Only the first letters are compared, so "<abc" counts as a link as much as "<a" does; such a tag
// is dropped later unless it has the attributes it needs. `kindEnd` is set only on a match.
std::optional<TagKind> KindAt(std::string_view text, size_t at, size_t& kindEnd) {
  const std::string_view rest = text.substr(at);
  if (rest.starts_with('a')) return kindEnd = at + 1, TagKind::Link;
  if (rest.starts_with('m')) return kindEnd = at + 1, TagKind::Image;
  if (rest.starts_with("tex")) return kindEnd = at + 3, TagKind::Texture;
  return std::nullopt;
}

}  // namespace

size_t TagScanner::FirstCloseFrom(size_t from) {
  // Queries move forward but for a step or two, so the search behind the last one is short and the one ahead of it
  // never covers the same bytes twice.
  if (m_closeKnown && from < m_closeFrom) {
    // The prefix reaches one byte past `m_closeFrom`, so that a "/>" starting just before that
    // point is still found whole.
    const size_t near = m_text.substr(0, m_closeFrom + 1).find("/>", from);
    return near != npos ? near : m_close;
  }
  if (!m_closeKnown || (m_close != npos && m_close < from)) {
    m_close = m_text.find("/>", from);
    m_closeFrom = from;
    m_closeKnown = true;
  }
  return m_close;
}

std::optional<Tag> TagScanner::Next() {
  while ((m_at = m_text.find('<', m_at)) != npos) {
    const size_t begin = m_at++;
    size_t kindEnd = 0;
    const std::optional<TagKind> kind = KindAt(m_text, begin + 1, kindEnd);
    if (!kind || kindEnd >= m_text.size()) continue;
    // At least one character stands between the kind and the close.
    size_t afterKind = kindEnd;
    // Steps over a whole character, not a byte. In "<a/>" this skips the "/", so that tag does not
    // close itself and the search goes on to a later "/>".
    Utf8::Next(m_text, afterKind);
    const size_t close = FirstCloseFrom(afterKind);
    if (close == npos) {
      // Without a close ahead no later tag can end either, so this also finishes every following
      // call.
      m_at = npos;
      return std::nullopt;
    }
    m_at = close + 2;
    return Tag{*kind, begin, m_at};
  }
  return std::nullopt;
}

// The name must follow a blank directly and be followed directly by "=". The value is taken raw,
// quotes included, up to a blank, ">" or the closing "/>": in "<a id=7 text='x'/>" the name "id"
// starts at 3 and its value "7" is the byte at 6. An empty value is passed over and the search
// continues.
std::optional<std::string_view> FindAttribute(std::string_view tag, std::string_view name) {
  if (tag.size() < 4) return std::nullopt;
  const size_t closing = tag.size() - 2;
  // Something stands between the "<" and the blank.
  for (size_t at = 2; at < closing; ++at) {
    const size_t blank = BlankAt(tag, at);
    if (blank == 0) continue;
    const size_t nameAt = at + blank;
    // The loop's increment lands on `nameAt`, so in a run of blanks each one is tried as the blank
    // before the name.
    at = nameAt - 1;
    if (tag.substr(nameAt, name.size()) != name || tag.substr(nameAt + name.size(), 1) != "=") continue;
    const size_t valueAt = nameAt + name.size() + 1;
    size_t end = valueAt;
    while (end < tag.size() && tag[end] != '>' && tag[end] != '\n' && BlankAt(tag, end) == 0) {
      size_t next = end;
      Utf8::Next(tag, next);
      end = next;
    }
    end = std::min(end, closing);
    if (end > valueAt) return tag.substr(valueAt, end - valueAt);
  }
  return std::nullopt;
}

std::optional<std::string_view> FindQuotedText(std::string_view tag) {
  if (tag.size() < 4) return std::nullopt;
  // The search starts just before the "/>" and runs backward, so the text may itself hold blanks
  // and quotes: "text='it's'" gives "it's". Anything between the first "text='" and the tag's last
  // quote belongs to it.
  const size_t lastQuote = tag.rfind('\'', tag.size() - 3);
  if (lastQuote == npos) return std::nullopt;
  constexpr std::string_view kName = "text='";
  for (size_t at = 2; at < lastQuote; ++at) {
    const size_t blank = BlankAt(tag, at);
    if (blank == 0) continue;
    const size_t nameAt = at + blank;
    at = nameAt - 1;
    if (tag.substr(nameAt, kName.size()) != kName) continue;
    const size_t valueAt = nameAt + kName.size();
    // The text has at least one character, and every later candidate starts further right.
    if (lastQuote <= valueAt) return std::nullopt;
    return tag.substr(valueAt, lastQuote - valueAt);
  }
  return std::nullopt;
}

}  // namespace RichMarkup

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/text/number.h"
#include "ui/framework/core/cfg/text_image_cfg_data.h"

namespace RichMarkup {
namespace {

using UI::UControl::TextImageCfgData;

constexpr std::string_view kDefaultLinkColor = "#0000FF";
constexpr int kDefaultTextureSize = 35;

/// The system writes colours with "0x" too; the layout knows only "#".
/// Appends the tag to `out`.
void WriteColorTag(std::string& out, std::string_view color) {
  out += "<color=";
  if (color.starts_with("0x") || color.starts_with("0X")) color.remove_prefix(2), out += '#';
  out += color;
  out += '>';
}

bool IsSixDigitColor(std::string_view tag) {
  // Cutting before the prefix is checked needs at least eight characters, which WriteColorTag's
  // output has even for an empty colour. The size of 7 is six digits and the final ">".
  const std::string_view digits = tag.substr(std::string_view("<color=#").size());
  return tag.starts_with("<color=#") && digits.size() == 7 && std::all_of(digits.begin(), digits.end() - 1, [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

// The fallback stands only for a missing attribute. One that is there but does not parse gives
// zero: "size=abc" is 0, not the default 35.
template <class T>
T NumberOr(std::string_view tag, std::string_view name, T fallback) {
  const std::optional<std::string_view> text = FindAttribute(tag, name);
  if (!text) return fallback;
  return Text::TryParse<T>(*text).value_or(T{});
}

/// Toward zero; nothing that is not a number, and at most what an int holds.
int TruncateToInt(float value) {
  if (!std::isfinite(value)) return 0;
  // The upper bound is the largest float below 2^31; converting a float outside int's range would
  // be undefined.
  return static_cast<int>(std::clamp(std::trunc(value), -2147483648.f, 2147483520.f));
}

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.f; }

Ref<TextImageCfgData> ResolveTexture(std::string_view tag, std::string_view id) {
  const std::string key(id);
  // The first tag of an id settles its size and offsets; later tags with the same id share that
  // entry whatever they say. Looking here before the limit keeps known ids working once the
  // registry is full.
  if (Ref<TextImageCfgData> known = TextImageCfgData::Find(key)) return known;
  if (TextImageCfgData::registry().Count() >= kMaxRegisteredImages) return nullptr;
  const auto entry = New<TextImageCfgData>();
  entry->id = key;
  const size_t slash = id.rfind('/');
  // The slash stays with the URL: "ui/icons/star" becomes "ui/icons/" and "star". An id without a
  // slash is all image name.
  const size_t nameAt = slash == id.npos ? 0 : slash + 1;
  entry->textureUrl = std::string(id.substr(0, nameAt));
  entry->imgName = std::string(id.substr(nameAt));
  entry->size = NumberOr<int>(tag, "size", kDefaultTextureSize);
  entry->width = TruncateToInt(NumberOr<float>(tag, "width", 1.f));
  entry->offX = FiniteOrZero(NumberOr<float>(tag, "offX", 0.f));
  entry->offY = FiniteOrZero(NumberOr<float>(tag, "offY", 0.f));
  TextImageCfgData::AddTextImageCfgData(entry);
  return entry;
}

class Writer {
 public:
  Writer(std::string_view source, QuadCounter& counter, Output& output)
      : m_source(source), m_counter(counter), m_out(output) {}

  void Run() {
    TagScanner tags(m_source);
    while (const std::optional<Tag> tag = tags.Next()) {
      // After a refusal `m_from` stays put, so the tag's source goes out with the next literal.
      if (Write(*tag)) m_from = tag->end;
    }
    AppendLiteral(m_source.size());
    std::vector<Link>& links = m_out.links;
    // Records left over from a longer earlier text move to the spares, where NewLink picks them up
    // again.
    while (links.size() > m_links) {
      m_out.spareLinks.push_back(std::move(links.back()));
      links.pop_back();
    }
    m_out.quads = m_quads;
  }

 private:
  bool Write(const Tag& tag) {
    const std::string_view whole = m_source.substr(tag.begin, tag.end - tag.begin);
    const std::optional<std::string_view> id = FindAttribute(whole, "id");
    if (!id) return false;
    switch (tag.kind) {
      case TagKind::Link:
        return WriteLink(tag, whole, *id);
      case TagKind::Image:
        return WriteImage(tag, TextImageCfgData::Find(std::string(*id)));
      case TagKind::Texture:
        return WriteImage(tag, ResolveTexture(whole, *id));
    }
    return false;
  }

  bool WriteLink(const Tag& tag, std::string_view whole, std::string_view id) {
    const std::optional<std::string_view> name = FindQuotedText(whole);
    if (!name) return false;
    // Nothing is written before this point, as a refused tag must leave the output untouched. The
    // literal has to go first, because the offsets and quad indexes below count from its end.
    AppendLiteral(tag.begin);
    std::string_view color = FindAttribute(whole, "color").value_or(kDefaultLinkColor);
    // Straight into the output, whose memory is kept from text to text.
    const size_t tagAt = m_out.text.size();
    WriteColorTag(m_out.text, color);
    // A colour that the layout does not know would be shown as text, and so would its closing tag.
    const std::string_view colorTag = std::string_view(m_out.text).substr(tagAt);
    if (!IsSixDigitColor(colorTag) && m_counter.CountQuads(colorTag) != 0) {
      color = kDefaultLinkColor;
      m_out.text.resize(tagAt);
      WriteColorTag(m_out.text, color);
    }
    const size_t nameAt = m_out.text.size();
    m_out.text += *name;
    m_out.text += "</color>";
    // Records of the last text are refilled, so that their texts keep their memory.
    Link& link = m_links < m_out.links.size() ? m_out.links[m_links] : NewLink();
    ++m_links;
    link.boxes.clear();
    link.id = id;
    link.name = *name;
    link.colorStr = color;
    // Byte offsets of the name alone, without the color tags, while the indexes count quads with
    // the end exclusive. For "ab <a id=7 text='go'/>" the bytes are 18 to 20 and the quads 2 to 4.
    link.outputBegin = nameAt;
    link.outputEnd = nameAt + name->size();
    link.startIndex = m_quads;
    m_quads += Count(*name);
    link.endIndex = m_quads;
    return true;
  }

  bool WriteImage(const Tag& tag, const Ref<TextImageCfgData>& image) {
    if (!image) return false;
    AppendLiteral(tag.begin);
    const size_t boxAt = m_out.text.size();
    // The layout refuses a negative box, and would show the tag.
    m_out.text += "<quad size=";
    m_out.text += std::to_string(std::max(image->size, 0));
    m_out.text += " width=";
    m_out.text += std::to_string(std::max(image->width, 0));
    m_out.text += " />";
    const std::string_view source = m_source.substr(tag.begin, tag.end - tag.begin);
    // Each quad has four vertices, so an image after three quads starts at vertex 12. The length
    // is that of the source tag in characters, not of the quad tag written for it.
    m_out.images.push_back({image, 4 * m_quads, static_cast<int>(Utf8::Length(source)), boxAt});
    ++m_quads;
    return true;
  }

  Link& NewLink() {
    if (m_out.spareLinks.empty()) return m_out.links.emplace_back();
    Link& link = m_out.links.emplace_back(std::move(m_out.spareLinks.back()));
    m_out.spareLinks.pop_back();
    return link;
  }

  /// The source from the last tag up to `end`, as it stands.
  void AppendLiteral(size_t end) {
    const std::string_view literal = m_source.substr(m_from, end - m_from);
    m_out.text += literal;
    m_quads += Count(literal);
    m_from = end;
  }

  int Count(std::string_view literal) {
    if (literal.find('<') == literal.npos) return CountPlainQuads(literal);
    // Pieces are measured apart, so a closing tag may be counted without the opening tag it
    // belongs to. The flag makes CheckCounts compare the sum with the whole text.
    if (literal.find("</") != literal.npos) m_out.measuredClosers = true;
    return m_counter.CountQuads(literal);
  }

  std::string_view m_source;
  QuadCounter& m_counter;
  Output& m_out;
  size_t m_links = 0;
  size_t m_from = 0;
  int m_quads = 0;
};

}  // namespace

int CountPlainQuads(std::string_view text) {
  int quads = 0;
  for (size_t at = 0; at < text.size();) {
    const char32_t code = Utf8::Next(text, at);
    // Narrower than BlankAt: any other character, a form feed or a no-break space included, counts
    // as one quad.
    quads += code != U' ' && code != U'\t' && code != U'\r' && code != U'\n';
  }
  return quads;
}

bool CheckCounts(QuadCounter& counter, Output& output) {
  if (!output.measuredClosers) return true;
  const std::string_view text = output.text;
  if (counter.CountQuads(text) == output.quads) return true;
  // Recounting measures a prefix of the text twice for each link and once for each image, so the
  // work is capped. On false the records keep their old indexes.
  if (output.links.size() + output.images.size() > static_cast<size_t>(kMaxRecountedItems)) return false;
  for (Link& link : output.links) {
    link.startIndex = counter.CountQuads(text.substr(0, link.outputBegin));
    link.endIndex = counter.CountQuads(text.substr(0, link.outputEnd));
  }
  for (Image& image : output.images) image.vertexIndex = 4 * counter.CountQuads(text.substr(0, image.outputBegin));
  return true;
}

void WriteOutput(std::string_view source, QuadCounter& counter, Output& output) {
  // The links are not cleared here, since the Writer refills them in place. `source` must not view
  // `output.text`, which is emptied before the source is read.
  output.measuredClosers = false;
  output.text.clear();
  output.images.clear();
  Writer(source, counter, output).Run();
}

}  // namespace RichMarkup
