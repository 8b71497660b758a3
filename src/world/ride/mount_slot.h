#pragma once

#include "world/ride/mount_object.h"

/// A component's hold on its mount object. Scripts can release that object themselves; the slot is then empty.
class NATIVE MountSlot {
 public:
  Ref<MountObject> Get() const;
  /// The mount's model, once it has arrived.
  Ref<Engine::Node> Body() const;
  /// The one it has, or else a running one from `MountObjectController`.
  Ref<MountObject> GetOrTake(const LoadMountCallBack& onLoaded);
  void Release();

 private:
  Lease<MountObject> m_mount;
};
