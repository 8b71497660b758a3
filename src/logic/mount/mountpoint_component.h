#pragma once

#include <map>

#include "logic/message/subscriptions.h"
#include "logic/model/model_object.h"
#include "logic/mount/mount_point_data_mgr.h"

namespace MountPoint {

/// The mount points of one model object. A point that is defined in data gets an anchor node when it is first asked
/// for, and that anchor moves to each new body with whatever hangs on it.
class MountpointComponent final : public PooledComponent<MountpointComponent> {
 public:
  using Node = Engine::Node;

  static constexpr std::string_view CompName = "Mountpoint";
  /// The most spare anchors that are kept.
  static inline int m_MaxGameObjectNum = 100;

  /// Spare anchors stay.
  static void ClearPool();
  static Ref<Node> GetGameObject();
  static void ReleaseGameObject(Node& node);
  /// Notes where each name is found in a resource's tree. The first body that is seen answers for all later ones.
  static void SetTransformChildData(const std::string& respath, const Ref<Node>& obj);
  /// Notes the paths of a body as it arrives, before anything is hung on it that could pass for one of its nodes.
  NATIVE static void NoteBody(const ModelObject& owner);
  /// The node that stands for a point of that model: its anchor when its data defines one and it has a body (the
  /// component is made then), else its body's node of that name or its render root. Asking for a point that needs no
  /// anchor makes no component.
  NATIVE static Ref<Node> PointOf(ModelObject& owner, const std::string& mpname);

  void Added() override;
  void Removed() override;

  /// The body's node of that name, or else the render root.
  Ref<Node> FindTranformByName(const std::string& mpName);
  Ref<MountPointData> GetDataByName(const std::string& mpname);
  /// In the world; zero when there is not even a render root.
  Vector3 GetPositionByName(const std::string& mpname);
  Vector3 GetForwardByName(const std::string& mpname);
  /// Of the bindings to bones that are made before the body arrives, only the last is remembered.
  void BindToMountPoint(const Ref<Node>& source, const std::string& mpname, float pos_x, float pos_y, float pos_z,
                        float fw_x, float fw_y, float fw_z);

  /// Takes the data of the current resource. A resource without any keeps that of the one before.
  void ReSetData();
  void AllMountToBody();
  /// Does nothing unless the point has an anchor.
  void MountToBody(const MountPointData& data);

  void OnMainBodyAttached(const Any& value, const Any& attachParam);
  void OnMainBodyAttached2(const Any& value, const Any& attachParam);
  void OnMainBodyReplace(const Any& value, const Any& attachParam);
  /// Gives the anchors back.
  void OnSelfRelease();

 private:
  struct Binding {
    Weak<Node> source;
    std::string mountPoint;
    Vector3 position;
    Vector3 angles;
  };

  Ref<Node> Body() const;
  static Ref<Node> FindNodeOf(const ModelObject& owner, const std::string& mpName);
  /// Makes it when the point is defined in data; nothing otherwise.
  Ref<Node> AnchorOf(const std::string& mpname);
  Ref<Node> NodeOf(const std::string& mpname);
  void BindToBone(const Binding& binding);

  Weak<ModelObject> m_Obj;
  std::string m_CurResPath;
  Ref<MountPointList> m_Data;  ///< the manager's own list
  std::map<std::string, Ref<Node>> m_ObjectList;
  Binding m_waiting;
  Subscriptions m_subscriptions;
};

}  // namespace MountPoint

using MountPoint::MountpointComponent;
