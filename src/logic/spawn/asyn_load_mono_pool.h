#pragma once

#include "core/core_singleton.h"
#include "logic/spawn/asyn_load_mono_pool_data.h"

namespace Engine {
class Node;
}

namespace MonoDispatch {

/// Instances of the resources under "scene/". It spreads instantiation and destruction over frames, and keeps some
/// instances for reuse. Each instance holds one reference on its bundle until it is destroyed here.
///
/// Nodes and materials are copied. Any other asset is handed out as it is, and never destroyed. A node's copy that is
/// given back without pooling, or pooled beyond the limit, is kept as a spare, reset to a fresh copy's state when the
/// asset is next copied, so that effects and sounds played over and over do not copy their asset every time.
class AsynLoadMonoPool final : public CoreSingleton<AsynLoadMonoPool> {
 public:
  /// Registers `Update`.
  void Start();
  void Update();

  PROPERTY AsynLoadMonoPoolData& Data() const { return *m_data; }
  PROPERTY uint32_t MaxCache() const { return m_data->iMaxAmount(); }
  void set_MaxCache(uint32_t amount) { m_data->set_iMaxAmount(amount); }

  /// The answer may come inside this call. Without a name, a type or a callback it does nothing.
  void RequestObject(const std::string& name, const Ref<const Type>& type, const SpawnObjectRequested& func,
                     const Any& param, bool createImmd);
  /// Withdraws the request that was made with these four values.
  void CancelRequestObject(const std::string& name, const Ref<const Type>& type, const SpawnObjectRequested& func,
                           const Any& param);
  /// Takes an instance back: for reuse with `isPool`, or else to destroy it soon. One that it holds already, to reuse
  /// or to destroy, is left where it is, so that it goes to one requester only and gives up its bundle once.
  void DestoryObject(const std::string& name, const Ref<const Type>& type, const Ref<Object>& obj, bool isPool);
  /// Destroys every instance that was given back. Requests go on.
  void ClearAllData();

  /// The loader's callbacks; the attached object is the request's record.
  bool AsyncLoadSuccess(const Ref<Object>& resObj, const std::string& strObjectName, const Any& attachObject);
  void AsynLoadError(const std::string& strFileName, const Any& attachObject, const std::string& strErrorInfo);

 private:
  bool PoolReturns(const std::string& name, const Ref<const Type>& type, const SpawnObjectRequested& func,
                   const Any& param);
  void ResourceReturns(const std::string& name, const Ref<const Type>& type, const SpawnObjectRequested& func,
                       const Any& param, bool createImmd);
  void CheckRequest();
  void CheckRemove();
  /// Gives the record back and returns its instance, which the pool holds no more.
  Ref<Object> LetGo(SpawnDestoryData& record);
  void RemoveFromList(int64_t count, AsynLoadMonoPoolData::Instances& list);
  /// Moves the oldest of the list to the spares, destroying those that cannot be reset.
  void KeepAsSpares(int64_t count, AsynLoadMonoPoolData::Instances& list);
  /// Spares that were destroyed since they were given back, as their scene unloaded, give up their bundles.
  void DropDestroyedSpares();
  /// Ends the request with a copy of its asset, if it has one.
  void Answer(Ref<SpawnRequestData> request);
  /// A fresh copy of the asset: a spare of it reset, or else a new one.
  Ref<Object> Copy(const std::string& name, const Ref<const Type>& type, const Ref<Object>& asset);
  /// The oldest spare of that asset, reset to a fresh copy's state; null when there is none that can be.
  Ref<Engine::Node> TakeSpare(const std::string& name, const Ref<const Type>& type, const Engine::Node& asset);

  const Ref<AsynLoadMonoPoolData> m_data = New<AsynLoadMonoPoolData>();
};

}  // namespace MonoDispatch

using MonoDispatch::AsynLoadMonoPool;
