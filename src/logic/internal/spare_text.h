#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

/// A copy of a text in memory that is used over and over, for names that come and go many times a second. Main thread
/// only.
class SpareText {
 public:
  explicit SpareText(std::string_view text) : m_text(Take(text)) {}
  SpareText(const SpareText&) = delete;
  ~SpareText() { GiveBack(std::move(m_text)); }

  const std::string& operator*() const { return m_text; }

  /// For a copy that outlasts a scope.
  static std::string Take(std::string_view text) {
    if (Spares().empty()) {
      // Room for a path, so that a spare made for a short name holds a longer one later without moving.
      std::string made;
      made.reserve(std::max(text.size(), kRoom));
      made = text;
      return made;
    }
    std::string copy = std::move(Spares().back());
    Spares().pop_back();
    copy = text;
    return copy;
  }
  static void GiveBack(std::string&& text) { Spares().push_back(std::move(text)); }

 private:
  static constexpr size_t kRoom = 63;

  static std::vector<std::string>& Spares() {
    static auto& spares = *new std::vector<std::string>;
    return spares;
  }

  std::string m_text;
};
