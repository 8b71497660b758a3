/*
 * Resolves names within a model to nodes, and hangs other nodes there. Binding by mount point goes
 * through the destination's MountpointComponent, which can wait for a body, while binding by bone
 * names searches the node tree and hangs at once. The tree search is shared by the bone binding,
 * the position query and SetObjectMountPoint2, which builds nodes from the data of
 * MountPointDataMgr. The id table read by ParserData is separate from that data.
 */
#include "logic/mount/mount_point_manager.h"

#include "base/text/text.h"
#include "logic/mount/internal/placing.h"
#include "logic/mount/mountpoint_component.h"

using Engine::Node;

namespace MountPoint {

void MountPointManager::Init(const std::string& text) { ParserData(text, m_MountPointDic); }

Ref<MountPointManager::IdTable> MountPointManager::ParserData(const std::string& text,
                                                              const Ref<IdTable>& mountPointDic) {
  for (const std::string& line : Text::Split(text, "\r\n")) {
    const std::vector<std::string> pieces = Text::Split(line, '\t');
    // An id, two names and two vectors of three numbers make 9 pieces: 3 to 5 are the position, 6
    // to 8 the rotation. Further pieces are ignored.
    if (pieces.size() < 9) continue;
    const int id = Text::Parse<int32_t>(pieces[0]);
    const auto data = New<MountPointRawData>();
    data->name = pieces[1];
    data->fatherName = pieces[2];
    data->Position = ParseVector(pieces, 3);
    data->Rotation = ParseVector(pieces, 6);
    // A repeated id replaces the earlier entry. All values are parsed by now, so a number that
    // throws leaves no partial entry, though the lines before it stay in the table.
    mountPointDic->items()[id] = data;
  }
  return mountPointDic;
}

void MountPointManager::LoadMountPointData(const std::string& sText) {
  MountPointDataMgr::Instance().LoadMountPointData(sText);
}

void MountPointManager::BindTo2(const Ref<Node>& sourceObject, const Ref<ModelObject>& destObject,
                                const std::string& mpName, const Vector3& pos, const Vector3& fw) {
  BindTo2(sourceObject, destObject, mpName, pos.x, pos.y, pos.z, fw.x, fw.y, fw.z);
}

void MountPointManager::BindTo2(const Ref<Node>& sourceObject, const Ref<ModelObject>& destObject,
                                const std::string& mpName, float pos_x, float pos_y, float pos_z, float fw_x,
                                float fw_y, float fw_z) {
  if (!sourceObject || !destObject) return;
  sourceObject->SetActive(true);
  destObject->GetOrAddComponent<MountpointComponent>()->BindToMountPoint(sourceObject, mpName, pos_x, pos_y, pos_z,
                                                                         fw_x, fw_y, fw_z);
}

void MountPointManager::BindTo2(const Ref<Node>& sourceObject, const Ref<ModelObject>& destObject,
                                const std::string& fatherName, const std::string& name, float position_x,
                                float position_y, float position_z, float rotation_x, float rotation_y,
                                float rotation_z) {
  if (!sourceObject || !destObject) return;
  const Vector3 position{position_x, position_y, position_z}, rotation{rotation_x, rotation_y, rotation_z};
  // An empty name must not reach FindChildTransform, which would answer with the render root
  // itself. It goes the mount point way like an unknown bone.
  const Ref<Node> father =
      fatherName.empty() ? nullptr : FindChildTransform(destObject->RenderGameObject(), fatherName);
  if (!father) return BindTo2(sourceObject, destObject, fatherName, position, rotation);
  // An empty `name` gives the father back, and an unknown one settles for the father in the next
  // line.
  const Ref<Node> bone = FindChildTransform(father, name);
  Hang(sourceObject, bone ? bone : father, position, rotation);
}

Vector3 MountPointManager::GetMountPointPosByName(ModelObject& obj, const std::string& mpName) {
  const Ref<Node> node = MountpointComponent::PointOf(obj, mpName);
  // PointOf falls back to the render root for an unknown name, so zero stands for a model without
  // a render root.
  return node ? node->position() : Vector3::zero;
}

Vector3 MountPointManager::GetMountPointForByName(ModelObject& obj, const std::string& mpName) {
  const Ref<Node> node = MountpointComponent::PointOf(obj, mpName);
  return node ? node->forward() : Vector3::zero;
}

Vector3 MountPointManager::GetPositionForGameObject(Node& gameObject, std::string_view fatherName, float postion_x,
                                                    float postion_y, float postion_z) {
  const Ref<Node> father = FindChildTransform(&gameObject, fatherName);
  // Without that bone, the point is taken in the space of the node itself.
  return (father ? *father : gameObject).TransformPoint({postion_x, postion_y, postion_z});
}

Ref<Node> MountPointManager::FindChildTransform(const Ref<Node>& transform, std::string_view sTagName) {
  if (!transform || sTagName.empty()) return transform;
  // Descendants go first, so a child that shares the root's name wins over the root.
  if (Ref<Node> found = DeepFindChild(transform, sTagName)) return found;
  return transform->name() == sTagName ? transform : nullptr;
}

Ref<Node> MountPointManager::DeepFindChild(const Ref<Node>& transform, std::string_view name) {
  if (!transform) return nullptr;
  Ref<Node> found = transform->FindChild(name);
  // Each child's subtree is searched to its end before the next one. With children B and D, a
  // match at B/C/X is found before one at D/X, but a direct child X comes before both.
  for (int i = 0; !found && i < transform->childCount(); ++i) found = DeepFindChild(&transform->GetChild(i), name);
  return found;
}

void MountPointManager::SetObjectMountPoint2(const Ref<Node>& obj, const std::string& path) {
  const Ref<MountPointList> points = MountPointDataMgr::Instance().GetMountPointData2(path);
  if (!obj || !points) return;
  for (int i = 0; i < points->Count(); ++i) {
    const Ref<MountPointData> point = points->At(i);
    // A point that lacks a name or a parent hangs straight under `obj`, with no search for an
    // existing node.
    Ref<Node> parent = obj;
    if (!point->name.empty() && !point->parent.empty()) {
      parent = FindChildTransform(obj, point->parent);
      // A node of that name may belong to the model or come from an earlier call, and is not built
      // twice. Points hung earlier in this loop can serve as parents, so a parent point has to
      // stand before its children in the data.
      if (!parent || FindChildTransform(obj, point->name)) continue;
    }
    Hang(New<Node>(point->name, *parent), parent, point->position, point->rotation);
  }
}

}  // namespace MountPoint
