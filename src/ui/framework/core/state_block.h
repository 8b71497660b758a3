#pragma once

#include <optional>
#include <string>

#include "base/annotations.h"

namespace UI {

/// The texts of a selectable's four states. A state may have no text at all, which is not the same as an empty one:
/// the empty block has none in any state.
struct StateBlock {
  STORED std::optional<std::string> m_normalState;
  STORED std::optional<std::string> m_highlightedState;
  STORED std::optional<std::string> m_pressedState;
  STORED std::optional<std::string> m_disabledState;

  PROPERTY const std::optional<std::string>& normalState() const { return m_normalState; }
  void set_normalState(const std::optional<std::string>& value) { m_normalState = value; }
  PROPERTY const std::optional<std::string>& highlightedState() const { return m_highlightedState; }
  void set_highlightedState(const std::optional<std::string>& value) { m_highlightedState = value; }
  PROPERTY const std::optional<std::string>& pressedState() const { return m_pressedState; }
  void set_pressedState(const std::optional<std::string>& value) { m_pressedState = value; }
  PROPERTY const std::optional<std::string>& disabledState() const { return m_disabledState; }
  void set_disabledState(const std::optional<std::string>& value) { m_disabledState = value; }

  static const StateBlock emptyStateBlock;
  bool operator==(const StateBlock&) const = default;
};

inline const StateBlock StateBlock::emptyStateBlock{};

}  // namespace UI
