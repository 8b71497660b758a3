/*
 * Merges equal load requests into one load and hands its result to the callers that joined.
 * GetDispatch finds or lists a request by its key, callers are added, and Start creates the
 * AsyncLoadItem, which reports to LoadResSuccess or LoadResError. Both finish through the static
 * CompletedCallBack, where the dispatcher takes the request off its map and returns it to the
 * pool. Callbacks may re-enter this code, so the request and what they are given are held or
 * copied first.
 */
#include "resource/load/async_load_dispatch.h"

#include "base/scope_exit.h"
#include "core/frame/thread_pool_manager.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/async_load_manager.h"

namespace ResourceLoad {

namespace {

bool s_reportingError = false;

/// The length keeps the sub-name apart from the path.
std::string MergeKey(const std::string& root, const std::string& bundleName, const std::string& subName) {
  // Sub-name "ab" with path "cd" gives "2:abcd", while "a" with "bcd" gives "1:abcd".
  return fmt::format("{}:{}{}{}", subName.size(), subName, root, bundleName);
}

}  // namespace

void AsyncLoadDispatchCallBack::Recover() {}

void AsyncLoadDispatchSuccCallBack::Recover() {
  func = nullptr;
  attachObject = {};
}

void AsyncLoadDispatchErrorCallBack::Recover() {
  func = nullptr;
  attachObject = {};
}

template <class Record>
AsyncloadPool<Record>& AsyncLoadDispatchItem::Callers<Record>::Pool() {
  // One pool for each record type, not deleted at exit, so records can still be returned while
  // other statics are destroyed.
  static auto* const pool = new AsyncloadPool<Record>;
  return *pool;
}

template <class Record>
size_t AsyncLoadDispatchItem::Callers<Record>::IndexOf(const Callback& func, const Any& attachObject) const {
  size_t i = 0;
  while (i < m_records.size() && !(m_records[i]->func == func && m_records[i]->attachObject == attachObject)) ++i;
  return i;
}

template <class Record>
void AsyncLoadDispatchItem::Callers<Record>::Add(const Callback& func, const Any& attachObject) {
  // Records stay listed after they are served, so a callback that adds itself again with the same
  // attach object during its call is ignored.
  if (!func || IndexOf(func, attachObject) < m_records.size()) return;
  const Ref<Record> record = Pool().GetNode();
  record->func = func;
  record->attachObject = attachObject;
  m_records.push_back(record);
}

template <class Record>
bool AsyncLoadDispatchItem::Callers<Record>::Remove(const Callback& func, const Any& attachObject) {
  const size_t index = IndexOf(func, attachObject);
  if (index == m_records.size()) return false;
  Ref<Record> record = std::move(m_records[index]);
  m_records.erase(m_records.begin() + index);
  // Keeps the position of a running Serve. With callers A, B, C and B being called, m_served is 2;
  // removing A moves C to index 1, and without the decrement C would be skipped.
  if (index < m_served) --m_served;
  Pool().RecoverNode(std::move(record));
  return true;
}

template <class Record>
void AsyncLoadDispatchItem::Callers<Record>::Clear() {
  m_served = 0;
  // The list is detached first, so code that runs while a record is recovered sees an empty one. A
  // Serve in progress stops after its current call.
  for (const Ref<Record>& record : std::exchange(m_records, {})) Pool().RecoverNode(record);
}

template <class Record>
template <class Call>
void AsyncLoadDispatchItem::Callers<Record>::Serve(Call call) {
  // The size is read again on each pass, so a caller that joins during a call is served too. The
  // position advances first, and the callback gets copies, because the call may remove its own
  // record.
  while (m_served < m_records.size()) {
    const Record& record = *m_records[m_served++];
    if (record.func) Engine::Guarded([&] { call(Callback(record.func), Any(record.attachObject)); });
  }
}

AsyncloadPool<AsyncLoadDispatchSuccCallBack>& AsyncLoadDispatchItem::SuccCallBackPool() {
  return decltype(m_ltSuccess)::Pool();
}

AsyncloadPool<AsyncLoadDispatchErrorCallBack>& AsyncLoadDispatchItem::ErroCallBackPool() {
  return decltype(m_ltError)::Pool();
}

AsyncLoadDispatchItem::AsyncLoadDispatchItem() : m_ResType(&TypeOf<Engine::Node>()) {}

void AsyncLoadDispatchItem::Init() {}

void AsyncLoadDispatchItem::Release() {
  m_StrKey = m_AbmRootPath = m_BundleName = m_SubName = "";
  m_ResType = &TypeOf<Engine::Node>();
  m_iPriority = 0;
  m_Bytes = nullptr;
  // Callers are dropped before the load is stopped, so nothing that happens while it stops can
  // reach them.
  Stop(false);
  AsyncLoadManager::Instance().StopItem(std::exchange(m_item, nullptr));
}

AsyncLoadDispatchItem& AsyncLoadDispatchItem::OnSuccess(const ResourceLoad::OnSuccess& func, const Any& attachObject) {
  m_ltSuccess.Add(func, attachObject);
  return *this;
}

AsyncLoadDispatchItem& AsyncLoadDispatchItem::OnError(const ResourceLoad::OnError& func, const Any& attachObject) {
  m_ltError.Add(func, attachObject);
  return *this;
}

void AsyncLoadDispatchItem::Start() {
  if (m_item) return;
  // The load may end inside this method and take the request off the map, so this reference keeps
  // it alive until the return.
  const Ref<AsyncLoadDispatchItem> self(this);
  const Ref<AsyncLoadItem> item = AsyncLoadManager::Instance().LoadResource(
      m_AbmRootPath, m_BundleName, m_SubName, m_ResType, 0, {this, &AsyncLoadDispatchItem::LoadResSuccess},
      {this, &AsyncLoadDispatchItem::LoadResError});
  if (!item) return;
  // Set before the load starts, so a nested Start returns at once and a priority change reaches
  // the load.
  m_item = item;
  item->m_Bytes = m_Bytes;
  item->set_priority(m_iPriority);
  item->Start();
}

void AsyncLoadDispatchItem::Stop(bool) {
  m_ltSuccess.Clear();
  m_ltError.Clear();
}

void AsyncLoadDispatchItem::Stop(const ResourceLoad::OnSuccess& func, const Any& attachObject,
                                 const ResourceLoad::OnError& errorFunc, const Any& erroAttachObject) {
  m_ltError.Remove(errorFunc, erroAttachObject);
  // If the success callback was not listed, the other callers and their error callbacks stay.
  if (m_ltSuccess.Remove(func, attachObject) && m_ltSuccess.empty()) Stop(false);
}

void AsyncLoadDispatchItem::set_priority(int value) {
  m_iPriority = value;
  if (m_item) m_item->set_priority(value);
}

// The callbacks work on copies, as one of them may end the request. Each true result adds a
// reference to the bundle and its dependencies: three callers with two true results add two. The
// request stays listed until they are served.
void AsyncLoadDispatchItem::LoadResSuccess(const Ref<AsyncLoadItem>& item) {
  const Ref<AsyncLoadDispatchItem> self(this);
  const Ref<Object> object = item->ResObj();
  const Ref<AsyncloadDependentItem> bundle = item->MainItem();
  const std::string name = item->m_BundleName;
  m_ltSuccess.Serve([&](const ResourceLoad::OnSuccess& func, const Any& attachObject) {
    if (func(object, name, attachObject)) AsyncLoadDependentManager::Instance().AddDependentQuoteount(bundle);
  });
  OperateComplete();
}

void AsyncLoadDispatchItem::LoadResError(const Ref<AsyncLoadItem>& item, const std::string& erroInfo) {
  const Ref<AsyncLoadDispatchItem> self(this);
  const std::string name = item ? item->m_BundleName : "";
  // The request ends before its callers hear of it, so that a retry from a callback is a new request.
  std::vector<std::pair<ResourceLoad::OnError, Any>> callers;
  // Serve is used here to copy the callers out. The report holds its own copies, so it can run
  // after the request has been recovered.
  m_ltError.Serve([&](const ResourceLoad::OnError& func, const Any& attach) { callers.emplace_back(func, attach); });
  const auto report = [name, callers, reason = erroInfo] {
    ScopedValue reporting(s_reportingError, true);
    for (const auto& [func, attach] : callers) Engine::Guarded([&] { func.TryInvoke(name, attach, reason); });
  };
  OperateComplete();
  // Such a retry can fail at once. Its report waits a frame, or retrying for ever would never return.
  s_reportingError ? ThreadPoolManager::Instance().QueueOnMainThread(report) : report();
}

void AsyncLoadDispatchItem::OperateComplete() { CompletedCallBack.TryInvoke(this); }

AsyncLoadDispatch::AsyncLoadDispatch() {
  AsyncLoadDispatchItem::CompletedCallBack = {this, &AsyncLoadDispatch::OperateComplete};
}

Ref<AsyncLoadDispatchItem> AsyncLoadDispatch::GetDispatch(const std::string& abmRootPath,
                                                          const std::string& strBundleName, const std::string& subName,
                                                          const ResType& resType, int priority) {
  Ref<AsyncLoadDispatchItem> item = GetDispatchItem(abmRootPath, strBundleName, subName);
  if (item) return item;
  item = m_pool.GetNode();
  item->m_StrKey = MergeKey(abmRootPath, strBundleName, subName);
  item->m_AbmRootPath = abmRootPath;
  item->m_BundleName = strBundleName;
  item->m_SubName = subName;
  item->m_ResType = resType;
  item->set_priority(priority);
  return m_items[item->m_StrKey] = item;
}

Ref<AsyncLoadDispatchItem> AsyncLoadDispatch::GetDispatchItem(const std::string& abmRootPath,
                                                              const std::string& strBundleName,
                                                              const std::string& subName) const {
  const auto found = m_items.find(MergeKey(abmRootPath, strBundleName, subName));
  return found == m_items.end() ? nullptr : found->second;
}

void AsyncLoadDispatch::OperateComplete(const Ref<AsyncLoadDispatchItem>& item) {
  // A request that is no longer listed is ignored, so it does not go back to the pool twice.
  if (auto listed = m_items.extract(item->m_StrKey)) m_pool.RecoverNode(std::move(listed.mapped()));
}

void AsyncLoadDispatch::EndRun() {
  // The map is emptied first, so a completion that arrives while items are recovered finds nothing
  // to return.
  for (auto& [key, item] : std::exchange(m_items, {})) m_pool.RecoverNode(item);
}

void AsyncLoadDispatch::ClearMemory() {
  m_pool.Clear();
  m_items.rehash(0);
}

}  // namespace ResourceLoad
