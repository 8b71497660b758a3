/*
 * Takes one bundle from a file name or a buffer to an opened bundle and, if wanted, its loaded
 * objects. StartCreate obtains the path or the bytes, Update polls the open operation, and after
 * StartLoad it polls the load of the objects. Results go to the registered callbacks first and
 * then to the delegates that tell the owner that a step ended. StartSyncLaod does the same work in
 * one blocking call, without callbacks. Three counts, for references, running uses and parents,
 * decide when the bundle may be unloaded.
 */
#include "resource/load/asyncload_dependent_item.h"

#include <algorithm>
#include <climits>

#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/time.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/resource_load_global.h"

namespace ResourceLoad {

using Engine::AssetBundle;
using Engine::EngineObject;
using Engine::Time;

namespace {

template <class Callback>
void AddOnce(std::vector<Callback>& callbacks, const Callback& callback) {
  // Empty callbacks are dropped and equal ones kept once, so a caller may register the same one
  // again without being called twice.
  if (callback && std::ranges::find(callbacks, callback) == callbacks.end()) callbacks.push_back(callback);
}

template <class Callback, class... A>
void CallAndForget(std::vector<Callback>& callbacks, const A&... arguments) {
  // The list is emptied first, so callbacks may register or withdraw others during the loop. A new
  // one waits for the next report, and one withdrawn meanwhile is still called, which its receiver
  // has to expect.
  for (const Callback& callback : std::exchange(callbacks, {})) {
    Engine::Guarded([&] { callback.TryInvoke(arguments...); });
  }
}

}  // namespace

void AsyncloadDependentItem::AllocBuffer(int length, Ref<ByteArray>& buffer) {
  const int64_t present = buffer ? buffer->Length() : 0;
  if (buffer && present >= length) return;
  // The missing part is rounded up to whole steps: with no buffer, a length of c_iBufferSize + 1
  // gives two steps. The larger array is new, and the old contents are not carried over.
  const int64_t steps = (std::max<int64_t>(length - present, 0) + c_iBufferSize - 1) / c_iBufferSize;
  buffer = New<ByteArray>(Detail::NarrowInteger<int>(present + steps * c_iBufferSize));
}

void AsyncloadDependentItem::Init() {
  IAsyncloadItem::Init();
  m_Priority = m_iQuoteount = m_iRunningCount = ParentDependentItemNum = 0;
}

void AsyncloadDependentItem::Release() {
  IAsyncloadItem::Release();
  m_AssetBundleCreateRequest = nullptr;
  m_AssetBundleLoadRequest = nullptr;
  // The members are emptied before the objects are destroyed, so code that runs during the
  // destruction does not find them here.
  if (const Ref<AssetBundle> bundle = std::move(m_ab)) bundle->Unload(true);
  if (const Ref<EngineObject> main = std::move(m_ResObj)) main->DestroyNow();
  if (const auto all = std::move(m_ResObjs)) {
    // Loops over a copy, in case destroying an object changes the list.
    for (const Ref<EngineObject>& object : std::vector(all->items())) {
      if (object) object->DestroyNow();
    }
  }

  m_IsSync = m_IsBundleCreated = m_IsAssetLoaded = _neverRelease = false;
  m_iQuoteount = m_iRunningCount = ParentDependentItemNum = 0;
  m_Buff = nullptr;
  m_ltCreateBundleSucc.clear();
  m_ltLoadAssetSucc.clear();
  m_ltErr.clear();
  m_ltPriority.clear();
  std::exchange(_DependentItems, {});
}

void AsyncloadDependentItem::OnCreateBundleSuccess(const OnAsyncLoadDependentBundleSuccess& callback) {
  AddOnce(m_ltCreateBundleSucc, callback);
}

void AsyncloadDependentItem::OnLoadAssetSuccess(const OnAsyncLoadDependentAssetSuccess& callback) {
  AddOnce(m_ltLoadAssetSucc, callback);
}

void AsyncloadDependentItem::RemoveOnLoadAssetSuccess(const OnAsyncLoadDependentAssetSuccess& callback) {
  std::erase(m_ltLoadAssetSucc, callback);
}

void AsyncloadDependentItem::OnError(const OnAsyncLoadDependentError& callback) { AddOnce(m_ltErr, callback); }

void AsyncloadDependentItem::Withdraw(const OnAsyncLoadDependentBundleSuccess& onBundle,
                                      const OnAsyncLoadDependentError& onError, const GetAsyncLoadPriority& getter) {
  std::erase(m_ltCreateBundleSucc, onBundle);
  std::erase(m_ltErr, onError);
  std::erase(m_ltPriority, getter);
}

void AsyncloadDependentItem::AddPriority(const GetAsyncLoadPriority& getter) {
  AddOnce(m_ltPriority, getter);
  RefreshPriority();
}

int AsyncloadDependentItem::GetMaxPriority() const {
  // Stays INT_MIN without getters, so even a request at -1 decides the priority when it is the
  // sole one.
  int highest = INT_MIN;
  for (size_t i = 0; i < m_ltPriority.size(); ++i) {
    if (m_ltPriority[i]) highest = std::max(highest, m_ltPriority[i]());
  }
  return highest;
}

void AsyncloadDependentItem::set_priority(int value) {
  // The value is a hint that one request changed. With requests at 3 and 7 the bundle has 7; when
  // the second drops to 5, the maximum is worked out again as 5. If the first rises to 7 instead,
  // nothing changes and the work is skipped.
  if (value != m_Priority) RefreshPriority();
}

void AsyncloadDependentItem::RefreshPriority() {
  // Stored before the notice goes out, so that a listener reads the new priority.
  m_Priority = GetMaxPriority();
  PriorityChanged.TryInvoke(this);
}

void AsyncloadDependentItem::StartSyncLaod() {
  // In any other state an asynchronous request has taken over.
  if (!m_IsSync || (m_State != EAsyncloadState::Wait && m_State != EAsyncloadState::Complete)) return;
  // A bundle opened by an earlier call is reused, so a later call that wants the objects just
  // loads them. If opening fails, the state stays as it was and another call tries again.
  if (!m_ab) m_ab = AssetBundle::LoadFromFile(ResourceLoadGlobal::TryGetABFullPath(m_StrFileName));
  if (!m_ab) return;

  m_IsBundleCreated = true;
  if (!m_IsAssetLoaded && m_NeedLoadAsset) {
    SetBundleResource(m_ab->LoadAllAssets());
  } else if (!m_IsAssetLoaded) {
    m_ResObj = m_ab;
  }
  ChangeState(EAsyncloadState::Complete);
}

void AsyncloadDependentItem::StartCreate() {
  Trace("StartCreate:");
  ChangeState(EAsyncloadState::Creating);
  m_OperateStartTime = Time::realtimeSinceStartup();

  // An empty buffer counts as none, and the bundle is then looked up by its file name.
  if (m_Buff && m_Buff->size() > 0) {
    m_DownloadEndTime = m_OperateEndTime = m_OperateStartTime;
    const std::span<const uint8_t> bytes = m_Buff->data();
    m_AssetBundleCreateRequest = AssetBundle::LoadFromMemoryAsync({bytes.begin(), bytes.end()});
    return;
  }
  // The answer owns the item, which keeps it from being reused for another bundle meanwhile.
  const auto answer = ReadPathCallback::Owning(this, &AsyncloadDependentItem::ReadFilePathComplete);
  // A lookup that fails outright is answered like one without a path, so the waiting requests get
  // their error.
  if (!Engine::Guarded([&] { ResourceLoadGlobal::ReadFilePath(m_StrFileName, answer, m_Priority); })) {
    ReadFilePathComplete(std::nullopt);
  }
}

void AsyncloadDependentItem::ReadFilePathComplete(const std::optional<std::string>& path) {
  // The state alone is not enough: a bundle whose objects are wanted stays in Creating after it is
  // opened, until StartLoad.
  if (m_State != EAsyncloadState::Creating || m_IsBundleCreated) return;
  m_DownloadEndTime = Time::realtimeSinceStartup();
  if (!path || path->empty()) {
    FailCreation("Error : AsyncloadDependentItem ReadFileComplete " + m_StrFileName + "path IsNullOrEmpty");
    return;
  }
  Trace("LoadFromFileAsync:");
  m_AssetBundleCreateRequest = AssetBundle::LoadFromFileAsync(*path);
}

// Announces that the objects are wanted; loading begins once StartLoad has been called and Update
// runs.
void AsyncloadDependentItem::ReadyLoadAsset() { ReadyToLoadAsset.TryInvoke(this); }

void AsyncloadDependentItem::StartLoad() { ChangeState(EAsyncloadState::Loading); }

void AsyncloadDependentItem::Stop() {}

void AsyncloadDependentItem::Update() {
  // Callbacks below may drop the last other reference to this item.
  const Ref<AsyncloadDependentItem> self(this);
  if (m_State == EAsyncloadState::Creating && m_AssetBundleCreateRequest && m_AssetBundleCreateRequest->isDone()) {
    CreateABComplete(std::exchange(m_AssetBundleCreateRequest, nullptr));
  }
  // Tested separately, so a load that the creation callbacks started gets its request in the same
  // update.
  if (m_State == EAsyncloadState::Loading) UpdateLoading();
}

void AsyncloadDependentItem::CreateABComplete(const Ref<Engine::BundleOpenOperation>& operation) {
  Trace("CreateABComplete:");
  // The buffer was needed until the open operation ended, and goes back whether or not that gave a
  // bundle.
  if (m_Buff) Memory::MemoryAllocator::Instance().RecoverBuffer(std::exchange(m_Buff, nullptr));

  m_ab = operation->bundle();
  if (!m_ab) {
    FailCreation("Error : AsyncloadDependentItem [" + m_StrFileName + "] the creation gave no bundle");
    return;
  }
  // Set before the callbacks, because AsyncLoadItem asks for it when it checks that all its
  // bundles exist.
  m_IsBundleCreated = true;
  CreateBundleSuccess();
  AsyncCreateOperateEnd.TryInvoke(this, EAsyncloadOperate::Success);
}

void AsyncloadDependentItem::CreateBundleSuccess() {
  m_OperateEndTime = Time::realtimeSinceStartup();
  // Without objects to load, the bundle itself is the result and the item is finished here.
  if (!m_NeedLoadAsset) {
    m_ResObj = m_ab;
    ChangeState(EAsyncloadState::Complete);
  }
  CallAndForget(m_ltCreateBundleSucc, Ref(this));
}

void AsyncloadDependentItem::FailCreation(const std::string& error) {
  const Ref<AsyncloadDependentItem> self(this);
  OperateError(error);
  AsyncCreateOperateEnd.TryInvoke(self, EAsyncloadOperate::Error);
}

void AsyncloadDependentItem::UpdateLoading() {
  if (m_AssetBundleLoadRequest) {
    if (!m_AssetBundleLoadRequest->isDone()) return;
    LoadAssetComplete(std::exchange(m_AssetBundleLoadRequest, nullptr)->allAssets());
  } else if (!m_ab) {
    LoadAssetComplete({});  // a script unloaded it behind our back
  } else {
    try {
      // Sends the request once; later updates poll it. If the call throws, no request is stored
      // and the next update tries again.
      m_AssetBundleLoadRequest = m_ab->LoadAllAssetsAsync();
      m_LoadAssetStartTime = Time::realtimeSinceStartup();
    } catch (const std::exception& error) {
      LogSystem::LogError("{} LoadAllAssetsAsync [{}]", error.what(), m_StrFileName);
    }
  }
}

void AsyncloadDependentItem::LoadAssetComplete(const std::vector<Ref<EngineObject>>& all) {
  if (all.empty()) {
    OperateError("Error : AsyncLoadItem [" + m_StrFileName +
                 "] the load gave neither a main object nor an object array");
  } else {
    SetBundleResource(all);
    LoadAssetSuccess();
  }
  AsyncLoadOperateEnd.TryInvoke(this, all.empty() ? EAsyncloadOperate::Error : EAsyncloadOperate::Success);
  // The load is over for everyone, so all running uses end together.
  m_iRunningCount = 0;
}

void AsyncloadDependentItem::SetBundleResource(const std::vector<Ref<EngineObject>>& all) {
  m_ResObjs = New<List<Ref<EngineObject>>>(all);
  // The first object is the main one, which GetAssetResource falls back to.
  m_ResObj = all.empty() ? nullptr : all.front();
  m_IsAssetLoaded = true;
}

void AsyncloadDependentItem::LoadAssetSuccess() {
  m_OperateEndTime = Time::realtimeSinceStartup();
  ChangeState(EAsyncloadState::Complete);
  CallAndForget(m_ltLoadAssetSucc, Ref(this));
}

void AsyncloadDependentItem::OperateError(const std::string& error) {
  m_ErrorInfo = error;
  m_OperateEndTime = Time::realtimeSinceStartup();
  ChangeState(EAsyncloadState::Error);
  CallAndForget(m_ltErr, Ref(this), error);
}

Ref<Object> AsyncloadDependentItem::GetAssetResource(const std::string& subName, const ResType& resType) const {
  if (!m_ResObjs) {
    // No object list means that the result is the bundle itself. A caller that asked for another
    // type gets null, which AsyncLoadItem reports as an error.
    const bool isUnwantedBundle = Cast<AssetBundle>(m_ResObj) && resType != &TypeOf<AssetBundle>();
    return isUnwantedBundle ? nullptr : m_ResObj.get();
  }
  if (!resType || resType == &TypeOf<ListBase>()) return m_ResObjs;
  for (const Ref<EngineObject>& object : *m_ResObjs) {
    // The type must match exactly; a derived type does not count. For objects "a" of type A and
    // "b" and "c" of type B, asking for B and "c" gives "c", B without a name gives "b", and B
    // with "x" falls through to "a".
    if (!object || resType != &object->GetType()) continue;
    if (subName.empty() || AssetBundle::NameOf(*object) == subName) return object;
  }
  return m_ResObj.get();
}

void AsyncloadDependentItem::AddRunningCount() { ++m_iRunningCount; }

// Stops at zero: 3 becomes 2, while 1 and 0 both become 0.
void AsyncloadDependentItem::RemoveRunningCount() { m_iRunningCount = std::max(m_iRunningCount, 1) - 1; }

void AsyncloadDependentItem::AddQuoteount() {
  if (m_iQuoteount < INT_MAX) ++m_iQuoteount;  // every lookup adds one, for the whole run
}

bool AsyncloadDependentItem::UnLoad(int num) {
  const bool wasHeld = m_iQuoteount > 0;
  // May go below zero, which CheckUnLoad treats like zero. The subtraction is done in 64 bits so
  // that it cannot overflow.
  m_iQuoteount = Detail::NarrowInteger<int>(int64_t{m_iQuoteount} - num);
  CheckAndUnLoad();
  return wasHeld;
}

bool AsyncloadDependentItem::CheckUnLoad() const {
  return m_iQuoteount <= 0 && m_iRunningCount <= 0 && ParentDependentItemNum <= 0;
}

bool AsyncloadDependentItem::CheckAndUnLoad() {
  if (!CheckUnLoad()) return false;
  // A pinned bundle stays loaded, yet the result is still true: it says that no count held the
  // bundle.
  UnLoading(false);
  return true;
}

void AsyncloadDependentItem::UnLoading(bool isRelease) {
  // Asks the listener to unload; a true `isRelease` overrides the pin.
  if (isRelease || !_neverRelease) UnloadDependent.TryInvoke(this);
}

void AsyncloadDependentItem::set_neverRelease(bool value) {
  if (std::exchange(_neverRelease, value) != value) UpdateReleaseState();
}

void AsyncloadDependentItem::set_DependentItems(std::vector<Ref<AsyncloadDependentItem>> items) {
  _DependentItems = std::move(items);
  // Dependencies become known after the bundles exist, so a pin set earlier is passed on here.
  UpdateReleaseState();
}

void AsyncloadDependentItem::UpdateReleaseState() {
  if (!_neverRelease) return;
  for (const Ref<AsyncloadDependentItem>& dependency : std::vector(_DependentItems)) {
    // The setter passes the pin on to further dependencies and stops at items that have it, so a
    // cycle ends. Clearing a pin is not passed on.
    if (dependency && dependency->m_State != EAsyncloadState::Disposed) dependency->set_neverRelease(true);
  }
}

void AsyncloadDependentItem::Trace(std::string_view step) const {
  if (AsyncLoadInterface::Instance().IsLog()) LogSystem::Log("===Resload==={}{}", step, m_StrFileName);
}

}  // namespace ResourceLoad
