#pragma once

#include "core/core_singleton.h"
#include "effect/body/damage_filter_data.h"
#include "logic/model/running_list.h"

/// Makes objects flash when they are hit. It keeps one record an object, and undoes it an update after its time is
/// over.
class DamageFilterController final : public CoreSingleton<DamageFilterController> {
 public:
  static inline int TYPE_ADD_MATERIAL = 0;
  static inline int TYPE_SET_TEXTURE = 1;

  void Init();
  void Update();

  /// Starts or restarts the flash, with the chance `fRate`. The role needs a body, and its `DamageFilterShaderName` or
  /// `ShowDamageFilter` set.
  void OnDamageFilter(const Ref<LogicObjectBase>& role, float duration, const Color& color, float power,
                      float Intensity, float fRate, bool bIsCross);
  void CompleteDamage(const Ref<DamageFilterData>& data);

  /// How new flashes are shown.
  int FilterType = TYPE_ADD_MATERIAL;

 private:
  Ref<DamageFilterData> FindData(const Ref<LogicObjectBase>& role) const;
  Ref<DamageFilterData> AddData(const Ref<LogicObjectBase>& role);

  RunningList<DamageFilterData> m_datas;
};
