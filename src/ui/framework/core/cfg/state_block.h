#pragma once

#include <string>

#include "base/annotations.h"

namespace UI::UiCfg {

/// What a selectable widget's text shows in each of its states: the id of a text style for each.
struct StateBlock {
  STORED std::string m_normalState;
  STORED std::string m_highlightedState;
  STORED std::string m_pressedState;
  STORED std::string m_disabledState;

  friend bool operator==(const StateBlock&, const StateBlock&) = default;
};

}  // namespace UI::UiCfg
