#pragma once

#include "logic/message/subscriptions.h"
#include "logic/model/model_object.h"

namespace Logic::Component {

/// Where one object is bound.
class ModleMountPointData final : public Object {
 public:
  static Ref<ModleMountPointData> GetData();
  static void RecoverData(ModleMountPointData& node);

  void Recover();

  std::string mpName;
  Vector3 pos;
  Vector3 fw;  ///< local Euler angles
};

/// Keeps other model objects at its owner's mount points. It places them again whenever either side gets a body, and
/// they are released with the owner.
class ModelMountPointComponent final : public PooledComponent<ModelMountPointComponent> {
 public:
  static constexpr std::string_view CompName = "ModelMountPoint";

  void Added() override;
  void Removed() override;

  /// For an object that is bound already, the new place counts only from the next body on.
  void BindModle(const Ref<ModelObject>& sourceObject, const std::string& mpName, float pos_x, float pos_y, float pos_z,
                 float fw_x, float fw_y, float fw_z);
  /// Leaves its render root switched off.
  void RemoveBind(const Ref<ModelObject>& sourceObject);
  void BindAllModle();
  /// Takes the objects off, but remembers them.
  void UnBindAllModle();
  /// -1 when it is not bound.
  int GetAttachObjIndex(const Ref<ModelObject>& mo) const;

 private:
  struct Attachment {
    Ref<ModelObject> object;
    Ref<ModleMountPointData> data;
  };

  void OnMainBodyAttached(const Any& value, const Any& attachParam);
  void OnBindObjectRelease(const Any& value, const Any& attachParam);
  void OnBindObjectMainBodyAttached(const Any& value, const Any& attachParam);

  /// Does nothing until both sides have a body.
  void Place(Attachment attachment);
  void Untie(const Attachment& attachment);

  Weak<ModelObject> m_Mo;
  std::vector<Attachment> m_AllAttachObject;
  Subscriptions m_subscriptions;
};

}  // namespace Logic::Component

using Logic::Component::ModelMountPointComponent;
