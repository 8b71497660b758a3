/*
 * Keeps one pooled item per bundle key and moves it through two limited stages, creation and asset
 * loading. A request finds the item or registers it, which queues it for creation unless it is
 * synchronous; items report back through static delegates that the constructor points here. Update
 * gives up queued references, frees the places of ended work, then advances creations before
 * loads. Ended work stays in the running list, and counts against the limit, until the next
 * CheckRemove or an unload.
 */
#include "resource/load/async_load_dependent_manager.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/scene/time.h"

namespace ResourceLoad {

using Item = AsyncloadDependentItem;

bool AsyncLoadDependentManager::Stage::Enqueue(const Ref<Item>& item) {
  if (std::ranges::count(waiting, item) > 0 || std::ranges::count(running, item) > 0) return false;
  waiting.push_back(item);
  return true;
}

// The ended list is cleared too: items are pooled, and a stale entry would let the next
// CheckRemove drop the same item from running after it was reused.
void AsyncLoadDependentManager::Stage::Remove(const Ref<Item>& item) {
  std::erase(waiting, item);
  std::erase(running, item);
  std::erase(ended, item);
}

// Higher priorities go first and equal ones keep their order of arrival: 1, 5, 5 becomes 5, 5, 1.
// Without a marked change the sort is skipped.
void AsyncLoadDependentManager::Stage::Sort() {
  if (std::exchange(needSort, false)) std::ranges::stable_sort(waiting, std::greater(), &Item::m_Priority);
}

Ref<Item> AsyncLoadDependentManager::Stage::Admit() {
  // A limit of zero or less admits nothing. Lowering it from 16 to 4 while 10 items run stops none
  // of them; the next is admitted once 3 are left.
  if (waiting.empty() || std::ssize(running) >= limit) return nullptr;
  running.push_back(std::move(waiting.front()));
  waiting.pop_front();
  return running.back();
}

AsyncLoadDependentManager::AsyncLoadDependentManager() {
  Item::AsyncLoadOperateEnd = {this, &AsyncLoadDependentManager::LoadOperateEnd};
  Item::AsyncCreateOperateEnd = {this, &AsyncLoadDependentManager::CreateOperateEnd};
  Item::UnloadDependent = {this, &AsyncLoadDependentManager::UnloadDependent};
  Item::PriorityChanged = {this, &AsyncLoadDependentManager::PriorityChanged};
  Item::ReadyToLoadAsset = {this, &AsyncLoadDependentManager::ReadyToLoadAsset};
}

Ref<Item> AsyncLoadDependentManager::Find(const std::string& fileName) const {
  const auto found = m_registry.find(fileName);
  return found == m_registry.end() ? nullptr : found->second.item;
}

// Compares the item itself, not just its key, so one that was unloaded and replaced under the same
// file name does not count.
bool AsyncLoadDependentManager::IsRegistered(const Ref<Item>& item) const {
  return item && Find(item->m_StrFileName) == item;
}

Ref<Item> AsyncLoadDependentManager::GetAsyncLoadDependentItem(const std::string& fileName, bool needCreate,
                                                               bool needLoadAsset, bool isSync) {
  Ref<Item> item = Find(fileName);
  if (item || !needCreate) return item;

  item = m_pool.GetNode();
  item->m_StrFileName = fileName;
  item->m_NeedLoadAsset = needLoadAsset;
  item->m_IsSync = isSync;
  item->m_RequestTime = Engine::Time::realtimeSinceStartup();
  m_registry[fileName] = {item, m_registrations++};
  if (!isSync) AddToWaitCreate(item);
  return item;
}

Ref<Item> AsyncLoadDependentManager::LoadDependentBundle(const std::string& fileName,
                                                         const OnAsyncLoadDependentBundleSuccess& onBundle,
                                                         const OnAsyncLoadDependentError& onError,
                                                         const GetAsyncLoadPriority& getPriority, bool needLoadAsset,
                                                         const Ref<Memory::MemoryBuffer>& buffer) {
  if (fileName.empty()) {
    onError.TryInvoke(nullptr, "AsyncLoadDependentManager Error : in func LoadDependentBundle fileName is Null !");
    return nullptr;
  }
  const Ref<Item> item = GetAsyncLoadDependentItem(fileName, true, needLoadAsset, false);
  // A failed item stays registered, so later requests for its key end here, without counting a
  // running use, until it is unloaded.
  if (item->m_State == EAsyncloadState::Error) {
    onError.TryInvoke(item,
                      "AsyncLoadDependentManager Error: in func LoadDependentBundle [" + fileName + "] item is Error");
    return nullptr;
  }

  item->AddRunningCount();
  if (item->IsBundleCreated()) {
    onBundle.TryInvoke(item);
    return item;
  }
  if (!item->m_Buff) item->m_Buff = buffer;
  item->AddPriority(getPriority);
  item->OnCreateBundleSuccess(onBundle);
  item->OnError(onError);
  return item;
}

Ref<Item> AsyncLoadDependentManager::SyncLoadDependentBundle(const std::string& fileName, bool needLoadAsset,
                                                             const Ref<Memory::MemoryBuffer>&) {
  if (fileName.empty()) return nullptr;
  const Ref<Item> item = GetAsyncLoadDependentItem(fileName, true, needLoadAsset, true);
  if (item->m_State == EAsyncloadState::Error || !item->m_IsSync) return nullptr;

  item->m_NeedLoadAsset |= needLoadAsset;
  item->StartSyncLaod();
  if (item->IsBundleCreated()) return item;
  // Unregisters the failed item, so the next call starts with a new one.
  UnloadDependent(item);
  return nullptr;
}

Ref<Object> AsyncLoadDependentManager::GetDependItemAsset(const std::string& fileName, const std::string& subName,
                                                          const ResType& resType) {
  const Ref<Item> item = Find(fileName);
  if (!item) return nullptr;
  // Counted before the object is looked up, so the reference stands even when the result is null.
  item->AddQuoteount();
  return item->GetAssetResource(subName, resType);
}

void AsyncLoadDependentManager::AddDependentQuoteount(const std::string& fileName) {
  AddDependentQuoteount(Find(fileName));
}

void AsyncLoadDependentManager::AddDependentQuoteount(const Ref<Item>& item) {
  if (!item) return;
  item->AddQuoteount();
  for (size_t i = 0; i < item->DependentItems().size(); ++i) {
    if (const Ref<Item> dependency = item->DependentItems()[i]) dependency->AddQuoteount();
  }
}

// Two calls queue the item twice and give up two references. If it is unloaded before its turn,
// the entry is skipped.
void AsyncLoadDependentManager::UnLoadDependent(const std::string& fileName) {
  if (Ref<Item> item = Find(fileName)) m_ltUnloads.push_back(std::move(item));
}

void AsyncLoadDependentManager::UnLoadDependent(const Ref<Item>& item) {
  if (!IsRegistered(item)) return;
  // Copied before UnLoad, which may dispose of the item, because the list is still needed
  // afterwards.
  const std::vector<Ref<Item>> dependencies = item->DependentItems();
  if (!item->UnLoad(1)) return;

  const bool wasUnloaded = item->m_State == EAsyncloadState::Disposed;
  for (const Ref<Item>& dependency : dependencies) {
    if (!IsRegistered(dependency)) continue;
    // The parent count drops only when this release disposed of the item; the reference is given
    // up in both cases.
    if (wasUnloaded) --dependency->ParentDependentItemNum;
    dependency->UnLoad(1);
  }
}

// Takes the item off the stages and the registry before its requests are told, so a retry from an
// error callback registers a new item instead of finding this one.
void AsyncLoadDependentManager::UnloadDependent(const Ref<Item>& item) {
  if (!IsRegistered(item)) return;
  // The argument may refer to an entry in a list that is erased below, so this copy keeps the item
  // alive.
  const Ref<Item> held = item;
  m_creation.Remove(held);
  m_loading.Remove(held);
  m_registry.erase(held->m_StrFileName);
  held->OperateError("Error : AsyncloadDependentItem [" + held->m_StrFileName + "] was unloaded");
  m_pool.RecoverNode(held);
}

void AsyncLoadDependentManager::UnLoadAllAsset(bool force) {
  if (force) {
    std::vector<Registration> all;
    // Copied because unloading can erase from the registry. The newest go first: items registered
    // as 0, 1, 2 are unloaded as 2, 1, 0.
    for (const auto& [key, registration] : m_registry) all.push_back(registration);
    std::ranges::sort(all, std::greater(), &Registration::order);
    for (const Registration& registration : all) registration.item->UnLoading(true);
  }
  Engine::Resources::ReleaseUnused();
}

void AsyncLoadDependentManager::AddToWaitCreate(const Ref<Item>& item) {
  // The state changes only if the item was really queued, so one that is already running is not
  // set back to waiting.
  if (!item->IsBundleCreated() && m_creation.Enqueue(item)) item->ChangeState(EAsyncloadState::WaitCreate);
}

void AsyncLoadDependentManager::AddToWaitLoad(const Ref<Item>& item) {
  if (!item->IsAssetLoaded() && m_loading.Enqueue(item)) item->ChangeState(EAsyncloadState::WaitLoad);
}

void AsyncLoadDependentManager::PriorityChanged(const Ref<Item>& item) {
  m_creation.needSort |= item->m_State == EAsyncloadState::WaitCreate;
  m_loading.needSort |= item->m_State == EAsyncloadState::WaitLoad;
}

void AsyncLoadDependentManager::ReadyToLoadAsset(const Ref<Item>& item) { AddToWaitLoad(item); }

void AsyncLoadDependentManager::CreateOperateEnd(const Ref<Item>& item, EAsyncloadOperate) {
  m_creation.ended.push_back(item);
}

void AsyncLoadDependentManager::LoadOperateEnd(const Ref<Item>& item, EAsyncloadOperate) {
  m_loading.ended.push_back(item);
}

void AsyncLoadDependentManager::SetMaxAsyncCreateCount(int count) { m_creation.limit = count; }

void AsyncLoadDependentManager::SetMaxAsyncloadCount(int count) { m_loading.limit = count; }

void AsyncLoadDependentManager::Update() {
  // Comes before the admissions, so the places of bundles unloaded here can be taken in the same
  // update.
  CheckUnload();
  CheckRemove();
  SortWaitingList();
  WaitToCreating();
  for (const Ref<Item>& item : std::vector(m_creation.running)) item->Update();
  // Creations that have just finished may have queued items for loading, hence a second sort
  // before loads are admitted.
  SortWaitingList();
  WaitToLoading();
  for (const Ref<Item>& item : std::vector(m_loading.running)) item->Update();
}

void AsyncLoadDependentManager::StartWaiting() {
  SortWaitingList();
  WaitToCreating();
  std::vector<Ref<Item>> started;
  // Admission finishes before the first update runs. Creations are started above but get no update
  // here.
  while (const Ref<Item> item = m_loading.Admit()) {
    item->StartLoad();
    started.push_back(item);
  }
  for (const Ref<Item>& item : started) item->Update();
}

void AsyncLoadDependentManager::CheckUnload() {
  // What giving these up asks for waits for the next update. Both lists keep their room from one update to the next.
  m_unloading.swap(m_ltUnloads);
  for (const Ref<Item>& item : m_unloading) UnLoadDependent(item);
  m_unloading.clear();
}

void AsyncLoadDependentManager::CheckRemove() {
  for (Stage* stage : {&m_creation, &m_loading}) {
    for (const Ref<Item>& item : std::exchange(stage->ended, {})) std::erase(stage->running, item);
  }
}

void AsyncLoadDependentManager::SortWaitingList() {
  m_creation.Sort();
  m_loading.Sort();
}

void AsyncLoadDependentManager::WaitToCreating() {
  while (const Ref<Item> item = m_creation.Admit()) item->StartCreate();
}

void AsyncLoadDependentManager::WaitToLoading() {
  while (const Ref<Item> item = m_loading.Admit()) item->StartLoad();
}

// Queued releases are dropped because the forced unload ignores counts. The ended lists are
// emptied last, so nothing recorded during the unloading keeps an item alive.
void AsyncLoadDependentManager::EndRun() {
  m_ltUnloads.clear();
  UnLoadAllAsset(true);
  m_creation.ended.clear();
  m_loading.ended.clear();
}

// Gives up spare room and pooled items; registered and waiting bundles stay.
void AsyncLoadDependentManager::ClearMemory() {
  m_registry.rehash(0);
  m_creation.waiting.shrink_to_fit();
  m_loading.waiting.shrink_to_fit();
  m_pool.Clear();
}

}  // namespace ResourceLoad
