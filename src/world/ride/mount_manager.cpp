/*
 * Lets callers steer a ride by passing the object alone: the commands create the component on
 * demand, so a first ride needs no setup, while the queries leave an object without one untouched.
 */
#include "world/ride/mount_manager.h"

void MountManager::Init() {}

void MountManager::UseMount(LogicObjectBase& ob, const std::string& resLocation, const std::string& mountPoint,
                            const Vector3& mountPos, int mode, bool isRefresh, float stepSpeed, float headOffSet,
                            float tailOffSet) {
  ob.GetOrAddComponent<MountComponent>()->rideMount(resLocation, mountPoint, mountPos, mode, isRefresh, stepSpeed,
                                                    headOffSet, tailOffSet);
}

void MountManager::DismissMount(LogicObjectBase& ob) { ob.GetOrAddComponent<MountComponent>()->dismissMount(); }

void MountManager::SetMountVisable(LogicObjectBase& ob, bool isVisable) {
  ob.GetOrAddComponent<MountComponent>()->SetMountVisable(isVisable);
}

bool MountManager::CanUpMount(const LogicObjectBase& ob) const {
  const auto mount = ob.GetComponent<MountComponent>();
  return !mount || mount->CanUpMount();
}

// The answer can turn from true to false over a ride: an object that has never ridden gets true,
// but once it has the component only the Move state does, and the component stays after the ride
// has ended.
bool MountManager::CanDownMount(const LogicObjectBase& ob) const {
  const auto mount = ob.GetComponent<MountComponent>();
  return !mount || mount->CanDownMount();
}

Ref<MountObject> MountManager::MountObject(const LogicObjectBase& ob) const {
  const auto mount = ob.GetComponent<MountComponent>();
  return mount ? mount->MountObject() : nullptr;
}

Ref<Engine::SpringBoneCollider> MountManager::AddMountDBC(const LogicObjectBase& ob, const std::string& point) {
  const auto mount = ob.GetComponent<MountComponent>();
  return mount ? mount->AddSpringBoneCollider(point) : nullptr;
}
