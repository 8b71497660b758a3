/*
 * Parts from `GetPart` join the run list, where `Update` starts their waiting loads and retires
 * those that have been destroyed. `Init` has to register `Update`, or no load would start.
 */
#include "logic/part/exchange_part_controller.h"

#include "core/logic_base_global.h"

namespace Part {

Ref<ExchangePartObject> ExchangePartObjectPool::GetPartNode(bool bCanPool) {
  const Ref<ExchangePartObject> part = m_PartPool.GetNode();
  part->MData().set_bCanPool(bCanPool);
  return part;
}

void ExchangePartObjectPool::RecoverNode(const Ref<ExchangePartObject>& node) { m_PartPool.RecoverNode(node); }
void ExchangePartObjectPool::ClearPool() { m_PartPool.Clear(); }

void ExchangePartController::Init() {
  LogicBaseGlobal::RegisterUpdate({this, &ExchangePartController::Update}, "ExchangePartController");
}

void ExchangePartController::Update() {
  m_RunList.RecycleRetired(*m_pool);
  int started = 0;
  // The count is taken once, so parts added by a load's callbacks wait for the next update.
  for (size_t i = 0, count = m_RunList.size(); i < count; ++i) {
    const Ref<ExchangePartObject> part = m_RunList.At(i);
    // With 8 loads waiting and a limit of 5, the first 5 start now; the other 3 keep `runLoad` and
    // start in the next update.
    if (part->runLoad() && part->IsRunning() && started < LOAD_MAX_NUM) {
      ++started;
      part->StartLoad();
    } else if (part->State() == ModelObjectState::Destory) {
      m_RunList.Retire(part);
    }
  }
}

Ref<ExchangePartObject> ExchangePartController::GetPart(const LoadPartCallBack& callBack, bool bCanPool) {
  const Ref<ExchangePartObject> part = m_pool->GetPartNode(bCanPool);
  part->loadPartCallBack = callBack;
  m_RunList.Add(part);
  return part;
}

void ExchangePartController::ReleasePart(const Ref<ExchangePartObject>& obj) {
  if (obj) obj->Release();
}

void ExchangePartController::ClearPool() { m_RunList.TrimExcess(); }

}  // namespace Part
