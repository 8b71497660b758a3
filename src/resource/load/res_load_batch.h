#pragma once

#include "base/list.h"
#include "core/core_singleton.h"
#include "core/memory/object_poll.h"
#include "resource/load/load_types.h"

/// The result is not used: a batch keeps every object.
using ResloadBatchDataSuccess = ResourceLoad::OnSuccess;
using ResloadBatchDataError = ResourceLoad::OnError;
using ResloadBatchSuccess = Action;
using ResloadBatchError = Delegate<void(const std::string& errorInfo)>;
using ResloadBatchProgress = Delegate<void(int progress, int total)>;

enum class ResloadBatchDataState { running = 0, waitToClear = 1, none = 2 };

/// One entry of a `ResLoadBatch`.
class ResloadBatchData final : public Object {
 public:
  void Clear();

  /// `waitToClear` when its batch was cleared while it was loading.
  ResloadBatchDataState state = ResloadBatchDataState::none;
  std::string abmRootPath;
  std::string bundleName;
  std::string subName;
  ResourceLoad::ResType resType;
  int priority = -1;
  bool isLoadFromNytes = false;
  Ref<Memory::MemoryBuffer> buff;
  bool isLoading = false;
  bool isLoaded = false;
  NATIVE bool isAbandoned = false;
  ResloadBatchDataSuccess onSucc;
  ResloadBatchDataError onErr;
  Any callbackP;
};

/// Loads a list of objects as one job: `Clear`, add entries and callbacks, `Start`. When every entry has arrived or
/// failed it reports the last error or, without one or without an error callback, success. An empty batch reports
/// nothing. The failure of the main scene is reported at once, and is the last that is heard of that batch.
class ResLoadBatch final : public CoreSingleton<ResLoadBatch> {
 public:
  /// An empty bundle name is passed over. `p` is the attach object of the two callbacks.
  ResLoadBatch& AddResloadName(const std::string& abmRootPath, const std::string& bundleName,
                               const std::string& subName, const ResourceLoad::ResType& resType, int priority,
                               const ResloadBatchDataSuccess& onSucc = nullptr,
                               const ResloadBatchDataError& onErr = nullptr, const Any& p = {});
  ResLoadBatch& AddResloadName(const std::string& bundleName, const Ref<Memory::MemoryBuffer>& buff, int priority,
                               const ResloadBatchDataSuccess& onSucc = nullptr,
                               const ResloadBatchDataError& onErr = nullptr, const Any& p = {});
  ResLoadBatch& OnSuccess(const ResloadBatchSuccess& func);
  ResLoadBatch& OnError(const ResloadBatchError& func);
  ResLoadBatch& OnPrograss(const ResloadBatchProgress& func);
  /// The bundle name of the main scene. It outlasts `Clear`.
  ResLoadBatch& OnSetSceneName(const std::string& sceneName);

  /// Begins a new batch. Loads under way go on, and no longer count.
  ResLoadBatch& Clear();
  /// The same, but the references that those loads bring are given up again.
  NATIVE void Abandon();
  /// Callbacks may run inside it.
  void Start();

  /// What the loader reports. The attach object is the entry.
  bool ResLoadSuccess(const Ref<Object>& resObj, const std::string& strFileName, const Any& attachObject);
  void ResLoadError(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo);
  void OnProgress();
  void OnCompleted();

  /// The entries that a `Clear` caught loading, until their loads end. For reading only.
  PROPERTY Ref<List<Ref<ResloadBatchData>>> m_ltWaitToClearResList() const { return m_waitToClear; }

  void ClearPool();
  /// After either of these, using the batch throws.
  void Destory();
  void Release();

 private:
  friend CoreSingleton;
  ResLoadBatch() = default;

  /// The new entry; nothing for an empty name.
  Ref<ResloadBatchData> AddEntry(const std::string& bundleName, int priority, const ResloadBatchDataSuccess& onSucc,
                                 const ResloadBatchDataError& onErr, const Any& p);
  void Issue(const Ref<ResloadBatchData>& entry);
  /// Notes that an entry's load has ended, and tells whether anybody still cares.
  bool Settle(const Ref<ResloadBatchData>& entry);
  void CountEntry(uint64_t run);
  void Recycle(const Ref<ResloadBatchData>& entry);

  Ref<List<Ref<ResloadBatchData>>> m_ltResloadList = New<List<Ref<ResloadBatchData>>>();
  Ref<List<Ref<ResloadBatchData>>> m_waitToClear = New<List<Ref<ResloadBatchData>>>();
  SimpleObjectPoll<ResloadBatchData> m_pool;
  int m_iIndex = 0;  ///< entries that have arrived or failed
  /// Changes with `Clear`, which any callback may call.
  uint64_t m_run = 0;
  bool m_sceneFailed = false;
  std::string m_strErrorInfo;
  std::string m_sceneName;
  ResloadBatchSuccess m_BatchSucFunc;
  ResloadBatchError m_BatchErrFunc;
  ResloadBatchProgress m_BatchProFunc;
};
