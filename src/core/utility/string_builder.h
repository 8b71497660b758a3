#pragma once

#include <string>

#include "base/any.h"

/// A text that grows in place, for scripts that join many pieces.
class StringBuilder final : public Object {
 public:
  /// These give the builder, so that calls chain.
  Ref<StringBuilder> Append(const Any& value) {
    if (!value.empty()) m_text += value.ToString();
    return this;
  }
  Ref<StringBuilder> Clear() {
    m_text.clear();
    return this;
  }

  /// In bytes.
  PROPERTY int Length() const { return static_cast<int>(m_text.size()); }
  std::string ToString() const { return m_text; }

 private:
  std::string m_text;
};
