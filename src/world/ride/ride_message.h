#pragma once

#include <string_view>

#include "base/annotations.h"

/// What riding and flying post on the creature's own bus.
class NATIVE RideMessage {
 public:
  /// With the `MountObject`, whose model has just been hung under the creature.
  static constexpr std::string_view SetMountEnd = "SetMountEnd";

  // A flight, in order.
  static constexpr std::string_view EntryFlyingMode = "EntryFlyingMode";
  static constexpr std::string_view EntryFlyingMode2 = "EntryFlyingMode2";  ///< the rise is over
  static constexpr std::string_view FlyingMoveState = "FlyingMoveState";    ///< with whether it travels
  static constexpr std::string_view FlyingMoveEnd = "FlyingMoveEnd";
  static constexpr std::string_view ExitFlyingMode = "ExitFlyingMode";
  static constexpr std::string_view FlyingModeRecover = "FlyingModeRecover";
};
