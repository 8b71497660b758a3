/*
 * Binds other model objects to mount points of the host that owns the component. BindModle keeps
 * one record per object, listens to that object's messages and places it. A new body on either
 * side leads to Place again, which hands the object's render root to MountPointManager.
 * RemoveBind, also reached when a bound object is released, and Removed both end a binding through
 * Untie, which needs m_Mo still set to reach the host.
 */
#include "logic/mount/model_mount_point_component.h"

#include <algorithm>

#include "logic/mount/internal/placing.h"
#include "logic/mount/mount_point_manager.h"

namespace Logic::Component {
namespace {

SimpleObjectPoll<ModleMountPointData>& RecordPool() {
  // Never destroyed, so it can still be used while other statics go down at exit.
  static auto* const m_Pool = new SimpleObjectPoll<ModleMountPointData>;
  return *m_Pool;
}

}  // namespace

Ref<ModleMountPointData> ModleMountPointData::GetData() { return RecordPool().GetNode(); }

void ModleMountPointData::RecoverData(ModleMountPointData& node) {
  // Cleared on the way back, so a reused record starts blank.
  node.Recover();
  RecordPool().RecoverNode(&node);
}

void ModleMountPointData::Recover() {
  mpName.clear();
  pos = fw = Vector3::zero;
}

void ModelMountPointComponent::Added() {
  const Ref<ModelObject> host = Cast<ModelObject>(Owner());
  m_Mo = host;
  m_subscriptions.Add(*host, NotifyMessage::MainBodyAttached2, {this, &ModelMountPointComponent::OnMainBodyAttached});
}

void ModelMountPointComponent::Removed() {
  // The list is emptied before the walk, so a RemoveBind set off by Untie finds nothing and
  // returns. m_Mo is cleared only afterwards, because Untie detaches through it.
  for (const Attachment& attachment : std::exchange(m_AllAttachObject, {})) Untie(attachment);
  m_subscriptions.WithdrawAll();
  m_Mo = nullptr;
  Recovery(this);
}

void ModelMountPointComponent::BindModle(const Ref<ModelObject>& sourceObject, const std::string& mpName, float pos_x,
                                         float pos_y, float pos_z, float fw_x, float fw_y, float fw_z) {
  const Ref<ModelObject> host = m_Mo.Lock();
  if (!sourceObject || !host || sourceObject == host) return;
  const int index = GetAttachObjIndex(sourceObject);
  // The copy shares the stored record through its Ref, so the writes below also reach an entry
  // that is already listed.
  const Attachment attachment =
      index >= 0 ? m_AllAttachObject[index] : Attachment{sourceObject, ModleMountPointData::GetData()};
  attachment.data->mpName = mpName;
  attachment.data->pos = {pos_x, pos_y, pos_z};
  attachment.data->fw = {fw_x, fw_y, fw_z};
  // Subscribing and attaching happen once per object, so a repeated bind ends here.
  if (index >= 0) return;

  m_AllAttachObject.push_back(attachment);
  m_subscriptions.Add(*sourceObject, NotifyMessage::SelfRelease,
                      {this, &ModelMountPointComponent::OnBindObjectRelease});
  m_subscriptions.Add(*sourceObject, NotifyMessage::MainBodyAttached,
                      {this, &ModelMountPointComponent::OnBindObjectMainBodyAttached});
  host->AttachFrom(*sourceObject);
  Place(attachment);
}

void ModelMountPointComponent::RemoveBind(const Ref<ModelObject>& sourceObject) {
  const auto found = std::ranges::find(m_AllAttachObject, sourceObject, &Attachment::object);
  if (found == m_AllAttachObject.end()) return;
  // A copy, since erasing ends the element that `found` points to. Its Ref keeps the object alive
  // until it is unhung.
  const Attachment attachment = *found;
  m_AllAttachObject.erase(found);
  Untie(attachment);
  MountPoint::Unhang(attachment.object->RenderGameObject());
}

void ModelMountPointComponent::BindAllModle() {
  // By index, with the size read anew, since placing can notify listeners that add or remove
  // bindings, and that would invalidate iterators. Place takes its entry by value for the same
  // reason.
  for (size_t i = 0; i < m_AllAttachObject.size(); ++i) Place(m_AllAttachObject[i]);
}

void ModelMountPointComponent::UnBindAllModle() {
  for (size_t i = 0; i < m_AllAttachObject.size(); ++i) {
    MountPoint::Unhang(m_AllAttachObject[i].object->RenderGameObject());
  }
}

int ModelMountPointComponent::GetAttachObjIndex(const Ref<ModelObject>& mo) const {
  const auto found = std::ranges::find(m_AllAttachObject, mo, &Attachment::object);
  return found == m_AllAttachObject.end() ? -1 : static_cast<int>(found - m_AllAttachObject.begin());
}

void ModelMountPointComponent::OnMainBodyAttached(const Any&, const Any&) { BindAllModle(); }
void ModelMountPointComponent::OnBindObjectRelease(const Any& value, const Any&) {
  RemoveBind(value.AsObject<ModelObject>());
}

void ModelMountPointComponent::OnBindObjectMainBodyAttached(const Any& value, const Any&) {
  const auto found = std::ranges::find(m_AllAttachObject, value.object(), &Attachment::object);
  if (found != m_AllAttachObject.end()) Place(*found);
}

void ModelMountPointComponent::Place(Attachment attachment) {
  const Ref<ModelObject> host = m_Mo.Lock();
  // Whichever body comes last triggers the bind: the host's through BindAllModle, the object's
  // through OnBindObjectMainBodyAttached.
  if (!host || !host->MainBody() || !attachment.object->MainBody()) return;
  const ModleMountPointData& data = *attachment.data;
  MountPointManager::Instance().BindTo2(attachment.object->RenderGameObject(), host, data.mpName, data.pos, data.fw);
}

void ModelMountPointComponent::Untie(const Attachment& attachment) {
  m_subscriptions.WithdrawFrom(*attachment.object);
  if (m_Mo) m_Mo->RemoveAttach(*attachment.object);
  // Only while it still names this host: an object that has since been given another one keeps
  // that link.
  if (attachment.object->BindMain == m_Mo) attachment.object->BindMain = nullptr;
  ModleMountPointData::RecoverData(*attachment.data);
}

}  // namespace Logic::Component
