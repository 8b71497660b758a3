#pragma once

#include <string>
#include <vector>

#include "engine/assets/bundle_writer.h"

/// Small resources that are built in code, as bundles for the root "scene/".
///
/// The figure is skinned and stands on its origin, 2 high. Its bones are "Hips", with "Head" at (0, 2, 0) and "Hand" at
/// (1, 1, 0). Each of its clips carries the hand from z = 0 to z = 1, so the hand tells how far a clip has come. The
/// clips that loop last 1 s, the others 0.5 s.
struct TestModels {
  static inline const std::vector<std::string> kLoops = {"stand",    "ready",    "move",      "sit",     "struggle",
                                                         "JumpLoop", "ridemove", "ridestand", "flymove", "flystand"};
  static inline const std::vector<std::string> kOneShots = {
      "attack1", "skill1", "behit1",    "behit2", "death",  "getup",    "idle1", "talk",   "pick",
      "sitdown", "situp",  "JumpStart", "jumpup", "rideup", "ridedown", "flyup", "flydown"};

  /// The figure in red, with a clip player whose default is "stand".
  static constexpr const char* kHero = "hero.ab";
  /// The figure in red, with an animator.
  static constexpr const char* kAnimatorHero = "animator_hero.ab";
  /// Like the hero, but yellow and twice the size.
  static constexpr const char* kGiant = "giant.ab";
  /// Rigid cubes of side 0.5, green and blue.
  static constexpr const char* kSword = "sword.ab";
  static constexpr const char* kShield = "shield.ab";
  /// A clip of 2 s.
  static constexpr const char* kTone = "tone.ab";

  /// All of them, and any others.
  static std::vector<Engine::PackedBundle> Bundles(std::vector<Engine::PackedBundle> others = {});
};
