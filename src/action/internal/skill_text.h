#pragma once

#include <array>
#include <string>
#include <vector>

#include "action/skill/skill_types.h"
#include "base/list.h"
#include "base/text/number.h"
#include "base/text/text.h"

namespace Skill {

inline constexpr std::string_view kLineEnd = "\r\n";

/// How many parameters each command has, its time included.
inline constexpr std::array<int, kCommandKinds> kParamCounts = {1, 1, 1, 3,  4,  5,  6,  4, 5, 5, 11, 4, 2,
                                                                1, 2, 1, 17, 10, 13, 10, 1, 4, 2, 2,  10};

/// Reads a command's parameters. One that is missing or malformed is empty, 0 or false.
class Parameters {
 public:
  explicit Parameters(const std::vector<std::string>& texts) : m_texts(texts) {}

  std::string_view Word(size_t index) const { return index < m_texts.size() ? m_texts[index] : std::string_view(); }
  float Real(size_t index) const { return Text::TryParse<float>(Word(index)).value_or(0.f); }
  int Integer(size_t index) const { return Text::TryParse<int32_t>(Word(index)).value_or(0); }
  bool Flag(size_t index) const { return Text::TryParse<bool>(Word(index)).value_or(false); }

 private:
  const std::vector<std::string>& m_texts;
};

/// By its exact name, or by any number. Throws `FormatError`.
template <class E>
E ReadEnum(std::string_view text) {
  if (const auto number = Text::TryParse<int32_t>(text)) return static_cast<E>(*number);
  if (const auto named = ParseEnum<E>(Text::Trim(text))) return *named;
  throw FormatError("\"{}\" is no {}", text, TypeOf<E>().shortName());
}

/// Sorts two parallel lists by the time of the second's entries, from `left` to `right` inclusive.
///
/// Commands of equal time run in the order that this very partition leaves them in, and skills are tuned to it: no
/// other sort may take its place.
template <class Entry, class TimeOf>
void SortByTime(List<ESkillExecuteFuncType>& codes, List<Entry>& entries, int left, int right, const TimeOf& timeOf) {
  while (left < right) {
    CheckRange(left, 1LL + right - left, std::min(codes.Count(), entries.Count()));
    const float pivot = timeOf(entries[left + (right - left) / 2]);
    int i = left - 1;
    int j = right + 1;
    for (;;) {
      do ++i;
      while (i < right && timeOf(entries[i]) < pivot);
      do --j;
      while (j >= 1 && timeOf(entries[j]) > pivot);
      if (i >= j) break;
      std::swap(codes[i], codes[j]);
      std::swap(entries[i], entries[j]);
    }
    SortByTime(codes, entries, left, i - 1, timeOf);
    left = j + 1;
  }
}

}  // namespace Skill
