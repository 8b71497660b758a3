#pragma once

#include "world/objects/scene_object.h"

/// A scene object that walks: a player or an NPC.
class RoleObject : public SceneObject {
 public:
  RoleObject();

  /// Puts it on the roles' layer, idle.
  void Init() override;
  void Release() override;

  int GetMovePathCount() const;
  /// Outside the path, its own position. The second form reports that.
  Vector3 GetMovePosByIndex(int index) const;
  void GetMovePosXYZByIndex(int index, OUT float& x, OUT float& y, OUT float& z) const;
  /// As the server counts angles: from +x.
  float GetAngleY360ByForward() const;
  /// Of the path's first segment, if there is one.
  float GetAngleY360ByMovePath() const;

  /// 0 gives it no shadow at the highest shadow level.
  int shadowType = 1;

 private:
  bool HasMovePos(int index) const;
};
