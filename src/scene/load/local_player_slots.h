#pragma once

#include <optional>

#include "base/delegate.h"

class LogicObjectBase;

/// What scenes ask about the local player, who lives in a later library. While a slot is empty there is no player.
class NATIVE LocalPlayerSlots {
 public:
  LocalPlayerSlots() = delete;

  static inline Delegate<Ref<LogicObjectBase>()> GetPlayer;
  static inline Delegate<std::optional<int>()> GetRace;

  static Ref<LogicObjectBase> Player() { return GetPlayer ? GetPlayer() : nullptr; }
  static std::optional<int> Race() { return GetRace ? GetRace() : std::nullopt; }
};
