/*
 * Carries one request from its names to an object or an error. Start looks up the dependencies,
 * then registers the main bundle and the dependencies with AsyncLoadDependentManager, handing over
 * callbacks bound to this item. Bundle reports return through onDependLoadBundleSucc, which waits
 * for the whole set and then delivers the bundle itself or has its objects loaded. Success and
 * failure both end in AsyncLoadComplete. Reports may arrive while a bundle is still being
 * registered, so the handlers test IsOver first.
 */
#include "resource/load/async_load_item.h"

#include <algorithm>

#include "engine/assets/asset_bundle.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/async_load_manifest_manager.h"

namespace ResourceLoad {

using Bundle = AsyncloadDependentItem;

std::string AsyncLoadItem::ToStrFileName(std::string_view abRoot, std::string_view fileName) {
  std::string key;
  ToStrFileName(key, abRoot, fileName);
  return key;
}

void AsyncLoadItem::ToStrFileName(std::string& key, std::string_view abRoot, std::string_view fileName) {
  // The dot stays and the search runs from the end: "a.b.c" becomes "a.b.", and a name without a
  // dot is kept whole.
  if (const size_t dot = fileName.rfind('.'); dot != fileName.npos) fileName = fileName.substr(0, dot + 1);
  key.reserve(abRoot.size() + fileName.size());
  key.assign(abRoot).append(fileName);
}

AsyncLoadItem::AsyncLoadItem() : m_ResType(&TypeOf<Engine::Node>()) {}

void AsyncLoadItem::Init() { IAsyncloadItem::Init(); }

void AsyncLoadItem::Release() {
  IAsyncloadItem::Release();
  // Bundles can outlive this request and hold delegates to it, so these are taken back while
  // m_MainItem and m_DependentItems still list them. One left behind could reach the item in its
  // next use from the pool.
  for (const Ref<Bundle>& bundle : Bundles()) {
    bundle->RemoveOnLoadAssetSuccess({this, &AsyncLoadItem::OnLoadAssetSuccess});
    bundle->Withdraw({this, &AsyncLoadItem::onDependLoadBundleSucc}, {this, &AsyncLoadItem::onDependErr},
                     {this, &AsyncLoadItem::GetPriority});
  }
  m_ABMRootPath = m_BundleName = m_SubName = "";
  m_ResType = &TypeOf<Engine::Node>();
  m_SuccessFunc = nullptr;
  m_ErrorFunc = nullptr;
  m_Priority = -1;
  m_MainItem = nullptr;
  m_Bytes = nullptr;
  m_ResObj = nullptr;
  m_DependentItems.clear();
  m_DependentItemNameList.clear();
}

void AsyncLoadItem::Start() {
  const Ref<AsyncLoadItem> self(this);
  ChangeState(EAsyncloadState::Running);
  m_OperateStartTime = Engine::Time::realtimeSinceStartup();
  // The dependency slots must exist, still null, before the main bundle is asked for. That bundle
  // may report at once, and with an empty list AllBundlesExist would let the request finish
  // without its dependencies.
  CalcAllDepends();
  LoadMainBundle();
  LoadAllDepends();
}

void AsyncLoadItem::CalcAllDepends() {
  auto names = AsyncLoadManifestManager::Instance().GetAllDepends(m_ABMRootPath, m_BundleName);
  // A root without a manifest gives an empty list, and the request then waits for its main bundle
  // alone.
  m_DependentItemNameList = std::move(names).value_or(std::vector<std::string>());
  m_DependentItems.assign(m_DependentItemNameList.size(), nullptr);
}

void AsyncLoadItem::LoadMainBundle() { m_MainItem = UseBundle(m_StrFileName, !WantsBundle(), m_Bytes); }

void AsyncLoadItem::LoadAllDepends() {
  // A request that is over was stopped already, and would never give further running counts back.
  for (size_t i = 0; i < m_DependentItems.size() && !IsOver(); ++i) {
    // The key replaces the name before UseBundle runs, so that a report from inside that call
    // finds its slot. The local copy stays valid if a callback clears the list.
    const std::string key = m_DependentItemNameList[i] = ToStrFileName(m_ABMRootPath, m_DependentItemNameList[i]);
    const Ref<Bundle> dependency = UseBundle(key, false, nullptr);
    // CheckUnLoad refuses to unload the dependency while this count is above zero.
    if (dependency) ++dependency->ParentDependentItemNum;
    if (i < m_DependentItems.size()) m_DependentItems[i] = dependency;
  }
}

Ref<Bundle> AsyncLoadItem::UseBundle(const std::string& key, bool needLoadAsset,
                                     const Ref<Memory::MemoryBuffer>& bytes) {
  const OnAsyncLoadDependentError onError(this, &AsyncLoadItem::onDependErr);
  const Ref<Bundle> bundle = AsyncLoadDependentManager::Instance().LoadDependentBundle(
      key, {this, &AsyncLoadItem::onDependLoadBundleSucc}, onError, {this, &AsyncLoadItem::GetPriority}, needLoadAsset,
      bytes);
  // One that exists can still fail to load its objects, or be unloaded.
  if (bundle && !IsOver()) bundle->OnError(onError);
  return bundle;
}

void AsyncLoadItem::Stop() {
  // Running counts are given back once, even if the request is stopped again.
  if (m_State == EAsyncloadState::Stopped) return;
  for (const Ref<Bundle>& bundle : Bundles()) bundle->RemoveRunningCount();
  ChangeState(EAsyncloadState::Stopped);
}

void AsyncLoadItem::set_priority(int value) {
  // The new value is stored before the bundles hear of it, because they ask GetPriority again
  // instead of taking `value`.
  if (std::exchange(m_Priority, value) == value) return;
  for (const Ref<Bundle>& bundle : Bundles()) bundle->set_priority(value);
}

int AsyncLoadItem::GetPriority() const { return m_Priority; }

void AsyncLoadItem::onDependLoadBundleSucc(const Ref<Bundle>& item) {
  if (IsOver()) return;
  if (item->m_StrFileName == m_StrFileName) {
    // LoadMainBundle assigns this too, but only after its call returns, which is too late for a
    // report from inside it.
    m_MainItem = item;
    // Without a root, a request for the bundle itself is answered as soon as that bundle exists,
    // whatever its dependencies do.
    if (m_ABMRootPath.empty() && WantsBundle()) return Succeed(item->Ab());
  }
  for (size_t i = 0; i < m_DependentItems.size(); ++i) {
    if (m_DependentItemNameList[i] == item->m_StrFileName) m_DependentItems[i] = item;
  }
  if (!AllBundlesExist()) return;

  const Ref<Bundle> main = m_MainItem;
  main->set_DependentItems(m_DependentItems);
  if (WantsBundle()) {
    Succeed(main->Ab());
  } else if (main->IsAssetLoaded()) {
    OnLoadAssetSuccess(main);
  } else {
    // Registered before the load is asked for, so that an answer given at once is not missed.
    main->OnLoadAssetSuccess({this, &AsyncLoadItem::OnLoadAssetSuccess});
    main->ReadyLoadAsset();
  }
}

void AsyncLoadItem::OnLoadAssetSuccess(const Ref<Bundle>& item) {
  if (IsOver() || !m_MainItem) return;
  if (const Ref<Object> object = item->GetAssetResource(m_SubName, m_ResType)) return Succeed(object);
  AsyncLoadComplete(EAsyncloadOperate::Error,
                    fmt::format("AsyncLoadItem : LoadAssetSuccess Error : AsyncloadDependentItem item = [{}] "
                                "GetAssetResource({}, {}) is Null!!!",
                                item->m_StrFileName, m_SubName, m_ResType ? m_ResType->name() : ""));
}

void AsyncLoadItem::onDependErr(const Ref<Bundle>&, const std::string& error) {
  if (!IsOver()) AsyncLoadComplete(EAsyncloadOperate::Error, error);
}

void AsyncLoadItem::Succeed(const Ref<Object>& result) {
  m_ResObj = result;
  AsyncLoadComplete(EAsyncloadOperate::Success);
}

void AsyncLoadItem::AsyncLoadComplete(EAsyncloadOperate op, const std::string& errorInfo) {
  const Ref<AsyncLoadItem> self(this);
  m_OperateEndTime = Engine::Time::realtimeSinceStartup();
  if (op == EAsyncloadOperate::Error) {
    m_ErrorInfo = errorInfo;
    // IsOver is true from here on, so a report that the callback sets off cannot complete the
    // request twice.
    ChangeState(EAsyncloadState::Error);
    Engine::Guarded([&] { m_ErrorFunc.TryInvoke(self, errorInfo); });
  } else {
    ChangeState(EAsyncloadState::Complete);
    Engine::Guarded([&] { m_SuccessFunc.TryInvoke(self); });
  }
  AsyncLoadOperateComplete.TryInvoke(self);
}

bool AsyncLoadItem::IsOver() const {
  using enum EAsyncloadState;
  return m_State == Stopped || m_State == Complete || m_State == Disposed || m_State == Error;
}

bool AsyncLoadItem::WantsBundle() const { return m_ResType == &TypeOf<Engine::AssetBundle>(); }

bool AsyncLoadItem::AllBundlesExist() const {
  const auto exists = [](const Ref<Bundle>& bundle) { return bundle && bundle->IsBundleCreated(); };
  return exists(m_MainItem) && std::ranges::all_of(m_DependentItems, exists);
}

std::vector<Ref<Bundle>> AsyncLoadItem::Bundles() const {
  // The result is a copy, so a callback may change the members while a caller loops over it.
  std::vector<Ref<Bundle>> bundles{m_MainItem};
  bundles.insert(bundles.end(), m_DependentItems.begin(), m_DependentItems.end());
  std::erase(bundles, nullptr);
  return bundles;
}

}  // namespace ResourceLoad
