/*
 * Runs effects out of a pool. Starting one takes an object from the pool, fills in its callback
 * and asset, places it and adds it to the running list, which the update walks. `Init` has to be
 * called once, since it registers that update. An effect that has stopped is retired by the next
 * walk, and recycled at the start of a later one.
 */
#include "effect/object/effect_controller.h"

#include "core/logic_base_global.h"

namespace Effect {

void EffectController::Init() {
  LogicBaseGlobal::RegisterUpdate({this, &EffectController::Update}, "EffectController");
}

void EffectController::Update() {
  // Runs before the walk, so that an effect retired below is not recycled until the next update.
  m_effects.RecycleRetired(*m_EffectPool);
  m_effects.ForEach([&](const Ref<EffectObject>& effect) {
    if (effect->IsRunning()) {
      effect->Update();
    } else {
      m_effects.Retire(effect);
    }
  });
}

Ref<EffectObject> EffectController::PlayEffect(const std::string& name, const Vector3& vPos, const Vector3& vForward,
                                               float fDuration, const EffectEndCallback& callback,
                                               const Any& callbackParam, bool bCanPool) {
  const Ref<EffectObject> effect = GetEffectNode(name, callback, callbackParam, bCanPool && m_CanPool);
  // These follow `InitEffect`, which provides the render root; without a root the position and
  // forward would be dropped.
  effect->set_Position(vPos);
  effect->set_Forward(vForward);
  effect->set_Duration(fDuration);
  m_effects.Add(effect);
  return effect;
}

Ref<EffectObject> EffectController::PlayEffect2(const std::string& name, const Vector3& vPos, const Vector3& vForward,
                                                float fDuration, const EffectEndCallback& callback,
                                                const Any& callbackParam, bool bCanPool) {
  if (!getEffectName) return PlayEffect(name, vPos, vForward, fDuration, callback, callbackParam, bCanPool);
  return PlayEffect(getEffectName(name), vPos, vForward, fDuration, callback, callbackParam, bCanPool);
}

void EffectController::ReleaseEffect(const Ref<EffectObject>& obj) {
  if (obj) obj->Release();
}

void EffectController::set_bShowOrHideAllEffect(bool show) {
  // Stored before the walk, because `RefreshVisible` reads it back from here.
  m_bShowOrHideAllEffect = show;
  m_effects.ForEach([](const Ref<EffectObject>& effect) { effect->RefreshVisible(); });
}

void EffectController::ClearPool() { m_effects.TrimExcess(); }

Ref<EffectObject> EffectController::GetEffectNode(const std::string& name, const EffectEndCallback& callback,
                                                  const Any& callbackParam, bool bCanPool) {
  const Ref<EffectObject> effect = m_EffectPool->GetNode();
  effect->Data().EffectEndCallBack = callback;
  effect->Data().CallBackParam = callbackParam;
  effect->MData().set_bCanPool(bCanPool);
  effect->InitEffect(name);
  return effect;
}

}  // namespace Effect
