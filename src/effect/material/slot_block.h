#pragma once

#include "engine/render/renderer/renderer.h"

/// Changes some values of the property block of one material slot, and keeps the others: the hit flash and a fade share
/// that block. `edit` must not call this again.
template <class Edit>
void EditSlotBlock(Engine::Renderer& renderer, int slot, const Edit& edit) {
  static auto& block = *new Ref<Engine::MaterialPropertyBlock>(New<Engine::MaterialPropertyBlock>());
  renderer.GetPropertyBlock(*block, slot);
  edit(*block);
  renderer.SetPropertyBlock(block->isEmpty() ? nullptr : block, slot);
  block->Clear();
}
