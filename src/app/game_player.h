#pragma once

#include "core/core_singleton.h"

/// The steps of the game layer's life that the scripts call for.
class GamePlayer final : public CoreSingleton<GamePlayer> {
 public:
  /// Once the entry script has what the game needs.
  void Init();
  /// Starts the game layer's managers, then the logic entry script.
  void InitLogicManager();
  /// Drops what only the way to the login needed.
  void InitLoginAfter();
  /// Closes the scripts.
  void Release();

 private:
  friend CoreSingleton;
  GamePlayer() = default;
};
