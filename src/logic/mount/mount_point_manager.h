#pragma once

#include "base/dictionary.h"
#include "core/core_singleton.h"
#include "logic/model/model_object.h"

namespace MountPoint {

struct MountPointRawData final : Object {
  std::string name;
  std::string fatherName;
  Vector3 Position;
  Vector3 Rotation;
};

/// Finds and binds to the named places of a model: its bones, and the points that `MountPointDataMgr` defines. An
/// unknown name means the render root. A bound node keeps its local scale.
class MountPointManager final : public CoreSingleton<MountPointManager> {
 public:
  using Node = Engine::Node;
  using IdTable = Dictionary<int, Ref<MountPointRawData>>;
  using PathTable = Dictionary<std::string, Ref<Dictionary<std::string, std::string>>>;

  /// Reads into `m_MountPointDic`.
  void Init(const std::string& text);
  /// Adds to the table, and gives it. A line, ended by CR LF, is an id and the values of a `MountPointRawData`,
  /// separated by TABs. Short lines are skipped; a bad number throws.
  Ref<IdTable> ParserData(const std::string& text, const Ref<IdTable>& mountPointDic);
  /// See `MountPointDataMgr`. For any thread.
  void LoadMountPointData(const std::string& sText);

  /// Switches the node on and hangs it there, now or when the body arrives. `fw` is local Euler angles.
  NATIVE void BindTo2(const Ref<Node>& sourceObject, const Ref<ModelObject>& destObject, const std::string& mpName,
                      const Vector3& pos, const Vector3& fw);
  void BindTo2(const Ref<Node>& sourceObject, const Ref<ModelObject>& destObject, const std::string& mpName,
               float pos_x, float pos_y, float pos_z, float fw_x, float fw_y, float fw_z);
  /// Under the bone `name` below the bone `fatherName`. When that is no bone, it is taken for a mount point.
  void BindTo2(const Ref<Node>& sourceObject, const Ref<ModelObject>& destObject, const std::string& fatherName,
               const std::string& name, float position_x, float position_y, float position_z, float rotation_x,
               float rotation_y, float rotation_z);

  Vector3 GetMountPointPosByName(ModelObject& obj, const std::string& mpName);
  Vector3 GetMountPointForByName(ModelObject& obj, const std::string& mpName);
  /// The world position of a point under a bone.
  Vector3 GetPositionForGameObject(Node& gameObject, std::string_view fatherName, float postion_x, float postion_y,
                                   float postion_z);

  /// As `DeepFindChild`, but an empty name, or failing all else its own, gives the node itself.
  Ref<Node> FindChildTransform(const Ref<Node>& transform, std::string_view sTagName);
  /// A child by name or path; failing that, the same below each child in turn.
  Ref<Node> DeepFindChild(const Ref<Node>& transform, std::string_view name);
  /// Builds real nodes into a model for the mount points of the first resource whose path contains `path`.
  void SetObjectMountPoint2(const Ref<Node>& obj, const std::string& path);

  Ref<IdTable> m_MountPointDic = New<IdTable>();
  /// For scripts to fill and read.
  Ref<PathTable> m_Path_Path = New<PathTable>();
};

}  // namespace MountPoint

using MountPoint::MountPointManager;
