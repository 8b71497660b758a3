#pragma once

#include "world/objects/scene_object.h"

/// Something that lies on the ground to be collected.
class GroundItemObject final : public SceneObject {
 public:
  GroundItemObject();

  void PostCreate(bool isToReady) override;
  void Release() override;

  // Scripts fill these.
  int ItemNum = 0;
  int create_flag = 0;
  Vector3 CreatePosition;
  Vector3 RealPosition;
};
