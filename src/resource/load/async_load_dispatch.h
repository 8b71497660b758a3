#pragma once

#include <unordered_map>

#include "core/core_singleton.h"
#include "resource/load/asyncload_pool.h"
#include "resource/load/load_types.h"

namespace ResourceLoad {

class AsyncLoadItem;

/// One caller of a merged request.
class AsyncLoadDispatchCallBack : public Object {
 public:
  /// When it goes back to its pool.
  virtual void Recover();
};

class AsyncLoadDispatchSuccCallBack final : public AsyncLoadDispatchCallBack {
 public:
  void Recover() override;

  OnSuccess func;
  Any attachObject;
};

class AsyncLoadDispatchErrorCallBack final : public AsyncLoadDispatchCallBack {
 public:
  void Recover() override;

  OnError func;
  Any attachObject;
};

/// Equal requests, served by one load. It is released when that load ends, which may be inside `Start`.
class AsyncLoadDispatchItem final : public Object {
 public:
  using OperateCompletedDelegate = Delegate<void(const Ref<AsyncLoadDispatchItem>& item)>;

  /// The dispatcher's constructor fills it.
  static inline OperateCompletedDelegate CompletedCallBack;

  AsyncLoadDispatchItem();

  void Init();
  void Release();

  /// The same callback with the same attach object is listed once.
  AsyncLoadDispatchItem& OnSuccess(const ResourceLoad::OnSuccess& func, const Any& attachObject = {});
  AsyncLoadDispatchItem& OnError(const ResourceLoad::OnError& func, const Any& attachObject = {});
  /// Does nothing once it is started.
  void Start();
  /// Drops every caller; the load goes on. The flag has no effect.
  void Stop(bool flg);
  /// Drops one caller. With the last success callback go all error callbacks.
  void Stop(const ResourceLoad::OnSuccess& func, const Any& attachObject, const ResourceLoad::OnError& errorFunc,
            const Any& erroAttachObject);

  PROPERTY int priority() const { return m_iPriority; }
  void set_priority(int value);

  void LoadResSuccess(const Ref<AsyncLoadItem>& item);
  void LoadResError(const Ref<AsyncLoadItem>& item, const std::string& erroInfo);
  void OperateComplete();

  NATIVE static AsyncloadPool<AsyncLoadDispatchSuccCallBack>& SuccCallBackPool();
  NATIVE static AsyncloadPool<AsyncLoadDispatchErrorCallBack>& ErroCallBackPool();

  // The request as it was first made.
  std::string m_AbmRootPath;
  std::string m_BundleName;
  std::string m_SubName;
  ResType m_ResType;
  Ref<Memory::MemoryBuffer> m_Bytes;

 private:
  friend class AsyncLoadDispatch;

  /// Callers in the order they came. They may join and leave while they are being called.
  template <class Record>
  class Callers {
   public:
    using Callback = decltype(Record::func);

    static AsyncloadPool<Record>& Pool();

    void Add(const Callback& func, const Any& attachObject);
    bool Remove(const Callback& func, const Any& attachObject);
    void Clear();
    bool empty() const { return m_records.empty(); }
    /// A caller that throws is logged, and the rest are still served.
    template <class Call>
    void Serve(Call call);

   private:
    size_t IndexOf(const Callback& func, const Any& attachObject) const;

    std::vector<Ref<Record>> m_records;
    size_t m_served = 0;
  };

  std::string m_StrKey;
  int m_iPriority = 0;
  Ref<AsyncLoadItem> m_item;
  Callers<AsyncLoadDispatchSuccCallBack> m_ltSuccess;
  Callers<AsyncLoadDispatchErrorCallBack> m_ltError;
};

/// Merges requests whose root with bundle name, and whose sub-name, are equal.
class AsyncLoadDispatch final : public CoreSingleton<AsyncLoadDispatch> {
 public:
  /// The running request, which keeps its own type and priority, or a new one that is not started yet.
  Ref<AsyncLoadDispatchItem> GetDispatch(const std::string& abmRootPath, const std::string& strBundleName,
                                         const std::string& subName, const ResType& resType, int priority);
  Ref<AsyncLoadDispatchItem> GetDispatchItem(const std::string& abmRootPath, const std::string& strBundleName,
                                             const std::string& subName) const;
  void OperateComplete(const Ref<AsyncLoadDispatchItem>& item);
  void ClearMemory();
  /// Forgets every request under way, and its callers, without calling them.
  NATIVE void EndRun();

  NATIVE AsyncloadPool<AsyncLoadDispatchItem> m_pool{1000};

 private:
  friend CoreSingleton;
  AsyncLoadDispatch();

  std::unordered_map<std::string, Ref<AsyncLoadDispatchItem>> m_items;
};

}  // namespace ResourceLoad
