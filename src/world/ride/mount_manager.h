#pragma once

#include "core/core_singleton.h"
#include "world/ride/mount_component.h"

/// Riding, for scripts: each call goes to the object's `MountComponent`.
class MountManager final : public CoreSingleton<MountManager> {
 public:
  /// Does nothing; scripts may patch it.
  void Init();

  // These three add the component where it is missing.
  void UseMount(LogicObjectBase& ob, const std::string& resLocation, const std::string& mountPoint,
                const Vector3& mountPos, int mode, bool isRefresh, float stepSpeed, float headOffSet, float tailOffSet);
  void DismissMount(LogicObjectBase& ob);
  void SetMountVisable(LogicObjectBase& ob, bool isVisable);

  /// Without the component both are true. Scripts rely on that.
  bool CanUpMount(const LogicObjectBase& ob) const;
  bool CanDownMount(const LogicObjectBase& ob) const;
  Ref<::MountObject> MountObject(const LogicObjectBase& ob) const;
  Ref<Engine::SpringBoneCollider> AddMountDBC(const LogicObjectBase& ob, const std::string& point);
};
