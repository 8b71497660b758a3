/*
 * Keeps running requests in m_ltItems and finished or stopped ones in m_ltRemoves until an update
 * returns them to the pool. Init must run before requests start, since it connects their
 * completion to RemoveItem. Each frame, Update advances the bundles and then recovers what has
 * ended, and LateUpdate starts waiting bundles.
 */
#include "resource/load/async_load_manager.h"

#include <algorithm>

#include "core/core_global.h"
#include "engine/scene/time.h"
#include "resource/load/async_load_dependent_manager.h"

namespace ResourceLoad {

void AsyncLoadManager::Init() {
  AsyncLoadItem::AsyncLoadOperateComplete = {this, &AsyncLoadManager::AsyncLoadOperateComplete};
  CoreGlobal::RegisterUpdate({this, &AsyncLoadManager::Update}, "AsyncLoadManager");
  CoreGlobal::RegisterLateUpdate({this, &AsyncLoadManager::LateUpdate}, "AsyncLoadManager");
}

Ref<AsyncLoadItem> AsyncLoadManager::LoadResource(const std::string& abmRootPath, const std::string& bundleName,
                                                  const std::string& subName, const ResType& resType, int,
                                                  const OnAsyncLoadSuccess& onSuccess,
                                                  const OnAsyncLoadError& onError) {
  if (!bundleName.empty()) return AddAsyncLoadItem(abmRootPath, bundleName, subName, resType, onSuccess, onError);
  // The error callback runs before this returns and gets a null item, so it must not read the item
  // unchecked.
  onError.TryInvoke(nullptr, "AsyncLoadManager Error : in func LoadResource fileName is Null !");
  return nullptr;
}

Ref<AsyncLoadItem> AsyncLoadManager::AddAsyncLoadItem(const std::string& abmRootPath, const std::string& bundleName,
                                                      const std::string& subName, const ResType& resType,
                                                      const OnAsyncLoadSuccess& succFunc,
                                                      const OnAsyncLoadError& errFunc) {
  // The caller still has to set the priority and call Start; until then the item just sits in the
  // list.
  const Ref<AsyncLoadItem> item = m_pool.GetNode();
  item->m_ABMRootPath = abmRootPath;
  item->m_BundleName = bundleName;
  item->m_SubName = subName;
  item->m_ResType = resType;
  item->m_StrFileName = AsyncLoadItem::ToStrFileName(abmRootPath, bundleName);
  item->m_RequestTime = Engine::Time::realtimeSinceStartup();
  item->m_SuccessFunc = succFunc;
  item->m_ErrorFunc = errFunc;
  m_ltItems.push_back(item);
  return item;
}

void AsyncLoadManager::StopItem(const Ref<AsyncLoadItem>& item) {
  if (!item) return;
  item->Stop();
  RemoveItem(item);
}

void AsyncLoadManager::RemoveItem(const Ref<AsyncLoadItem>& item) {
  // One request can complete and be stopped in the same frame. Listed twice, it would go back to
  // the pool twice.
  if (std::ranges::count(m_ltRemoves, item) == 0) m_ltRemoves.push_back(item);
}

void AsyncLoadManager::AsyncLoadOperateComplete(const Ref<AsyncLoadItem>& item) { RemoveItem(item); }

void AsyncLoadManager::TopAsyncload(const Ref<AsyncLoadItem>& item) {
  const auto found = std::ranges::find(m_ltItems, item);
  // The others keep their order: with a, b, c, moving c to the top gives c, a, b.
  if (found != m_ltItems.end()) std::rotate(m_ltItems.begin(), found, found + 1);
}

void AsyncLoadManager::PriorityChanged(const Ref<AsyncLoadItem>&) {}

void AsyncLoadManager::Update() {
  // Bundles go first, so requests that complete during this call are recovered in the same update.
  AsyncLoadDependentManager::Instance().Update();
  // The list is emptied before the loop, so a removal that arrives meanwhile waits for the next
  // update instead of changing the vector being walked.
  for (const Ref<AsyncLoadItem>& item : std::exchange(m_ltRemoves, {})) {
    std::erase(m_ltItems, item);
    m_pool.RecoverNode(item);
  }
}

void AsyncLoadManager::EndRun() {
  for (const Ref<AsyncLoadItem>& item : std::exchange(m_ltItems, {})) {
    item->Stop();
    // An item on both lists is stopped here but recovered by the loop below, so it enters the pool
    // once.
    if (std::ranges::count(m_ltRemoves, item) == 0) m_pool.RecoverNode(item);
  }
  for (const Ref<AsyncLoadItem>& item : std::exchange(m_ltRemoves, {})) m_pool.RecoverNode(item);
}

void AsyncLoadManager::LateUpdate() { AsyncLoadDependentManager::Instance().StartWaiting(); }

void AsyncLoadManager::ClearMemory() {
  m_ltItems.shrink_to_fit();
  m_pool.Clear();
}

}  // namespace ResourceLoad
