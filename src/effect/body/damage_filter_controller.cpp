/*
 * Starts, restarts and ends the hit flashes of objects. `Init` must run first: it routes the end
 * of a record to `CompleteDamage` and hooks `Update` into the global update. A hit reuses the
 * object's running record or takes one from a pool, and a record whose time is over is retired,
 * then undone by a later sweep.
 */
#include "effect/body/damage_filter_controller.h"

#include "base/math/random.h"
#include "core/logic_base_global.h"
#include "engine/scene/time.h"

namespace {

bool CanFlash(const LogicObjectBase& role) {
  return role.MainBody() && role.RenderGameObject() && (role.ShowDamageFilter || !role.DamageFilterShaderName.empty());
}

bool Happens(float chance) { return chance >= 1.f || (chance >= 0.f && Engine::Random::value() < chance); }

}  // namespace

void DamageFilterController::Init() {
  DamageFilterData::m_OnComplete = {this, &DamageFilterController::CompleteDamage};
  LogicBaseGlobal::RegisterUpdate({this, &DamageFilterController::Update}, "DamageFilterController");
}

void DamageFilterController::Update() {
  // Records end inside the `ForEach` below, so they are only retired there and wait for the next
  // update's sweep.
  m_datas.Sweep([](const Ref<DamageFilterData>& data) { data->RecoverySelf(); });
  m_datas.ForEach([](const Ref<DamageFilterData>& data) { data->Update(); });
}

void DamageFilterController::OnDamageFilter(const Ref<LogicObjectBase>& role, float duration, const Color& color,
                                            float power, float Intensity, float fRate, bool bIsCross) {
  // The negated comparisons also refuse NaN, which `<= 0.f` would let through. The random draw
  // comes last, so that only a hit that could flash uses one.
  if (!role || !(Intensity > 0.f) || !(duration > 0.f) || !CanFlash(*role) || !Happens(fRate)) return;
  const Ref<DamageFilterData> running = FindData(role);
  const Ref<DamageFilterData> data = running ? running : AddData(role);
  if (!data) return;
  // A record that has just ended is still found until it is swept. Without this, the next sweep
  // would take away the flash restarted here.
  m_datas.CancelRetirement(data);
  data->SetData(Engine::Time::time(), duration, color, power, Intensity, bIsCross, !running);
}

void DamageFilterController::CompleteDamage(const Ref<DamageFilterData>& data) { m_datas.Retire(data); }

Ref<DamageFilterData> DamageFilterController::FindData(const Ref<LogicObjectBase>& role) const {
  const auto found = std::ranges::find(*m_datas.running, role, [](const auto& data) { return data->Lo(); });
  return found == m_datas.running->end() ? nullptr : *found;
}

// Any other `FilterType` gives null, and so no flash. A running record keeps the kind it was made
// with.
Ref<DamageFilterData> DamageFilterController::AddData(const Ref<LogicObjectBase>& role) {
  Ref<DamageFilterData> data;
  if (FilterType == TYPE_ADD_MATERIAL) {
    data = DamageFilterMaterialData::GetData(role);
  } else if (FilterType == TYPE_SET_TEXTURE) {
    data = DamageFilterTextureData::GetData(role);
  }
  if (data) m_datas.Add(data);
  return data;
}
