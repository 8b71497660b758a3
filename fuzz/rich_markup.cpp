// The mark-up of a rich text, as a script or a chat line sets it: the tags it finds lie in order inside the text, and
// what the layout is given places every link and image inside its output and its count of quads.

#include "ui/framework/graphic/internal/rich_markup.h"
#include "support/fuzz.h"
#include "ui/framework/core/cfg/text_image_cfg_data.h"

namespace {

using UI::UControl::TextImageCfgData;

/// A layout that knows no tags: every "<" is a character, counted as plain text is.
struct Layout final : RichMarkup::QuadCounter {
  int CountQuads(std::string_view literal) override { return RichMarkup::CountPlainQuads(literal); }
};

void CheckTags(std::string_view text) {
  RichMarkup::TagScanner scanner(text);
  size_t after = 0;
  while (const std::optional<RichMarkup::Tag> tag = scanner.Next()) {
    Fuzz::Require(tag->begin >= after && tag->begin < tag->end && tag->end <= text.size(),
                  "a tag lies outside the text or before the one found ahead of it");
    const std::string_view whole = text.substr(tag->begin, tag->end - tag->begin);
    Fuzz::Require(whole.starts_with('<') && whole.ends_with("/>"), "a tag does not run from its '<' to a '/>'");
    for (const char* name : {"id", "color", "size", "width", "offX", "offY"}) {
      if (const auto value = RichMarkup::FindAttribute(whole, name)) {
        Fuzz::Require(value->data() >= whole.data() && value->end() <= whole.end(),
                      "an attribute lies outside its tag");
      }
    }
    if (const auto quoted = RichMarkup::FindQuotedText(whole)) {
      Fuzz::Require(quoted->data() >= whole.data() && quoted->end() <= whole.end(),
                    "a quoted text lies outside its tag");
    }
    after = tag->end;
  }
}

/// `quads`: the count that the indices refer to, the output's own until the layout's count has replaced them.
void CheckOutput(const RichMarkup::Output& output, int quads) {
  for (const RichMarkup::Link& link : output.links) {
    Fuzz::Require(link.outputBegin <= link.outputEnd && link.outputEnd <= output.text.size(),
                  "a link lies outside the output");
    Fuzz::Require(0 <= link.startIndex && link.startIndex <= link.endIndex && link.endIndex <= quads,
                  "a link's quads lie outside the text's");
  }
  for (const RichMarkup::Image& image : output.images) {
    Fuzz::Require(image.cfgData && image.outputBegin <= output.text.size(), "an image lies outside the output");
    Fuzz::Require(0 <= image.vertexIndex && image.vertexIndex <= 4 * quads,
                  "an image's vertices lie outside the text's");
  }
}

}  // namespace

void Fuzz::Test(Fuzz::Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  // One registered image, so that image tags resolve; texture tags register more, as far as the registry's bound.
  TextImageCfgData::ClearAllTextImageCfgDatas();
  const auto smile = New<TextImageCfgData>();
  smile->id = "smile";
  smile->size = 30;
  smile->width = 1;
  TextImageCfgData::AddTextImageCfgData(smile);

  CheckTags(text);
  Layout layout;
  RichMarkup::Output output;
  Fuzz::Refused([&] {
    RichMarkup::WriteOutput(text, layout, output);
    CheckOutput(output, output.quads);
    if (RichMarkup::CheckCounts(layout, output)) CheckOutput(output, layout.CountQuads(output.text));
  });
  TextImageCfgData::ClearAllTextImageCfgDatas();
}
