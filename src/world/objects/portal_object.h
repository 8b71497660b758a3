#pragma once

#include "engine/physics/collider.h"
#include "world/objects/scene_object.h"

/// Passes on what enters its node's trigger.
class PortalTrigger final : public Engine::Component, public Engine::ITriggerListener {
 public:
  using EventTriggerEnter = Delegate<void(Engine::Collider& other)>;

  EventTriggerEnter s_TriggerEnterFunc;

 private:
  void OnTriggerEnter(Engine::Collider& other) override;
};

/// Posts `Transport_Object` when the local player walks in.
class PortalObject final : public SceneObject {
 public:
  PortalObject();

  void PostCreate(bool isToReady) override;
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;
  /// Adds `fPosOffsetY` each time, so once more when the model arrives. Scenes are laid out for that.
  void SetPosition(const Vector3& vNewPosition) override;

  void TriggerEnterFunc(Engine::Collider& other);

  Ref<PortalTrigger> m_Pt;
  /// The game time at which its model arrived.
  float m_AttachTime = 0.f;
  /// Of the trigger box that `PostCreate` makes.
  Vector3 BodySize{2.f, 2.f, 2.f};
  float fYangle = 0.f;
  float fPosOffsetY = 0.f;
};
