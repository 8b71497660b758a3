#pragma once

#include "base/list.h"
#include "engine/physics/collider.h"

namespace Trigger {

/// The start of a ride along a line: up to `startPos`, along to `toPos`, and down to `landPos`. It hands what the slide
/// action needs to the handlers of its class.
class SlipPointTrriger final : public Engine::Component, public Engine::ITriggerListener {
 public:
  // The slide's id comes before the scene's; scripts rely on that.
  using SlipTrrigerEnter = Delegate<void(
      int slipID, int sceneID, const Ref<Engine::Collider>& other, const Vector3& startPos, const Vector3& toPos,
      const Vector3& landPos, float jumpDuring, float slipTime, float landDuring, int speedType, float uniformSpeed,
      float acceleration, float maxSpeed, int curveID, const Ref<Engine::Node>& hookGo,
      const std::string& effectSparkRes, const std::string& effectWindRes, const std::string& effectLandRes)>;
  using SlipTrrigerLeave = Delegate<void(int slipID, int sceneID, const Ref<Engine::Collider>& other)>;

  static inline SlipTrrigerEnter s_TriggerEnterFunc;
  static inline SlipTrrigerLeave s_TriggerLeaveFunc;

  static bool IsSlipPointTrriger(const Ref<Engine::Node>& go);
  /// The first time, puts `toPos` and `landPos` at the node.
  void init();
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  STORED int SlipID = 0;
  STORED int SceneID = 0;
  STORED Vector3 startPos;
  STORED Vector3 toPos;
  STORED Vector3 landPos;
  STORED float jumpDuring = 1.f;
  STORED float slipTime = 0.f;
  STORED float landDuring = 1.f;
  STORED int speedType = 0;
  STORED float uniformSpeed = 0.f;
  STORED float acceleration = 0.f;
  STORED float maxSpeed = 0.f;
  STORED int curveID = 0;
  STORED Ref<Engine::Node> hookGo;
  STORED std::string effectSparkRes;
  STORED std::string effectWindRes;
  STORED std::string effectLandRes;

  // For authoring tools and scripts; the client reads none of these.
  PROPERTY const std::vector<Vector3>& NodeList() const { return m_List; }
  void set_NodeList(std::vector<Vector3> points) { m_List = std::move(points); }
  STORED std::vector<Vector3> m_List;
  STORED float DEFAULT_SPEED = 10.f;
  STORED float detalTime = 0.05f;
  STORED int maxNode = 50;
  STORED Vector3 startOffset{0.f, 5.f, 0.f};
  STORED Vector3 toOffset{0.f, 5.f, 0.f};
  STORED std::string startRes, toRes, slipLineRes, hookRes, configTxt;
  STORED Ref<Engine::Node> startGo, toGo, lineGo;
  STORED Ref<Engine::Node> startPreFab, toPreFab, linePreFab, hookPreFab;
  STORED Ref<Engine::Node> effectSparkPreFab, effectWindPreFab, effectLandPreFab;
  STORED bool m_isInit = false;

 private:
  void DropReferences() override;
};

}  // namespace Trigger
