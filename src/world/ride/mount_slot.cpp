/*
 * Fills and empties a component's hold on a mount, treating a mount that has stopped running as no
 * mount at all.
 */
#include "world/ride/mount_slot.h"

#include "world/ride/mount_object_controller.h"

Ref<MountObject> MountSlot::Get() const {
  Ref<MountObject> mount = m_mount.Lock();
  return mount && mount->IsRunning() ? std::move(mount) : nullptr;
}

Ref<Engine::Node> MountSlot::Body() const {
  const Ref<MountObject> mount = Get();
  return mount ? mount->MainBody() : nullptr;
}

Ref<MountObject> MountSlot::GetOrTake(const LoadMountCallBack& onLoaded) {
  if (Ref<MountObject> held = Get()) return held;
  const Ref<MountObject> mount = MountObjectController::Instance().GetMountObject(onLoaded, true);
  m_mount = mount;
  mount->Init();
  return mount;
}

void MountSlot::Release() {
  // The slot is emptied before the mount is released, so a second call, or one made during the
  // release, finds nothing and returns.
  const Ref<MountObject> mount = std::exchange(m_mount, nullptr).Lock();
  if (!mount) return;
  mount->isMount = false;
  mount->Release();
}
