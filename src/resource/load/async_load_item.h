#pragma once

#include "resource/load/asyncload_dependent_item.h"
#include "resource/load/asyncload_pool.h"

namespace ResourceLoad {

class AsyncLoadItem;

using OnAsyncLoadSuccess = Delegate<void(const Ref<AsyncLoadItem>& item)>;
using OnAsyncLoadError = Delegate<void(const Ref<AsyncLoadItem>& item, const std::string& erroInfo)>;
using OnAsyncLoadOperateComplete = OnAsyncLoadSuccess;

/// One request for an object of a bundle. It waits until the bundle and all its dependencies exist, has the objects
/// loaded, picks one and reports, exactly once.
class AsyncLoadItem final : public IAsyncloadItem {
 public:
  /// Called after every completion. `AsyncLoadManager::Init` fills it.
  static inline OnAsyncLoadOperateComplete AsyncLoadOperateComplete;
  /// A second pool of bundle items, which nothing draws from. It keeps the loader's pool settings all the same.
  NATIVE static inline AsyncloadPool<AsyncloadDependentItem> m_DependItemPool{
      AsyncloadPool<AsyncloadDependentItem>::kDefaultMaxNodeCount};

  /// A bundle's file key: the root and the name, cut after the name's last dot. "a/b.x" is the file "a/b.".
  static std::string ToStrFileName(std::string_view abRoot, std::string_view fileName);
  /// The same, written over `key`, whose storage is reused.
  static void ToStrFileName(std::string& key, std::string_view abRoot, std::string_view fileName);

  AsyncLoadItem();

  void Init() override;
  void Release() override;

  /// The callbacks may run inside it.
  void Start();
  void CalcAllDepends();
  void LoadMainBundle();
  void LoadAllDepends();
  /// Stops counting as a running use of its bundles, and reports nothing more.
  void Stop();

  PROPERTY int priority() const { return m_Priority; }
  void set_priority(int value);
  int GetPriority() const;

  // What its bundles report.
  void onDependLoadBundleSucc(const Ref<AsyncloadDependentItem>& item);
  void OnLoadAssetSuccess(const Ref<AsyncloadDependentItem>& item);
  void onDependErr(const Ref<AsyncloadDependentItem>& item, const std::string& error);
  void AsyncLoadComplete(EAsyncloadOperate op, const std::string& errorInfo = "");

  PROPERTY const Ref<Object>& ResObj() const { return m_ResObj; }
  PROPERTY const Ref<AsyncloadDependentItem>& MainItem() const { return m_MainItem; }

  std::string m_ABMRootPath;
  std::string m_BundleName;
  std::string m_SubName;
  ResType m_ResType;
  /// The main bundle's bytes, when it comes from memory.
  Ref<Memory::MemoryBuffer> m_Bytes;
  OnAsyncLoadSuccess m_SuccessFunc;
  OnAsyncLoadError m_ErrorFunc;

 private:
  bool IsOver() const;
  bool WantsBundle() const;
  bool AllBundlesExist() const;
  /// The main bundle and the dependencies, as far as they are registered.
  std::vector<Ref<AsyncloadDependentItem>> Bundles() const;
  Ref<AsyncloadDependentItem> UseBundle(const std::string& key, bool needLoadAsset,
                                        const Ref<Memory::MemoryBuffer>& bytes);
  void Succeed(const Ref<Object>& result);

  Ref<Object> m_ResObj;
  Ref<AsyncloadDependentItem> m_MainItem;
  // One entry for each dependency. A name turns into a file key when it is registered.
  std::vector<Ref<AsyncloadDependentItem>> m_DependentItems;
  std::vector<std::string> m_DependentItemNameList;
};

}  // namespace ResourceLoad
