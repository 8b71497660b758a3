/*
 * Puts the loader's singletons behind static calls that start it, end a run, register manifests,
 * locate bundle files and size or empty the pools. Most of it forwards; what needs care is the
 * order of the steps in `EndRun`, and that the two pool routines cover the same pools.
 */
#include "resource/load/resource_load_global.h"

#include "core/io/file_system.h"
#include "engine/assets/resources.h"
#include "engine/platform/application.h"
#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/async_load_dispatch.h"
#include "resource/load/async_load_manager.h"
#include "resource/load/async_load_manifest_manager.h"

namespace ResourceLoad {

const std::string& ResourceLoadGlobal::streamingAssetsPath() { return Engine::Application::appFilesPath(); }

void ResourceLoadGlobal::Init() { AsyncLoadManager::Instance().Init(); }

void ResourceLoadGlobal::EndRun() {
  // Callers first, so that none hears of the ends that the unloads bring.
  AsyncLoadDispatch::Instance().EndRun();
  AsyncLoadManager::Instance().EndRun();
  AsyncLoadDependentManager::Instance().EndRun();
  // Follows the three `EndRun` calls, so that items they may hand back do not stay pooled into the
  // next run.
  ClearAllPool();
  AsyncLoadManifestManager::Instance().UnRegisterAll();
}

void ResourceLoadGlobal::RegisterAssetBundleManifest(const std::string& abRootPath,
                                                     const Ref<Engine::AssetBundleManifest>& abm) {
  AsyncLoadManifestManager::Instance().RegisterAssetBundleManifest(abRootPath, abm);
}

void ResourceLoadGlobal::UnRegisterAssetBundleManifest(const std::string& abRootPath) {
  AsyncLoadManifestManager::Instance().UnRegisterAssetBundleManifest(abRootPath);
}

std::string ResourceLoadGlobal::TryGetABFullPath(const std::string& fileName) {
  if (!FileSystem::CheckRelativeName(fileName)) return {};
  const FileSystem& files = FileSystem::Instance();
  // The second path is not checked for existence: a name found in neither place still yields
  // `streamingAssetsPath()` + `/` + name, and opening it is what fails.
  return files.Exists(fileName) ? files.GetFullPath(fileName) : streamingAssetsPath() + '/' + fileName;
}

void ResourceLoadGlobal::SetDefaultPool() { SetPoolCaps(AsyncloadPool<AsyncLoadItem>::kDefaultMaxNodeCount); }

// With a cap of 0 the test `Count() < iMaxNodeCount` in `RecoverNode` fails, so returned nodes are
// dropped. Nodes already idle stay until they are taken or `ClearAllPool` runs.
void ResourceLoadGlobal::LimitPool() { SetPoolCaps(0); }

// A pool added here belongs in `ClearAllPool` too.
void ResourceLoadGlobal::SetPoolCaps(int cap) {
  AsyncLoadDependentManager::Instance().m_pool.iMaxNodeCount = cap;
  AsyncLoadDispatch::Instance().m_pool.iMaxNodeCount = cap;
  AsyncLoadManager::Instance().m_pool.iMaxNodeCount = cap;
  AsyncLoadDispatchItem::SuccCallBackPool().iMaxNodeCount = cap;
  AsyncLoadDispatchItem::ErroCallBackPool().iMaxNodeCount = cap;
  AsyncLoadItem::m_DependItemPool.iMaxNodeCount = cap;
}

void ResourceLoadGlobal::ClearAllPool() {
  AsyncLoadDependentManager::Instance().ClearMemory();
  AsyncLoadDispatch::Instance().ClearMemory();
  AsyncLoadManager::Instance().ClearMemory();
  AsyncLoadDispatchItem::SuccCallBackPool().Clear();
  AsyncLoadDispatchItem::ErroCallBackPool().Clear();
  AsyncLoadItem::m_DependItemPool.Clear();
  // Comes last, since emptying the pools can drop the final references to assets.
  Engine::Resources::ReleaseUnused();
}

}  // namespace ResourceLoad
