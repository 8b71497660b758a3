#pragma once

#include "base/annotations.h"

/// The masks of the layers that the environment and the triggers test, looked up by name on first use.
class LAYER_VAL {
 public:
  LAYER_VAL() = delete;

  PROPERTY static int Default();
  PROPERTY static int WalkMesh_land();
  PROPERTY static int Collider_SkillHit();
  PROPERTY static int MONSTER();
  PROPERTY static int Collider_SE();
  PROPERTY static int PLAYER();
  /// The player's own volume.
  PROPERTY static int HERO();
  PROPERTY static int NPC();
  PROPERTY static int UI();
  PROPERTY static int SceneLagerObj();
};
