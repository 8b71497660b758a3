#pragma once

#include "base/math/vector.h"
#include "logic/component/component_base.h"
#include "logic/message/subscriptions.h"

namespace Engine {
class Node;
}

namespace Effect {

/// Keeps its effect at a node's position. When that is the render root of an object, and the object is released, the
/// effect stays where it was.
class EffectFollowComponent final : public PooledComponent<EffectFollowComponent> {
 public:
  static constexpr std::string_view CompName = "EffectFollowComponent";
  static void ClearPool();

  void Added() override;
  void Update() override;
  void Removed() override;

  void SetAttachObject(const Ref<Engine::Node>& attach);

 private:
  void OnObjectRelease(const Any& value, const Any& attachParam);

  Weak<Engine::Node> m_attach;
  Subscriptions m_subscriptions;
};

/// Holds a scale for scripts. It never goes back to its pool by itself.
class EffectScaleComponent final : public PooledComponent<EffectScaleComponent> {
 public:
  static constexpr std::string_view CompName = "EffectScaleComponent";
  static void ClearPool();

  Vector3 vScale = Vector3::one;
};

}  // namespace Effect

using Effect::EffectFollowComponent;
using Effect::EffectScaleComponent;
