/*
 * Class types are plain text, not an enum, so `NpcObject::SetClassType` can take a string from
 * outside this set, and comparisons go by spelling.
 */
#pragma once

#include <string_view>

/// The class types of scene objects.
class ELogicalClass {
 public:
  static constexpr std::string_view Base = "Base";
  static constexpr std::string_view Monster = "Monster";
  static constexpr std::string_view Boss = "Boss";
  // Unlike the others it starts in lower case, which matters when it is compared.
  static constexpr std::string_view background = "background";
  static constexpr std::string_view Pets = "Pets";
  static constexpr std::string_view Npc = "Npc";
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view Portal = "Portal";
  static constexpr std::string_view GroundItem = "GroundItem";
  static constexpr std::string_view ImmortalBaby = "ImmortalBaby";
  static constexpr std::string_view UIObject = "UIObject";
};
