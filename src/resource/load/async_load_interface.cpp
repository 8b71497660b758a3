/*
 * Entry points for loading, stopping and releasing bundle objects. An asynchronous load checks its
 * arguments, hands out an object that is already loaded inside the call, and otherwise joins or
 * starts a merged request in AsyncLoadDispatch. The synchronous pair works directly on
 * AsyncLoadDependentManager, without merging. A success callback returns true to keep the bundle
 * referenced, and UnLoadResource gives up one such reference.
 */
#include "resource/load/async_load_interface.h"

#include "core/log/log_system.h"
#include "engine/assets/asset_bundle.h"
#include "resource/files/async_file_path_dispatch.h"
#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/async_load_dispatch.h"
#include "resource/load/async_load_item.h"
#include "resource/load/async_load_manifest_manager.h"

namespace ResourceLoad {

namespace {

AsyncLoadDependentManager& Bundles() { return AsyncLoadDependentManager::Instance(); }

// An empty root is accepted as it is; any other must have its data in the manifest manager.
bool IsUsableRoot(const std::string& root) {
  return root.empty() || AsyncLoadManifestManager::Instance().GetABMData(root);
}

/// The bundle's key, in one text for all: loads run on the main thread, and handing out or giving up what is there
/// should not allocate. Whatever is called after it may overwrite it.
const std::string& KeyOf(std::string_view root, std::string_view bundleName) {
  static std::string key;
  AsyncLoadItem::ToStrFileName(key, root, bundleName);
  return key;
}

/// False when the object is not loaded yet.
bool HandOutLoaded(const std::string& root, const std::string& bundleName, const std::string& subName,
                   const ResType& resType, const OnSuccess& succFunc, const Any& attachObject) {
  // Adds a reference whenever the bundle is registered, even if the object is missing and false is
  // returned. With an object and a true result from the callback, the bundle is counted twice and
  // its dependencies once.
  const Ref<Object> object = Bundles().GetDependItemAsset(KeyOf(root, bundleName), subName, resType);
  if (!object) return false;
  // The callback may load again, so the key is written anew.
  if (succFunc(object, bundleName, attachObject)) Bundles().AddDependentQuoteount(KeyOf(root, bundleName));
  return true;
}

}  // namespace

void AsyncLoadInterface::LoadResource(const std::string& abmRootPath, const std::string& bundleName,
                                      const std::string& subName, const ResType& resType, int priority,
                                      const OnSuccess& succFunc, const Any& succAttachObject, const OnError& errorFunc,
                                      const Any& erroAttachObject) {
  // Refusals reach the error callback inside the call, and no request is made.
  const auto refuse = [&](const std::string& reason) {
    errorFunc.TryInvoke(bundleName, erroAttachObject, "AsyncLoadInterface LoadResource Error" + reason);
  };
  if (bundleName.empty()) return refuse(": bundleName IsNullOrEmpty ");
  if (!succFunc) return refuse(": succFunc IsNull ");
  if (!IsUsableRoot(abmRootPath)) return refuse(" : abmRootPath [" + abmRootPath + "] is not register !");
  if (HandOutLoaded(abmRootPath, bundleName, subName, resType, succFunc, succAttachObject)) return;

  const auto request = AsyncLoadDispatch::Instance().GetDispatch(abmRootPath, bundleName, subName, resType, priority);
  // A request that is already running takes the new callbacks, and its Start does nothing. A new
  // one may end inside Start, so the result can arrive before this method returns.
  request->OnSuccess(succFunc, succAttachObject).OnError(errorFunc, erroAttachObject).Start();
}

void AsyncLoadInterface::LoadResourceFromBytes(const std::string& bundleName, const Ref<Memory::MemoryBuffer>& buff,
                                               int priority, const OnSuccess& succFunc, const Any& succAttachObject,
                                               const OnError& errorFunc, const Any& erroAttachObject) {
  const auto refuse = [&](const std::string& reason) {
    errorFunc.TryInvoke(bundleName, erroAttachObject, "AsyncLoadInterface LoadResourceFromBytes Error: " + reason);
  };
  if (bundleName.empty() || !buff) return refuse("bundleName or byte[] IsNullOrEmpty ");
  if (!succFunc) return refuse("succFunc IsNull ");
  const ResType allObjects = &TypeOf<ListBase>();
  // A bundle already loaded under this name is handed out without looking at the buffer.
  if (HandOutLoaded("", bundleName, "", allObjects, succFunc, succAttachObject)) return;

  const auto request = AsyncLoadDispatch::Instance().GetDispatch("", bundleName, "", allObjects, priority);
  // Set before Start, which passes the buffer on. If an equal request is already running, its load
  // keeps the buffer it started with.
  request->m_Bytes = buff;
  request->OnSuccess(succFunc, succAttachObject).OnError(errorFunc, erroAttachObject).Start();
}

// Affects requests still under way; an object already handed out is given up through
// UnLoadResource. The load itself goes on for the callers that remain.
void AsyncLoadInterface::StopLoadResource(const std::string& abmRootPath, const std::string& bundleName,
                                          const std::string& subName, const OnSuccess& succFunc,
                                          const Any& succAttachObject, const OnError& errorFunc,
                                          const Any& erroAttachObject) {
  if (bundleName.empty()) return;
  const auto request = AsyncLoadDispatch::Instance().GetDispatchItem(abmRootPath, bundleName, subName);
  if (!request) return;
  // Not a test for emptiness: a caller that withdraws in its destructor must not take the others with it.
  if (succFunc == OnSuccess()) {
    request->Stop(false);
  } else {
    request->Stop(succFunc, succAttachObject, errorFunc, erroAttachObject);
  }
}

// Gives up one reference in the manager's next update. A root or bundle that is not registered is
// ignored.
void AsyncLoadInterface::UnLoadResource(const std::string& abmRootPath, const std::string& bundleName) {
  if (bundleName.empty() || !IsUsableRoot(abmRootPath)) return;
  Bundles().UnLoadDependent(KeyOf(abmRootPath, bundleName));
}

Ref<Object> AsyncLoadInterface::SyncLoadResource(const std::string& abmRootPath, const std::string& bundleName,
                                                 const std::string& subName, const ResType& resType) {
  // The root is checked here, but the key is the bundle name alone, and SyncUnloadResource looks
  // the bundle up in the same way.
  if (bundleName.empty() || !IsUsableRoot(abmRootPath)) return nullptr;
  if (Ref<Object> loaded = Bundles().GetDependItemAsset(bundleName, subName, resType)) return loaded;

  // A caller that wants the bundle itself does not need its assets loaded.
  const auto item = Bundles().SyncLoadDependentBundle(bundleName, resType != &TypeOf<Engine::AssetBundle>());
  if (!item) return nullptr;
  // Counts the new load, as GetDependItemAsset does for an asset found above. The reference stands
  // even if the asset turns out to be null.
  item->AddQuoteount();
  return item->GetAssetResource(subName, resType);
}

void AsyncLoadInterface::SyncUnloadResource(const std::string& bundleName) {
  // Takes effect at once, not in the next update; a name that is not registered is ignored.
  if (const auto item = Bundles().GetAsyncLoadDependentItem(bundleName)) item->UnLoad(1);
}

void AsyncLoadInterface::SetNeverRelease(const std::string& abmRootPath, const std::string& bundleName) {
  // The bundle must be registered already: the lookup creates nothing, and a miss is logged.
  if (const auto item = GetAsyncloadDependentItem(abmRootPath, bundleName)) {
    item->set_neverRelease(true);
  } else {
    LogSystem::LogError("SetNeverRelease:,{},{}", bundleName, AsyncLoadItem::ToStrFileName(abmRootPath, bundleName));
  }
}

Ref<AsyncloadDependentItem> AsyncLoadInterface::GetAsyncloadDependentItem(const std::string& abmRootPath,
                                                                          const std::string& bundleName) {
  if (bundleName.empty()) return nullptr;
  return Bundles().GetAsyncLoadDependentItem(AsyncLoadItem::ToStrFileName(abmRootPath, bundleName));
}

void AsyncLoadInterface::SetMaxAsyncCreateCount(int count) { Bundles().SetMaxAsyncCreateCount(count); }

void AsyncLoadInterface::SetMaxAsyncloadCount(int count) { Bundles().SetMaxAsyncloadCount(count); }

// The switch is kept in AsyncFilePathDispatch, so a change made there shows here as well.
bool AsyncLoadInterface::IsLog() const { return AsyncFilePathDispatch::Instance().traceRequests; }

void AsyncLoadInterface::set_IsLog(bool value) { AsyncFilePathDispatch::Instance().traceRequests = value; }

}  // namespace ResourceLoad
