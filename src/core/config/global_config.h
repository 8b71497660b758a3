#pragma once

#include <string>
#include <string_view>

#include "base/list.h"

/// The deployment's settings, as "GameConfig.txt" gives them. Safe on any thread.
class GlobalConfig {
 public:
  /// Replaces an earlier value.
  static void SetValue(std::string_view key, std::string_view value);
  /// Empty for a missing key.
  static std::string GetValue(std::string_view key);

  /// Stores every line that holds exactly one "=". Nothing is trimmed.
  NATIVE static void Parse(std::string_view text);
  /// Throws `FormatError` when the key is missing or holds no whole number.
  NATIVE static int GetInt(std::string_view key);
  /// The same, but a missing key gives `fallback`.
  NATIVE static int GetInt(std::string_view key, int fallback);
  /// Whether the key holds 1. A missing key is off; one that holds no whole number throws `FormatError`.
  NATIVE static bool IsSwitchedOn(std::string_view key);

  /// Inserts into a sorted list, before any equal entry, and gives the position.
  static int BinaryInsert(const Ref<List<std::string>>& list, const std::string& value);
  static int BinaryInsert(const Ref<List<int>>& list, int value);
  /// The position in a sorted list, or -1.
  static int BinaryFind(const Ref<List<std::string>>& list, const std::string& value);
  static int BinaryFind(const Ref<List<int>>& list, int value);
};
