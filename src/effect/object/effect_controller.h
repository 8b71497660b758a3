#pragma once

#include "core/core_singleton.h"
#include "effect/object/effect_object.h"
#include "logic/model/running_list.h"

namespace Effect {

using GetEffectName = Delegate<std::string(const std::string& name)>;

class EffectPool final : public Object, public ModelObjectPoll<EffectObject> {};

/// Starts every effect and runs it. One that is released is back in the pool two updates later.
class EffectController final : public CoreSingleton<EffectController> {
 public:
  void Init();
  void Update();

  /// `name` is the asset's path. A negative duration lasts until the effect is released. Always gives an effect.
  Ref<EffectObject> PlayEffect(const std::string& name, const Vector3& vPos, const Vector3& vForward, float fDuration,
                               const EffectEndCallback& callback = nullptr, const Any& callbackParam = {},
                               bool bCanPool = true);
  /// The same, with the name passed through `getEffectName`.
  Ref<EffectObject> PlayEffect2(const std::string& name, const Vector3& vPos, const Vector3& vForward, float fDuration,
                                const EffectEndCallback& callback = nullptr, const Any& callbackParam = {},
                                bool bCanPool = true);
  void ReleaseEffect(const Ref<EffectObject>& obj);

  /// Whether assets are reused at all. Off until the scripts set it.
  PROPERTY bool CanPool() const { return m_CanPool; }
  void set_CanPool(bool value) { m_CanPool = value; }
  /// Reaches the effects that are running; later ones start out shown.
  PROPERTY bool bShowOrHideAllEffect() const { return m_bShowOrHideAllEffect; }
  void set_bShowOrHideAllEffect(bool show);

  PROPERTY EffectPool& Pool() const { return *m_EffectPool; }
  /// The effects handed out and not yet back in the pool, in the order they started. For the tests, which end them.
  NATIVE Ref<List<Ref<EffectObject>>> RunningEffects() const { return m_effects.running; }
  /// Only trims the lists.
  void ClearPool();

  GetEffectName getEffectName;

 private:
  Ref<EffectObject> GetEffectNode(const std::string& name, const EffectEndCallback& callback, const Any& callbackParam,
                                  bool bCanPool);

  RunningList<EffectObject> m_effects;
  const Ref<EffectPool> m_EffectPool = New<EffectPool>();
  bool m_CanPool = false;
  bool m_bShowOrHideAllEffect = true;
};

}  // namespace Effect

using Effect::EffectController;
