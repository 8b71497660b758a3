#pragma once

#include "core/core_singleton.h"
#include "logic/model/running_list.h"
#include "world/ride/mount_object.h"

/// Lends out mount objects. One that was released is taken back an update or two later, when nobody is using it.
class NATIVE MountObjectObjectPool {
 public:
  Ref<MountObject> GetPartNode(const LoadMountCallBack& callBack, bool bCanPool);
  void Update();
  void Clear();

 private:
  friend RunningList<MountObject>;

  void RecoverNode(const Ref<MountObject>& node);

  RunningList<MountObject> m_RunList;
  SimpleObjectPoll<MountObject> m_Pool;
};

/// The source of every rider's and flyer's mount object.
class MountObjectController final : public CoreSingleton<MountObjectController> {
 public:
  /// Registers `Update`.
  void Init();
  /// The caller goes on to `Init` it.
  Ref<MountObject> GetMountObject(const LoadMountCallBack& callBack, bool bCanPool);
  void ReleaseMountObject(const Ref<MountObject>& obj);
  void Update();
  /// Empties its pool, and that of `MountComponent`.
  void ClearMemory();

 private:
  MountObjectObjectPool m_pool;
};
