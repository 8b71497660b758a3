#pragma once

#include "base/list.h"
#include "engine/physics/collider.h"

namespace Trigger {

/// A take-off point. It hands its stored arc to the handlers of its class.
class JumpPointTrigger final : public Engine::Component, public Engine::ITriggerListener {
 public:
  using JumpTriggerEnter =
      Delegate<void(int id, const std::string& sceneID, const Ref<Engine::Collider>& other, const Vector3& startPoint,
                    const Vector3& endPoint, float totleTime, const Vector3& startForward, float gravity)>;
  using JumpTriggerLeave = Delegate<void(int id, const std::string& sceneID, const Ref<Engine::Collider>& other)>;

  static inline JumpTriggerEnter s_TriggerEnterFunc;
  static inline JumpTriggerLeave s_TriggerLeaveFunc;

  static bool IsJumpPointTrigger(const Ref<Engine::Node>& go);
  /// For the packer: puts the node on the ground and works out the arc of a jump along its forward direction. False
  /// when that meets no floor; the landing point then stays as it was.
  NATIVE bool PrepareArc();
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  STORED int id = 0;
  STORED std::string SceneID;
  STORED float velocity = 5.f;
  STORED float gravity = 9.8f;
  /// The arc is followed for `maxNode` steps of `detalTime` seconds.
  STORED float detalTime = 0.05f;
  STORED int maxNode = 50;

  // What `PrepareArc` writes.
  STORED int layer = 0;  ///< a mask
  STORED Vector3 pointPos;
  STORED Vector3 startPoint;
  STORED Vector3 startForward;  ///< the velocity at take-off
  STORED Vector3 endPoint;
  STORED float totleTime = 0.f;
  STORED std::vector<Vector3> m_List;
};

}  // namespace Trigger
