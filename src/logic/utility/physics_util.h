#pragma once

#include "base/math/vector.h"
#include "base/ref.h"

namespace Engine {
class Node;
}

class PhysicsUtil {
 public:
  /// The highest floor between heights 1000 and -1000 at that point; its own y when there is none.
  static float GetGroundHeight(const Vector3& vPos);
  /// The same, but failing that it looks upwards, as far as 3000.
  NATIVE static float GetGroundHeight(const Vector3& vPos, bool& bHit);
  static float GetGroundHeight(float x, float y, float z, OUT bool& bHit);

  /// The node and everything below it.
  static void SetLayerRecursively(const Ref<Engine::Node>& target, int iLayer);
};
