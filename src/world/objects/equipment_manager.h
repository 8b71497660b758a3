#pragma once

#include "core/core_singleton.h"
#include "logic/part/exchange_part_component.h"

/// Equipment, for scripts: each call goes to the object's `ExchangePartComponent`. Its first use switches the merging
/// of parts off.
class EquipmentManager final : public CoreSingleton<EquipmentManager> {
 public:
  Ref<ExchangePartObject> SetPart(LogicObjectBase& ob, const std::string& partName, EChangePartType changeType,
                                  const std::string& resLocation, const std::string& mountID, float scale,
                                  const Vector3& pos, const Vector3& fw, bool isMatchMain, bool isRefresh);
  Ref<ExchangePartObject> GetPart(const LogicObjectBase& ob, const std::string& partName) const;
  void ClearPart(LogicObjectBase& ob, const std::string& partName);
  void ClearPart(LogicObjectBase& ob, const Ref<ExchangePartObject>& epo);

 private:
  friend CoreSingleton;
  EquipmentManager();
};
