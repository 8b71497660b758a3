#pragma once

#include <string>

#include "base/annotations.h"

namespace UI {

/// The texts of a selectable's four states.
struct StateBlock {
  STORED std::string m_normalState;
  STORED std::string m_highlightedState;
  STORED std::string m_pressedState;
  STORED std::string m_disabledState;

  PROPERTY const std::string& normalState() const { return m_normalState; }
  void set_normalState(const std::string& value) { m_normalState = value; }
  PROPERTY const std::string& highlightedState() const { return m_highlightedState; }
  void set_highlightedState(const std::string& value) { m_highlightedState = value; }
  PROPERTY const std::string& pressedState() const { return m_pressedState; }
  void set_pressedState(const std::string& value) { m_pressedState = value; }
  PROPERTY const std::string& disabledState() const { return m_disabledState; }
  void set_disabledState(const std::string& value) { m_disabledState = value; }

  static const StateBlock emptyStateBlock;
  bool operator==(const StateBlock&) const = default;
};

inline const StateBlock StateBlock::emptyStateBlock{};

}  // namespace UI
