#pragma once

#include <vector>

#include "base/math/vector.h"
#include "engine/scene/component.h"

/// On the local player's node: fades out scenery of the layer "Hide" while it stands between the main camera and the
/// ground around the player, and brings it back afterwards. It looks only when the player has moved.
class CheckSceneMask final : public Engine::Component {
 public:
  /// The points that the camera must see, from the player.
  STORED std::vector<Vector3> CheckVecs{{5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}, {-5.f, 0.f, 5.f}, {-5.f, 0.f, -5.f}};
  /// Scenes may set these two; they do nothing.
  STORED bool CanReset = false;
  STORED int m_iCheckRadio = 0;

 private:
  struct Obstacle {
    Ref<Engine::Node> node;
    bool isInTheWay;
  };

  void OnLateUpdate() override;
  void OnDestroy() override;
  void CheckHit(const Vector3& point, const Vector3& eye);
  void TryChangeMaterial(Engine::Node& node);

  std::vector<Obstacle> m_RecordGameObject;
  Vector3 m_vOldPos;
};
