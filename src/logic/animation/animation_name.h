/*
 * Pairs a table of changeable, program-wide state names with two stateless helpers that hash a
 * name and ask an animator for it. The strings are `static inline`, so all files that include this
 * header share one copy, and an assignment is seen by the next reader. The hash is computed at
 * each call, so a changed name needs no further step. An animator that is null, an empty name or a
 * layer other than 0 counts as "state not there".
 */
#pragma once

#include <string>

#include "base/ref.h"

namespace Engine {
class Animator;
}

/// The names of the animations that the client plays by itself. Scripts may change them.
class EAnimationName {
 public:
  /// The animator's hash of a state name.
  static int GetStateId(std::string_view stateName);
  /// Animators have only layer 0.
  static bool AnimatorHasState(const Ref<Engine::Animator>& animator, std::string_view stateName, int layer);

  // The three attacks share one clip, as do running and walking.
  static inline std::string Attack1 = "attack1";
  // A string of its own: assigning to `Attack1` leaves this one and `Attack3` as they are.
  static inline std::string Attack2 = "attack1";
  static inline std::string Attack3 = "attack1";
  static inline std::string Skill1 = "skill1";
  static inline std::string Skill2 = "skill2";
  static inline std::string Skill3 = "skill3";
  static inline std::string Skill4 = "skill4";
  static inline std::string Stand1 = "stand";
  static inline std::string Stand2 = "ready";
  static inline std::string Idle1 = "idle1";
  static inline std::string Idle2 = "idle2";
  static inline std::string Run = "move";
  // As long as neither is changed, a comparison with `Run` is also true for `Walk`.
  static inline std::string Walk = "move";
  static inline std::string Talk = "talk";
  static inline std::string Sit = "sit";
  static inline std::string SitDown = "sitdown";
  static inline std::string SitUp = "situp";
  static inline std::string Getup = "getup";
  static inline std::string Injured1 = "behit1";
  static inline std::string Injured2 = "behit2";
  static inline std::string Death = "death";
  static inline std::string Struggle = "struggle";
  // The capitals belong to the value. `Jump_Loop` below is a different state, "jumpup_loop".
  static inline std::string JumpLoop = "JumpLoop";
  static inline std::string Create = "enter";
  static inline std::string Exit = "exit";
  static inline std::string Pick = "pick";
  static inline std::string Ride = "ridemove";
  static inline std::string RideStand = "ridestand";
  static inline std::string RideIdle = "rideidle";
  static inline std::string RideUp = "rideup";
  static inline std::string RideDown = "ridedown";
  static inline std::string FlyMove = "flymove";
  static inline std::string FlySpeed = "flyspeed";
  static inline std::string FlyStand = "flystand";
  static inline std::string FlyIdle = "flyidle";
  static inline std::string FlyUp = "flyup";
  static inline std::string FlyDown = "flydown";
  static inline std::string Speed = "speed";
  // The value is "JumpStart"; "jumpup" belongs to `JumpUp`.
  static inline std::string Jump = "JumpStart";
  static inline std::string JumpRoll = "JumpRoll";
  static inline std::string JumpUp = "jumpup";
  static inline std::string JumpFlash = "JumpFlash";
  static inline std::string Jump_Loop = "jumpup_loop";
};
