#include "ui/framework/graphic/u_text.h"

#include "base/text/text.h"

namespace UI::UControl {

const std::string& UText::no_breaking_space() {
  static const std::string space = "\u00A0";
  return space;
}

void UText::set_autoWordWrap(bool value) {
  if (std::exchange(m_autoWordWrap, value) != value) SetVerticesDirty();
}

void UText::SetVerticesDirty() {
  Label::SetVerticesDirty();
  ResetTextOnVerticesDirty();
}

void UText::ClearBreakSpace() {
  // Setting the text comes back here, and finds no blank the second time.
  if (m_autoWordWrap && text().find(' ') != std::string::npos)
    set_text(Text::Replace(text(), " ", no_breaking_space()));
}

void UText::ReplaceBRFlag() {
  if (text().find("<br/>") != std::string::npos) set_text(Text::Replace(text(), "<br/>", "\r\n"));
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void UText::ResetTextOnVerticesDirty() { ClearBreakSpace(); }

}  // namespace UI::UControl
