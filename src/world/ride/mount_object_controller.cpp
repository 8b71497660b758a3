/*
 * Hands out mount objects from a pool and takes them back in stages: ReleaseMountObject only
 * releases, a later Update retires the nodes that have reached the Destory state, and a following
 * one recycles them.
 */
#include "world/ride/mount_object_controller.h"

#include "core/frame/updater_manager.h"
#include "world/ride/mount_component.h"

Ref<MountObject> MountObjectObjectPool::GetPartNode(const LoadMountCallBack& callBack, bool bCanPool) {
  const Ref<MountObject> node = m_Pool.GetNode();
  node->MData().set_bCanPool(bCanPool);
  node->loadMountCallBack = callBack;
  m_RunList.Add(node);
  return node;
}

void MountObjectObjectPool::Update() {
  // Recycling comes before retiring, so a node found destroyed in this pass rests until the next
  // update.
  m_RunList.RecycleRetired(*this);
  for (size_t i = 0; i < m_RunList.size(); ++i) {
    if (const Ref<MountObject> node = m_RunList.At(i); node->State() == ModelObjectState::Destory)
      m_RunList.Retire(node);
  }
}

void MountObjectObjectPool::Clear() {
  m_RunList.TrimExcess();
  m_Pool.Clear();
}

void MountObjectObjectPool::RecoverNode(const Ref<MountObject>& node) {
  // Destory gives back the render root before Recover resets the fields; only then may the pool
  // hand the node out again.
  node->Destory();
  node->Recover();
  m_Pool.RecoverNode(node);
}

void MountObjectController::Init() {
  UpdaterManager::Instance()->RegisterUpdater({this, &MountObjectController::Update}, "MountObjectController");
}

Ref<MountObject> MountObjectController::GetMountObject(const LoadMountCallBack& callBack, bool bCanPool) {
  return m_pool.GetPartNode(callBack, bCanPool);
}

void MountObjectController::ReleaseMountObject(const Ref<MountObject>& obj) {
  if (obj) obj->Release();
}

void MountObjectController::Update() { m_pool.Update(); }

void MountObjectController::ClearMemory() {
  MountComponent::ClearMemory();
  m_pool.Clear();
}
