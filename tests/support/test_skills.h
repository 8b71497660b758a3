#pragma once

#include "base/text/text.h"

/// Skill texts. They use the resources of `TestModels` and `TestEffects`.
struct TestSkills {
  /// With the line ends that the format asks for.
  static std::string CrLf(std::string_view lines) { return Text::Replace(lines, "\n", "\r\n"); }

  /// Show id 25: each of the 25 commands, in the order of their times.
  static std::string Everything() {
    return CrLf(
        "25\tEverything\t6.5\tEnemy\t\t\t\tTargetAround\t\t1\n"
        R"(PreAnimation(,attack1,1,0.2)
DisableCancel(0.01)
FaceToTarget(0.02)
PlayAnimation(0.03,skill1,1,0.05)
AnimationSpeedChange(0.04,0.3,1.5,-0.5,)
PlaySound(0.05,tone.ab,0.3)
PlayEffect(0.06,glow.ab,Hand,0.5,3,0.2)
PlayS2CEffect(0.07,flame.ab,0.4,2)
PlayFilter(0.08,-65536,0.2,2,2)
CameraShake(0.09,0.1,0.1,,)
PlayAmmo(0.1,20,5,glow.ab,Hand,effect/spark_burst.ab,Head,false,true,,)
RandomEffect(0.11,0.4,effect/spark_burst.ab,0.3,3,,2,90,0.5,1)
CanApproach(0.12,3)
DontApproach(0.2)
CanMove(0.21,2)
DontMove(0.3)
Rush(0.31,,-1,0.2)
HappenDamage(0.4,behit1,effect/spark_burst.ab,Head,0.5,,-1,0.1,1,1,1,,,2,90,,)
DamageBeatBack(0.41,,,,,,,,,)
DamageFly(0.42,,,,,,,,,,,,)
DamageConverge(0.43,,,,,,,,,)
EnableJoin(0.5,26)
EnableCancel(0.51)
DisableJoin(0.7,26)
Complete(0.8)
###
)");
  }
};
