#pragma once

#include "engine/controls/text/label.h"

namespace UI::UControl {

/// The UI's text control. With `autoWordWrap` its blanks become no-break spaces, so that lines break only where a word
/// is too long or between Chinese characters; that is not undone when the mode is turned off.
class UText : public Engine::Label {
 public:
  /// What controls made from now on start with.
  static inline bool globalAutoWordWrap = false;
  /// U+00A0.
  PROPERTY static const std::string& no_breaking_space();

  PROPERTY virtual bool autoWordWrap() const { return m_autoWordWrap; }
  virtual void set_autoWordWrap(bool value);
  virtual void ResetTextOnVerticesDirty();
  /// Sets the text again with its blanks replaced, when the mode is on and there are any.
  virtual void ClearBreakSpace();
  /// Turns each "<br/>" into a carriage return and a line feed.
  virtual void ReplaceBRFlag();

  void SetVerticesDirty() override;

 private:
  bool m_autoWordWrap = globalAutoWordWrap;
};

}  // namespace UI::UControl
