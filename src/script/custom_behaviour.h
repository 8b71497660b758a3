#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

/// Passes a node's events on to a script's functions, each with `args` last. Add it while the node is inactive to hear
/// of its creation too. Destroying it empties every slot, which ends the cycle through the script's closures.
class CustomBehaviour final : public Engine::Component, public Engine::ITriggerListener {
 public:
  using Slot = Delegate<void(const Any& args)>;
  template <class T>
  using SlotWith = Delegate<void(T value, const Any& args)>;

  void SetParams(const Any& args);
  /// Frames do not call `onUpdate` and `onLateUpdate`: only these two do.
  void Updata();
  void LateUpdata();

  Any args;
  Slot onAwake, onStart, onUpdate, onLateUpdate, onFixedUpdate;
  Slot onEnable, onDisable, onDestroy, onApplicationQuit;
  SlotWith<bool> onApplicationFocus, onApplicationPause;
  SlotWith<Engine::Collider&> onTriggerEnter, onTriggerStay, onTriggerExit;

  // Scripts may fill these, but the engine has no editor, dynamics, particle collisions or 2D physics to fire them.
  Slot onReset;
  SlotWith<const Any&> onCollisionEnter, onCollisionStay, onCollisionExit, onControllerColliderHit, onParticleCollision;
  SlotWith<const Any&> onCollisionEnter2D, onCollisionStay2D, onCollisionExit2D;
  SlotWith<const Any&> onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnQuit() override;
  void OnFocus(bool focused) override;
  void OnPause(bool paused) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerStay(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
  void DropReferences() override;
};
