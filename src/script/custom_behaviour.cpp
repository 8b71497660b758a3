#include "script/custom_behaviour.h"

using Engine::Collider;

void CustomBehaviour::SetParams(const Any& args) { this->args = args; }
void CustomBehaviour::Updata() { onUpdate.TryInvoke(args); }
void CustomBehaviour::LateUpdata() { onLateUpdate.TryInvoke(args); }

void CustomBehaviour::OnCreate() { onAwake.TryInvoke(args); }
void CustomBehaviour::OnStart() { onStart.TryInvoke(args); }
void CustomBehaviour::OnFixedStep() { onFixedUpdate.TryInvoke(args); }
void CustomBehaviour::OnEnable() { onEnable.TryInvoke(args); }
void CustomBehaviour::OnDisable() { onDisable.TryInvoke(args); }
void CustomBehaviour::OnQuit() { onApplicationQuit.TryInvoke(args); }
void CustomBehaviour::OnFocus(bool focused) { onApplicationFocus.TryInvoke(focused, args); }
void CustomBehaviour::OnPause(bool paused) { onApplicationPause.TryInvoke(paused, args); }
void CustomBehaviour::OnTriggerEnter(Collider& other) { onTriggerEnter.TryInvoke(other, args); }
void CustomBehaviour::OnTriggerStay(Collider& other) { onTriggerStay.TryInvoke(other, args); }
void CustomBehaviour::OnTriggerExit(Collider& other) { onTriggerExit.TryInvoke(other, args); }
void CustomBehaviour::OnDestroy() { onDestroy.TryInvoke(args); }

void CustomBehaviour::DropReferences() {
  const auto clear = [](auto&... slots) { ((slots = nullptr), ...); };
  clear(args, onAwake, onStart, onUpdate, onLateUpdate, onFixedUpdate, onEnable, onDisable, onDestroy,
        onApplicationQuit, onApplicationFocus, onApplicationPause, onTriggerEnter, onTriggerStay, onTriggerExit,
        onReset, onCollisionEnter, onCollisionStay, onCollisionExit, onControllerColliderHit, onParticleCollision,
        onCollisionEnter2D, onCollisionStay2D, onCollisionExit2D, onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D);
}
