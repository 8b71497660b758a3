/*
 * Backs the instance pool with its limits, two sets of file names and two recyclers of records. A
 * record is taken with a `Get` method, filled in elsewhere, and handed back through the matching
 * `Recorve` method, which blanks it before it can serve again. The queues themselves are worked on
 * by `AsynLoadMonoPool`, a friend.
 */
#include "logic/spawn/asyn_load_mono_pool_data.h"

#include <algorithm>

namespace MonoDispatch {

void SpawnRequestData::Reset() {
  fileName.clear();
  type = nullptr;
  callback = nullptr;
  param = nullptr;
  obj = nullptr;
  createImmd = false;
}

void SpawnDestoryData::Reset() {
  fileName.clear();
  type = nullptr;
  obj = nullptr;
}

AsynLoadMonoPoolData::AsynLoadMonoPoolData() {
  // A crowd's casts keep the spares and the pooled instances full and give back a few more now and then: a record for
  // them was made in the odd frame that gave back more than any before.
  Instances made;
  // With the starting limits that is 2 * (100 + 20) = 240 records.
  for (uint32_t i = 0; i < 2 * (kMostSpares + m_iTotalAmount); ++i) made.push_back(New<SpawnDestoryData>());
  for (const Ref<SpawnDestoryData>& record : made) m_DestoryPool.RecoverNode(record);
}

void AsynLoadMonoPoolData::set_iMaxAmount(uint32_t amount) {
  constexpr uint32_t kHeadroom = 10;
  // Capping first keeps the sum below from wrapping round to a tiny hard limit: 30 gives 30 and
  // 40, while UINT32_MAX gives UINT32_MAX - 10 and UINT32_MAX.
  m_iMaxAmount = std::min(amount, UINT32_MAX - kHeadroom);
  m_iTotalAmount = m_iMaxAmount + kHeadroom;
  m_iMaxSpares = amount == 0 ? 0 : kMostSpares;
}

void AsynLoadMonoPoolData::AddUnloadResource(const std::string& fileName) { m_ltUnloadFiles.insert(fileName); }
void AsynLoadMonoPoolData::RemoveUnloadResource(const std::string& fileName) { m_ltUnloadFiles.erase(fileName); }
void AsynLoadMonoPoolData::ClearUnloadResource() { m_ltUnloadFiles.clear(); }
bool AsynLoadMonoPoolData::CheckUnloadResource(const std::string& fileName) const {
  return !m_ltUnloadFiles.contains(fileName);
}

void AsynLoadMonoPoolData::AddNotWaitRequest(const std::string& fileName) { m_ltNotWaitRequest.insert(fileName); }
void AsynLoadMonoPoolData::RemoveNotWaitRequest(const std::string& fileName) { m_ltNotWaitRequest.erase(fileName); }
bool AsynLoadMonoPoolData::CheckNotWaitRequest(const std::string& fileName) const {
  return !m_ltNotWaitRequest.contains(fileName);
}

Ref<SpawnRequestData> AsynLoadMonoPoolData::GetRequestData() { return m_RequestPool.GetNode(); }

void AsynLoadMonoPoolData::RecorveRequestData(SpawnRequestData& record) {
  // Blanked before it goes back, so that an idle record keeps no asset, callback or parameter
  // alive.
  record.Reset();
  m_RequestPool.RecoverNode(&record);
}

Ref<SpawnDestoryData> AsynLoadMonoPoolData::GetDestoryData() { return m_DestoryPool.GetNode(); }

void AsynLoadMonoPoolData::RecorveDestoryData(SpawnDestoryData& record) {
  record.Reset();
  m_DestoryPool.RecoverNode(&record);
}

}  // namespace MonoDispatch
