#pragma once

#include "core/core_singleton.h"
#include "resource/load/async_load_item.h"
#include "resource/load/asyncload_pool.h"

namespace ResourceLoad {

/// Owns the requests while they run, and drives the whole loader once a frame.
class AsyncLoadManager final : public CoreSingleton<AsyncLoadManager> {
 public:
  void Init();

  /// `AddAsyncLoadItem`, unless the name is empty. The priority is not used: set the item's.
  Ref<AsyncLoadItem> LoadResource(const std::string& abmRootPath, const std::string& bundleName,
                                  const std::string& subName, const ResType& resType, int priority,
                                  const OnAsyncLoadSuccess& onSuccess, const OnAsyncLoadError& onError);
  /// A listed request that is not started yet.
  Ref<AsyncLoadItem> AddAsyncLoadItem(const std::string& abmRootPath, const std::string& bundleName,
                                      const std::string& subName, const ResType& resType,
                                      const OnAsyncLoadSuccess& succFunc, const OnAsyncLoadError& errFunc);
  void StopItem(const Ref<AsyncLoadItem>& item);
  /// The item stays readable until the end of the next update.
  void RemoveItem(const Ref<AsyncLoadItem>& item);
  void AsyncLoadOperateComplete(const Ref<AsyncLoadItem>& item);
  /// These two have no effect on loading, whose order is that of the bundles' priorities.
  void TopAsyncload(const Ref<AsyncLoadItem>& item);
  void PriorityChanged(const Ref<AsyncLoadItem>& item);

  void Update();
  /// Starts the bundles that were asked for since the update.
  NATIVE void LateUpdate();
  void ClearMemory();
  /// Stops every request, without calling back.
  NATIVE void EndRun();

  NATIVE AsyncloadPool<AsyncLoadItem> m_pool;

 private:
  friend CoreSingleton;
  AsyncLoadManager() = default;

  std::vector<Ref<AsyncLoadItem>> m_ltItems;
  std::vector<Ref<AsyncLoadItem>> m_ltRemoves;
};

}  // namespace ResourceLoad
