#pragma once

#include <deque>
#include <unordered_map>

#include "core/core_singleton.h"
#include "resource/load/asyncload_dependent_item.h"
#include "resource/load/asyncload_pool.h"

namespace ResourceLoad {

/// The registry of bundles, one item for each file key. It lets a limited number of them be created, and have their
/// objects loaded, at a time, the most urgent first.
class AsyncLoadDependentManager final : public CoreSingleton<AsyncLoadDependentManager> {
 public:
  using Item = AsyncloadDependentItem;

  /// A new item that is not `isSync` is queued for creation.
  Ref<Item> GetAsyncLoadDependentItem(const std::string& fileName, bool needCreate = false, bool needLoadAsset = false,
                                      bool isSync = false);
  /// Registers one running use of a bundle. `onBundle` is called inside this call when the bundle exists. A bundle that
  /// failed gives nothing, and keeps failing until it is unloaded.
  Ref<Item> LoadDependentBundle(const std::string& fileName, const OnAsyncLoadDependentBundleSuccess& onBundle,
                                const OnAsyncLoadDependentError& onError, const GetAsyncLoadPriority& getPriority,
                                bool needLoadAsset, const Ref<Memory::MemoryBuffer>& buffer = nullptr);
  /// Nothing when it fails, or when the key belongs to an asynchronous load. The buffer is not used.
  Ref<Item> SyncLoadDependentBundle(const std::string& fileName, bool needLoadAsset,
                                    const Ref<Memory::MemoryBuffer>& buffer = nullptr);

  /// Adds a reference to a registered bundle, object or no object. Callers release only once for each load, so a bundle
  /// that was asked for twice stays; games rely on that.
  Ref<Object> GetDependItemAsset(const std::string& fileName, const std::string& subName, const ResType& resType);
  /// One more reference to the bundle and to each of its dependencies.
  void AddDependentQuoteount(const std::string& fileName);
  void AddDependentQuoteount(const Ref<Item>& item);
  /// One less, in the next update.
  void UnLoadDependent(const std::string& fileName);
  /// One less, at once.
  void UnLoadDependent(const Ref<Item>& item);
  /// Unloads the bundle whatever its counts. Requests that still wait for it fail.
  void UnloadDependent(const Ref<Item>& item);
  /// Without `force`, only what nothing refers to.
  void UnLoadAllAsset(bool force);

  void AddToWaitCreate(const Ref<Item>& item);
  void AddToWaitLoad(const Ref<Item>& item);
  void PriorityChanged(const Ref<Item>& item);
  void ReadyToLoadAsset(const Ref<Item>& item);
  void CreateOperateEnd(const Ref<Item>& item, EAsyncloadOperate op);
  void LoadOperateEnd(const Ref<Item>& item, EAsyncloadOperate op);

  void SetMaxAsyncCreateCount(int count);
  void SetMaxAsyncloadCount(int count);
  /// Starts what waits, moves each bundle on as far as it can go, and lets one that opened in it ask for its assets in
  /// the same update.
  void Update();
  /// Starts what was asked for after the update, within the same limits, so that workers read and decode it while the
  /// frame is drawn rather than in the next one.
  NATIVE void StartWaiting();
  void ClearMemory();
  /// Unloads every bundle, whatever its counts, and forgets what waited for the next update.
  NATIVE void EndRun();

  NATIVE AsyncloadPool<Item> m_pool;

 private:
  friend CoreSingleton;

  /// The bundles that wait for one kind of engine work, and those that are at it.
  struct Stage {
    /// False when it is listed already.
    bool Enqueue(const Ref<Item>& item);
    void Remove(const Ref<Item>& item);
    void Sort();
    /// Moves the first waiting item to the running ones; nothing when there is none, or no room.
    Ref<Item> Admit();

    std::deque<Ref<Item>> waiting;
    std::vector<Ref<Item>> running;
    /// Their work here has ended, and their place is free from the next update on. A bundle that opened may be at
    /// the next stage by then.
    std::vector<Ref<Item>> ended;
    int limit = 16;
    bool needSort = false;
  };

  struct Registration {
    Ref<Item> item;
    uint64_t order;
  };

  AsyncLoadDependentManager();

  Ref<Item> Find(const std::string& fileName) const;
  bool IsRegistered(const Ref<Item>& item) const;
  void CheckUnload();
  void CheckRemove();
  void SortWaitingList();
  void WaitToCreating();
  void WaitToLoading();

  std::unordered_map<std::string, Registration> m_registry;
  uint64_t m_registrations = 0;
  Stage m_creation;
  Stage m_loading;
  std::vector<Ref<Item>> m_ltUnloads;  ///< once for each reference to give up
  std::vector<Ref<Item>> m_unloading;  ///< those of the last update, as they are given up; kept for its room
};

}  // namespace ResourceLoad
