/*
 * Keeps effects tied to scene nodes. The follower subscribes to object releases when it is added,
 * copies the node's position to its owner on each update, and clears its weak node reference once
 * an object above that node is released.
 */
#include "effect/object/effect_components.h"

#include "core/logic_base_global.h"
#include "effect/object/effect_object.h"
#include "engine/scene/node.h"

namespace Effect {

void EffectFollowComponent::ClearPool() { Clear(); }

void EffectFollowComponent::Added() {
  m_subscriptions.Add(LogicBaseGlobal::LogicGlobalNotify(), NotifyMessage::LogicObjectRelease,
                      {this, &EffectFollowComponent::OnObjectRelease});
}

void EffectFollowComponent::Update() {
  const Ref<Engine::Node> attach = m_attach.Lock();
  const Ref<EffectObject> effect = Cast<EffectObject>(Owner());
  if (attach && effect) effect->set_Position(attach->position());
}

void EffectFollowComponent::Removed() {
  m_subscriptions.WithdrawAll();
  m_attach = nullptr;
  // Comes last: by now the subscription and the target are gone, so a reused component starts
  // without the node of its earlier use.
  Recovery(this);
}

void EffectFollowComponent::SetAttachObject(const Ref<Engine::Node>& attach) { m_attach = attach; }

void EffectFollowComponent::OnObjectRelease(const Any& value, const Any&) {
  const Ref<Engine::Node> attach = m_attach.Lock();
  const Ref<ModelObject> released = value.AsObject<ModelObject>();
  if (!attach || !released || !released->RenderGameObject()) return;
  if (attach->IsChildOf(*released->RenderGameObject())) m_attach = nullptr;
}

void EffectScaleComponent::ClearPool() { Clear(); }

}  // namespace Effect
