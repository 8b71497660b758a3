#pragma once

#include "logic/material/model_material_component.h"

/// The table of a model's own materials; none when it keeps none.
inline Ref<ModelMaterialComponent::MaterialTable> MaterialTableOf(const Ref<ModelObject>& model) {
  const auto component = model ? model->GetComponent<ModelMaterialComponent>() : nullptr;
  return component ? component->OrignalMatData() : nullptr;
}

/// Every material of the table that is present.
template <class Visit>
void ForEachMaterial(const Ref<ModelMaterialComponent::MaterialTable>& table, const Visit& visit) {
  // By index, since `visit` may run a script's patch.
  for (int i = 0; table && i < table->Count(); ++i) {
    const Ref<ModelMaterialComponent::Materials> materials = table->items().nth(i)->second;
    for (int slot = 0; materials && slot < materials->Count(); ++slot) {
      if (const Ref<Engine::Material> material = materials->At(slot)) visit(material);
    }
  }
}
