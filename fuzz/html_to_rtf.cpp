// The HTML of a notice, as a server sends it: a conversion always ends, without deep recursion, gives the empty text
// whenever the parse fails, never cuts a character of valid text in two, and gives the same for the same input.

#include "ui/game/html_to_rtf.h"
#include "base/text/utf8.h"
#include "support/fuzz.h"

void Fuzz::Test(Fuzz::Input input) {
  const std::string html(reinterpret_cast<const char*>(input.data()), input.size());
  HtmlToRtf& converter = HtmlToRtf::Instance();
  const std::string text = converter.to_richtext(html);
  const bool parsed = static_cast<bool>(converter.parse(html));
  Fuzz::Require(parsed || text.empty(), "a text that does not parse converts to something");
  Fuzz::Require(!Utf8::IsValid(html) || Utf8::IsValid(text), "valid text converts to broken text");
  Fuzz::Require(converter.to_richtext(html) == text, "a second conversion gives another text");
}
