/*
 * Keeps no record of parts itself: each call is passed to a component on the object, which the
 * setting and clearing calls add when it is missing.
 */
#include "world/objects/equipment_manager.h"

#include "logic/part/part_combine.h"

// The flag belongs to `PartCombine`, not to this manager, so its effect reaches beyond the parts
// that are set through here.
EquipmentManager::EquipmentManager() { PartCombine::ENABLE_COMBINE_PART = false; }

Ref<ExchangePartObject> EquipmentManager::SetPart(LogicObjectBase& ob, const std::string& partName,
                                                  EChangePartType changeType, const std::string& resLocation,
                                                  const std::string& mountID, float scale, const Vector3& pos,
                                                  const Vector3& fw, bool isMatchMain, bool isRefresh) {
  return ob.GetOrAddComponent<ExchangePartComponent>()->Exchangepart(partName, changeType, resLocation, mountID, scale,
                                                                     pos, fw, isMatchMain, isRefresh);
}

Ref<ExchangePartObject> EquipmentManager::GetPart(const LogicObjectBase& ob, const std::string& partName) const {
  // A query adds no component, unlike the calls that change parts, so an object that has none
  // simply yields null.
  const auto parts = ob.GetComponent<ExchangePartComponent>();
  return parts ? parts->GetPartByName(partName) : nullptr;
}

void EquipmentManager::ClearPart(LogicObjectBase& ob, const std::string& partName) {
  ob.GetOrAddComponent<ExchangePartComponent>()->clearPart(partName);
}

void EquipmentManager::ClearPart(LogicObjectBase& ob, const Ref<ExchangePartObject>& epo) {
  ob.GetOrAddComponent<ExchangePartComponent>()->clearPart(epo);
}
