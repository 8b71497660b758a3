/*
 * Sets the animation speed of the owning creature to a factor, and lets `Update` set it back to 1
 * once the duration has passed. Slowdowns do not add up: a new `StartSlow` replaces the factor and
 * restarts the clock.
 */
#include "logic/animation/slow_anim_component.h"

#include "engine/scene/time.h"
#include "logic/animation/animation_component.h"
#include "logic/object/creature_object.h"

namespace Logic::Component {

void SlowAnimComponent::Added() { animObj = Cast<CreatureObject>(Owner()); }

void SlowAnimComponent::Update() {
  if (!m_bIsStart || Engine::Time::time() - m_fStartTime < m_fDuration) return;
  m_bIsStart = false;
  SetSpeed(1.f);
}

void SlowAnimComponent::Removed() {
  animObj = nullptr;
  m_bIsStart = false;
  // Comes last, after the fields are reset, since the pool may reuse the object from here on.
  Recovery(this);
}

void SlowAnimComponent::StartSlow(float fSlowScale, float fDuration) {
  m_bIsStart = true;
  m_fStartTime = Engine::Time::time();
  m_fDuration = fDuration;
  SetSpeed(fSlowScale);
}

void SlowAnimComponent::SetSpeed(float factor) {
  const Ref<AnimationComponent> animation = animObj ? animObj->AnimComp() : nullptr;
  if (animation) animation->SetPlayAnimationSpeed(factor);
}

}  // namespace Logic::Component
