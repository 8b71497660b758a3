/*
 * Feeds a list of entries to the async loader and folds their separate results into one progress,
 * success or error report. Each entry travels as the attach object of its own request, so the
 * loader's callbacks can find it, settle it and count it. A callback may clear and refill the
 * batch at any moment, so the run number is noted beforehand and compared afterwards. Entries
 * caught loading by a `Clear` are parked, and return to the pool only when their load ends.
 */
#include "resource/load/res_load_batch.h"

#include "engine/platform/log.h"
#include "resource/load/async_load_interface.h"

using Engine::Guarded;

// Dropping the buffer, callbacks and attach object keeps an idle pooled entry from holding on to
// the caller's objects.
void ResloadBatchData::Clear() {
  state = ResloadBatchDataState::none;
  abmRootPath = bundleName = subName = "";
  resType = nullptr;
  priority = -1;
  isLoadFromNytes = isLoading = isLoaded = isAbandoned = false;
  buff = nullptr;
  onSucc = nullptr;
  onErr = nullptr;
  callbackP = {};
}

Ref<ResloadBatchData> ResLoadBatch::AddEntry(const std::string& bundleName, int priority,
                                             const ResloadBatchDataSuccess& onSucc, const ResloadBatchDataError& onErr,
                                             const Any& p) {
  if (bundleName.empty()) return nullptr;
  const Ref<ResloadBatchData> entry = m_pool.GetNode();
  m_ltResloadList->Add(entry);
  entry->state = ResloadBatchDataState::running;
  entry->bundleName = bundleName;
  entry->priority = priority;
  entry->onSucc = onSucc;
  entry->onErr = onErr;
  entry->callbackP = p;
  return entry;
}

ResLoadBatch& ResLoadBatch::AddResloadName(const std::string& abmRootPath, const std::string& bundleName,
                                           const std::string& subName, const ResourceLoad::ResType& resType,
                                           int priority, const ResloadBatchDataSuccess& onSucc,
                                           const ResloadBatchDataError& onErr, const Any& p) {
  if (const auto entry = AddEntry(bundleName, priority, onSucc, onErr, p)) {
    entry->abmRootPath = abmRootPath;
    entry->subName = subName;
    entry->resType = resType;
  }
  return *this;
}

ResLoadBatch& ResLoadBatch::AddResloadName(const std::string& bundleName, const Ref<Memory::MemoryBuffer>& buff,
                                           int priority, const ResloadBatchDataSuccess& onSucc,
                                           const ResloadBatchDataError& onErr, const Any& p) {
  if (const auto entry = AddEntry(bundleName, priority, onSucc, onErr, p)) {
    entry->isLoadFromNytes = true;
    entry->buff = buff;
  }
  return *this;
}

ResLoadBatch& ResLoadBatch::OnSuccess(const ResloadBatchSuccess& func) {
  m_BatchSucFunc = func;
  return *this;
}

ResLoadBatch& ResLoadBatch::OnError(const ResloadBatchError& func) {
  m_BatchErrFunc = func;
  return *this;
}

ResLoadBatch& ResLoadBatch::OnPrograss(const ResloadBatchProgress& func) {
  m_BatchProFunc = func;
  return *this;
}

ResLoadBatch& ResLoadBatch::OnSetSceneName(const std::string& sceneName) {
  m_sceneName = sceneName;
  return *this;
}

ResLoadBatch& ResLoadBatch::Clear() {
  // A `Start` loop or a result handler further up the stack sees the new number and leaves the
  // next batch alone.
  ++m_run;
  m_iIndex = 0;
  m_sceneFailed = false;
  m_strErrorInfo.clear();
  OnSuccess(nullptr).OnError(nullptr).OnPrograss(nullptr);
  for (const Ref<ResloadBatchData>& entry : std::exchange(m_ltResloadList->items(), {})) {
    if (entry->isLoading) {
      // The loader will still report on this entry, and `ResLoadSuccess` then needs its root path
      // and `isAbandoned`, which recycling would wipe.
      entry->state = ResloadBatchDataState::waitToClear;
      m_waitToClear->Add(entry);
    } else {
      Recycle(entry);
    }
  }
  return *this;
}

void ResLoadBatch::Abandon() {
  // The marks must come before `Clear`, which empties the list. They last only on entries still
  // loading, since the others are recycled there.
  for (const Ref<ResloadBatchData>& entry : *m_ltResloadList) entry->isAbandoned = true;
  Clear();
}

void ResLoadBatch::Start() {
  m_iIndex = 0;
  m_sceneFailed = false;
  const uint64_t run = m_run;
  // The count is read afresh on each pass, so entries that a callback adds are issued too, while a
  // `Clear` inside a callback ends the loop.
  for (int i = 0; run == m_run && i < m_ltResloadList->Count(); ++i) Issue(Ref(m_ltResloadList->At(i)));
}

void ResLoadBatch::Issue(const Ref<ResloadBatchData>& entry) {
  auto& loader = ResourceLoad::AsyncLoadInterface::Instance();
  const ResourceLoad::OnSuccess onSuccess(this, &ResLoadBatch::ResLoadSuccess);
  const ResourceLoad::OnError onError(this, &ResLoadBatch::ResLoadError);
  // Copies, since a callback inside the request can recycle the entry.
  const std::string root = entry->abmRootPath, name = entry->bundleName;
  // Set before the request, because the answer can come inside the call. Set afterwards, it would
  // mark a finished entry as loading, and the next `Clear` would park it for good.
  entry->isLoading = true;
  if (entry->isLoadFromNytes) {
    loader.LoadResourceFromBytes(name, entry->buff, entry->priority, onSuccess, entry, onError, entry);
  } else {
    loader.LoadResource(root, name, entry->subName, entry->resType, entry->priority, onSuccess, entry, onError, entry);
  }
}

bool ResLoadBatch::Settle(const Ref<ResloadBatchData>& entry) {
  entry->isLoading = false;
  if (entry->state == ResloadBatchDataState::waitToClear) {
    m_waitToClear->Remove(entry);
    Recycle(entry);
  }
  // An entry recycled just above has the state `none` by now, so it is turned down here as well.
  return entry->state == ResloadBatchDataState::running && !m_sceneFailed;
}

bool ResLoadBatch::ResLoadSuccess(const Ref<Object>& resObj, const std::string& strFileName, const Any& attachObject) {
  const auto entry = attachObject.As<Ref<ResloadBatchData>>();
  // This has to precede `Settle`, which recycles an abandoned entry and with it the root path.
  // After a plain `Clear` the late object stays referenced.
  if (entry->isAbandoned) ResourceLoad::AsyncLoadInterface::Instance().UnLoadResource(entry->abmRootPath, strFileName);
  if (!Settle(entry)) return true;
  const uint64_t run = m_run;
  entry->isLoaded = true;
  // The attach object is passed as a copy, because a callback that clears the batch empties
  // `callbackP`.
  Guarded([&] { entry->onSucc.TryInvoke(resObj, strFileName, Any(entry->callbackP)); });
  CountEntry(run);
  return true;
}

void ResLoadBatch::ResLoadError(const std::string& strFileName, const Any& attachObject,
                                const std::string& strErrorInfo) {
  const auto entry = attachObject.As<Ref<ResloadBatchData>>();
  if (!Settle(entry)) return;
  const uint64_t run = m_run;
  m_strErrorInfo = strErrorInfo;
  Guarded([&] { entry->onErr.TryInvoke(strFileName, Any(entry->callbackP), strErrorInfo); });

  if (run == m_run && strFileName == m_sceneName && m_BatchErrFunc && !strErrorInfo.empty()) {
    // Raised before the callback: if that clears the batch and starts another, raising it
    // afterwards would silence the new one. Without an error callback a failed scene counts like
    // any other entry.
    m_sceneFailed = true;
    m_BatchErrFunc("加载主场景失败");
  } else {
    CountEntry(run);
  }
}

void ResLoadBatch::CountEntry(uint64_t run) {
  if (run != m_run) return;
  // With three entries, progress runs 1, 2, 3 of 3, failures included, and the third completes the
  // batch. The local copy keeps completion single: if a progress callback brings in a further
  // result, the outer call still compares its own lower number.
  const int count = ++m_iIndex;
  Guarded([&] { OnProgress(); });
  if (run == m_run && count == m_ltResloadList->Count()) OnCompleted();
}

void ResLoadBatch::OnProgress() { m_BatchProFunc.TryInvoke(m_iIndex, m_ltResloadList->Count()); }

void ResLoadBatch::OnCompleted() {
  if (m_BatchErrFunc && !m_strErrorInfo.empty()) {
    m_BatchErrFunc(std::string(m_strErrorInfo));
  } else {
    m_BatchSucFunc.TryInvoke();
  }
}

void ResLoadBatch::Recycle(const Ref<ResloadBatchData>& entry) {
  entry->Clear();
  m_pool.RecoverNode(entry);
}

void ResLoadBatch::ClearPool() { m_pool.Clear(); }

void ResLoadBatch::Destory() {
  if (m_ltResloadList) Clear();
  m_ltResloadList = nullptr;
  m_waitToClear->Clear();
  m_pool.Clear();
}

void ResLoadBatch::Release() { Destory(); }
