/*
 * Holds one object's flash and two ways of showing it. The base class keeps the time, fades the
 * intensity and listens to the object's messages, while the subclasses put the look on in
 * `SetBaseProperty`, one through property blocks and the other through an added material.
 * `GetData` takes a record from the pool of its type and binds it to an object; `SetData` must
 * follow to give it a time and a look. `RecoverySelf` removes the look and returns the record to
 * its pool.
 */
#include "effect/body/damage_filter_data.h"

#include <algorithm>

#include "effect/material/slot_block.h"
#include "effect/tree_walk.h"
#include "engine/render/renderer/skinned_mesh_renderer.h"
#include "engine/scene/time.h"
#include "logic/material/model_material_component.h"

using Engine::Material;
using Engine::MaterialPropertyBlock;
using Engine::Renderer;
using Engine::Shader;

namespace {

// One pool for each record type, made at first use. It is never deleted, so it can still be used
// while other static objects are being destroyed.
template <class Record>
SimpleObjectPoll<Record>& PoolOf() {
  static auto* const pool = new SimpleObjectPoll<Record>;
  return *pool;
}

template <class Record>
Ref<Record> Take(const Ref<LogicObjectBase>& lo) {
  const Ref<Record> record = PoolOf<Record>().GetNode();
  record->set_Lo(lo);
  return record;
}

// Taken by value, so that this call holds its own reference throughout. The reset comes first, so
// that a pooled record no longer listens to its old object.
template <class Record>
void GiveBack(Ref<Record> record) {
  record->ResetData();
  PoolOf<Record>().RecoverNode(record);
}

int ColorID() {
  static const int id = Shader::PropertyToID("_RimLight_color");
  return id;
}

int PowerID() {
  static const int id = Shader::PropertyToID("_RimLight_power");
  return id;
}

// An empty shader name lets every material take part; otherwise the name must match exactly.
bool TakesPart(const Ref<Material>& material, const std::string& shaderName) {
  return material && (shaderName.empty() || (material->shader() && material->shader()->name() == shaderName));
}

}  // namespace

void DamageFilterData::set_Lo(const Ref<LogicObjectBase>& lo) {
  // Records are reused, so the old object's messages must be withdrawn before a new one is bound.
  // Passing null only unbinds.
  m_subscriptions.WithdrawAll();
  m_Lo = lo;
  if (!lo) return;
  m_subscriptions.Add(*lo, NotifyMessage::MainBodyReplace, {this, &DamageFilterData::OnMainBodyReplace});
  m_subscriptions.Add(*lo, NotifyMessage::SelfRelease, {this, &DamageFilterData::OnSelfRelease});
  m_subscriptions.Add(*lo, NotifyMessage::ClearOrignalMatData, {this, &DamageFilterData::OnClearOrignalMatData});
}

void DamageFilterData::SetData(float startTime, float duration, const Color& color, float power, float intensity,
                               bool isCross, bool init) {
  m_StartTime = startTime;
  m_Duration = duration;
  m_Intensity = intensity;
  m_IsCross = isCross;
  SetBaseProperty(init, color, power, intensity);
}

void DamageFilterData::Update() {
  const float elapsed = Engine::Time::time() - m_StartTime;
  // At exactly the duration the fade still runs and writes 0. With a duration of 2 and an
  // intensity of 3, it writes 2.25 after 0.5. The division needs a duration above 0, which
  // `OnDamageFilter` ensures.
  if (elapsed > m_Duration) {
    m_OnComplete.TryInvoke(this);
  } else if (m_IsCross) {
    SetIntensity((1.f - elapsed / m_Duration) * m_Intensity);
  }
}

// The look goes first, while the object is still bound. The record then runs on without an object
// until its time is over, and is retired as usual.
void DamageFilterData::OnSelfRelease(const Any&, const Any&) {
  Restore();
  set_Lo(nullptr);
}

void DamageFilterData::OnMainBodyReplace(const Any&, const Any&) { Restore(); }

void DamageFilterData::OnClearOrignalMatData(const Any& value, const Any&) {
  if (!value.empty()) Restore();
}

// These do nothing unless overridden: the texture flash has no `SetIntensity`, and the material
// flash has no `Restore` but removes its look through `RemoveMaterial`.
void DamageFilterData::SetBaseProperty(bool, const Color&, float, float) {}
void DamageFilterData::SetIntensity(float) {}
void DamageFilterData::Restore() {}

void DamageFilterData::ResetData() {
  set_Lo(nullptr);
  m_StartTime = m_Duration = m_Intensity = 0.f;
  m_IsCross = false;
}

void DamageFilterData::RecoverySelf() { Restore(); }

Ref<DamageFilterTextureData> DamageFilterTextureData::GetData(const Ref<LogicObjectBase>& lo) {
  return Take<DamageFilterTextureData>(lo);
}
void DamageFilterTextureData::Recovery(const Ref<DamageFilterTextureData>& o) { GiveBack(o); }
void DamageFilterTextureData::ClearPool() { PoolOf<DamageFilterTextureData>().Clear(); }

void DamageFilterTextureData::SetBaseProperty(bool, const Color& color, float power, float) {
  const Ref<LogicObjectBase> lo = Lo();
  if (!lo || !lo->RenderGameObject()) return;
  // A restart comes through here too. Without this, slots lit before would be listed twice, and
  // those that no longer take part would be forgotten still lit.
  Restore();
  ForEachComponent<Engine::SkinnedMeshRenderer>(*lo->RenderGameObject(), [&](Renderer& renderer) {
    for (int slot = 0; slot < std::ssize(renderer.sharedMaterials()); ++slot) {
      const Ref<Material>& material = renderer.sharedMaterials()[slot];
      if (!TakesPart(material, lo->DamageFilterShaderName)) continue;
      // The values go into the block of this slot, not into the shared material, which other
      // renderers may use.
      EditSlotBlock(renderer, slot, [&](MaterialPropertyBlock& block) {
        if (material->HasProperty(ColorID())) block.SetColor(ColorID(), color);
        if (material->HasProperty(PowerID())) block.SetFloat(PowerID(), power);
      });
      m_litSlots.push_back({&renderer, slot});
    }
  });
}

void DamageFilterTextureData::Restore() {
  for (const auto& [renderer, slot] : m_litSlots) {
    if (!renderer) continue;
    // The renderer may have fewer materials by now: with 2 left, slot 2 is gone and its block is
    // cleared whole. In a slot that still exists, only the two rim values go and the rest of the
    // block stays.
    const bool isGone = slot >= std::ssize(renderer->sharedMaterials());
    EditSlotBlock(*renderer, slot, [&](MaterialPropertyBlock& block) {
      if (isGone) return block.Clear();
      block.Remove(ColorID());
      block.Remove(PowerID());
    });
  }
  m_litSlots.clear();
}

void DamageFilterTextureData::RecoverySelf() {
  // Needed before `Recovery`, since `ResetData` is not overridden here and would leave the slots
  // lit and listed.
  Restore();
  Recovery(this);
}

Ref<DamageFilterMaterialData> DamageFilterMaterialData::GetData(const Ref<LogicObjectBase>& lo) {
  return Take<DamageFilterMaterialData>(lo);
}
void DamageFilterMaterialData::Recovery(const Ref<DamageFilterMaterialData>& o) { GiveBack(o); }
void DamageFilterMaterialData::ClearPool() { PoolOf<DamageFilterMaterialData>().Clear(); }

void DamageFilterMaterialData::OnSelfRelease(const Any& value, const Any& attachParam) {
  RemoveMaterial();
  DamageFilterData::OnSelfRelease(value, attachParam);
}

void DamageFilterMaterialData::SetBaseProperty(bool, const Color& color, float power, float intensity) {
  // The copy is made once and outlives `ResetData`, so a pooled record uses it again. Colour and
  // power are written to it, never to the loaded material. If loading gives null, the next flash
  // tries again.
  if (!m_Material && LoadDamageMaterial) {
    if (const Ref<Material> shared = LoadDamageMaterial()) m_Material = New<Material>(shared);
  }
  const Ref<LogicObjectBase> lo = Lo();
  if (!m_Material || !lo) return;
  m_Material->set_color(color);
  m_Material->SetFloat("_Power", power);
  SetIntensity(intensity);

  const Ref<ModelMaterialComponent> materials = lo->ModelMaterialComp();
  // Remembered so that `RemoveMaterial` reaches the component that got the materials, without
  // going through the object.
  m_Mmc = materials;
  // By index, since a script's patch of `AddMaterial` may change the table.
  const auto table = materials->OrignalMatData();
  for (int i = 0; i < table->Count(); ++i) {
    const Ref<Renderer> renderer = table->items().nth(i)->first;
    const Lease<MaterialCtlData> record = materials->AddMaterial(renderer, m_Material->name(), m_Material, false);
    // A restart may be handed a record that is already listed; each is kept once, and so removed
    // once.
    if (std::ranges::count(mcds, record) == 0) mcds.push_back(record);
  }
  materials->RefreshMaterials();
}

void DamageFilterMaterialData::SetIntensity(float intensity) {
  if (m_Material) m_Material->SetFloat("_Intensity", intensity);
}

void DamageFilterMaterialData::ResetData() {
  RemoveMaterial();
  DamageFilterData::ResetData();
}

// No separate restore is needed: `Recovery` resets the record, and `ResetData` removes the
// material.
void DamageFilterMaterialData::RecoverySelf() { Recovery(this); }

void DamageFilterMaterialData::RemoveMaterial() {
  // Emptying `m_Mmc` first makes a second call harmless, as when a release is followed by
  // `ResetData`. If the component is gone, only the list is cleared.
  if (const Ref<ModelMaterialComponent> materials = std::exchange(m_Mmc, nullptr).Lock()) {
    for (size_t i = 0; i < mcds.size(); ++i) materials->RemoveMaterialCtrlData(mcds[i].Lock());
    materials->RefreshMaterials();
  }
  mcds.clear();
}
