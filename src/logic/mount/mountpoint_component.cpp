/*
 * Gives the mount points in a model's data real nodes, the anchors, and hangs other nodes on them.
 * An anchor is made when its name is first asked for, from a shared pool of spares if it has one,
 * and MountToBody puts it under its bone. A name without data is looked up as a bone, through
 * child paths noted per resource path and shared between components. When the body is replaced,
 * the anchors come off with what they carry, and the next body gets them back. On removal they are
 * reset and released.
 */
#include "logic/mount/mountpoint_component.h"

#include <unordered_map>

#include "logic/mount/internal/placing.h"

using Engine::Node;

namespace MountPoint {
namespace {

using PathsByName = std::unordered_map<std::string, std::string>;

/// By resource path.
std::unordered_map<std::string, PathsByName>& ChildPaths() {
  // Never destroyed, like the spare anchors below, so both stay usable while other statics go down
  // at exit.
  static auto* const m_ChildPath = new std::unordered_map<std::string, PathsByName>;
  return *m_ChildPath;
}

std::vector<Ref<Node>>& SpareAnchors() {
  static auto* const m_GameObjectPool = new std::vector<Ref<Node>>;
  return *m_GameObjectPool;
}

void NotePaths(const Node& parent, const std::string& prefix, PathsByName& paths) {
  for (const Ref<Node>& child : parent.children()) {
    const std::string path = prefix + child->name();
    // The first path noted for a name stays. With a child `a` that holds an `x`, followed by a
    // child `x`, the name `x` leads to "a/x".
    paths.try_emplace(child->name(), path);
    NotePaths(*child, path + '/', paths);
  }
}

/// The point of that name in a model's data, or nothing.
Ref<MountPointData> FindData(const Ref<MountPointList>& data, const std::string& mpname) {
  if (!data) return nullptr;
  for (const Ref<MountPointData>& point : *data) {
    if (point->name == mpname) return point;
  }
  return nullptr;
}

}  // namespace

void MountpointComponent::ClearPool() { Clear(); }

Ref<Node> MountpointComponent::GetGameObject() {
  Ref<Node> node;
  // The pop also runs after a hit, so the node handed out leaves the pool, and null entries met on
  // the way are dropped.
  for (auto& spares = SpareAnchors(); !node && !spares.empty(); spares.pop_back()) node = spares.back();
  if (!node) node = New<Node>();
  node->MarkPersistent();
  return node;
}

void MountpointComponent::ReleaseGameObject(Node& node) {
  // A full pool takes no more, and the node is destroyed instead.
  if (std::ssize(SpareAnchors()) >= m_MaxGameObjectNum) return node.Destroy();
  SpareAnchors().emplace_back(&node);
}

void MountpointComponent::SetTransformChildData(const std::string& respath, const Ref<Node>& obj) {
  // The first body of a resource is walked, and later ones reuse its paths.
  if (!obj || ChildPaths().contains(respath)) return;
  PathsByName& paths = ChildPaths()[respath];
  NotePaths(*obj, "", paths);
  // A descendant named like the body itself is dropped, so a lookup of that name ends at the
  // render root.
  paths.erase(obj->name());
}

void MountpointComponent::Added() {
  const Ref<ModelObject> owner = Cast<ModelObject>(Owner());
  m_Obj = owner;
  m_CurResPath = owner->MData().ResPath();
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyReplace, {this, &MountpointComponent::OnMainBodyReplace});
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyAttached, {this, &MountpointComponent::OnMainBodyAttached});
  m_subscriptions.Add(*owner, NotifyMessage::MainBodyAttached2, {this, &MountpointComponent::OnMainBodyAttached2});
  ReSetData();
  // No anchor exists yet, so this only notes the child paths of a body that is already there.
  AllMountToBody();
}

void MountpointComponent::Removed() {
  // Before the rest is cleared, since the anchors have to be off the model and released before the
  // component is recovered.
  OnSelfRelease();
  m_subscriptions.WithdrawAll();
  m_Obj = nullptr;
  m_CurResPath.clear();
  m_Data = nullptr;
  m_waiting = {};
  Recovery(this);
}

void MountpointComponent::NoteBody(const ModelObject& owner) {
  const std::string& resource = owner.MData().ResPath();
  // Bodies without a resource path would share one entry. They are left to FindNodeOf, which notes
  // theirs anew at each lookup.
  if (!resource.empty()) SetTransformChildData(resource, owner.MainBody());
}

Ref<Node> MountpointComponent::PointOf(ModelObject& owner, const std::string& mpname) {
  Ref<MountpointComponent> points = owner.GetComponent<MountpointComponent>();
  if (!points && owner.MainBody()) {
    const Ref<MountPointList> data = MountPointDataMgr::Instance().GetMountPointData(owner.MData().ResPath());
    // The component is added only for a name that the data defines; a plain bone is found without
    // it.
    if (FindData(data, mpname)) points = owner.GetOrAddComponent<MountpointComponent>();
  }
  return points ? points->NodeOf(mpname) : FindNodeOf(owner, mpname);
}

Ref<Node> MountpointComponent::FindTranformByName(const std::string& mpName) {
  const Ref<ModelObject> owner = m_Obj.Lock();
  return owner ? FindNodeOf(*owner, mpName) : nullptr;
}

Ref<Node> MountpointComponent::FindNodeOf(const ModelObject& owner, const std::string& mpName) {
  const Ref<Node> body = owner.MainBody();
  Ref<Node> found;
  if (body && !mpName.empty()) {
    const std::string& resource = owner.MData().ResPath();
    if (resource.empty()) ChildPaths().erase(resource);  // bodies that were not loaded have nothing in common
    SetTransformChildData(resource, body);
    const PathsByName& paths = ChildPaths()[resource];
    // The path may come from another body of the same resource. If this body has no such child,
    // the render root stands in.
    if (const auto path = paths.find(mpName); path != paths.end()) found = body->FindChild(path->second);
  }
  return found ? found : owner.RenderGameObject();
}

Ref<MountPointData> MountpointComponent::GetDataByName(const std::string& mpname) { return FindData(m_Data, mpname); }

Vector3 MountpointComponent::GetPositionByName(const std::string& mpname) {
  const Ref<Node> node = NodeOf(mpname);
  return node ? node->position() : Vector3::zero;
}

Vector3 MountpointComponent::GetForwardByName(const std::string& mpname) {
  const Ref<Node> node = NodeOf(mpname);
  return node ? node->forward() : Vector3::zero;
}

void MountpointComponent::BindToMountPoint(const Ref<Node>& source, const std::string& mpname, float pos_x, float pos_y,
                                           float pos_z, float fw_x, float fw_y, float fw_z) {
  const Binding binding{source, mpname, {pos_x, pos_y, pos_z}, {fw_x, fw_y, fw_z}};
  // A point from the data gets its anchor even without a body, and the source rides along when
  // that anchor is mounted. Any other name is a bone, which needs the body, so until then the
  // binding is kept in m_waiting, which holds the latest one.
  if (const Ref<Node> anchor = AnchorOf(mpname)) {
    Hang(source, anchor, binding.position, binding.angles);
  } else if (Body()) {
    BindToBone(binding);
  } else {
    m_waiting = binding;
  }
}

void MountpointComponent::ReSetData() {
  // The list in hand stays when the table has none for this path. A newly loaded table is seen
  // when the path changes or the component is added again.
  if (const auto data = MountPointDataMgr::Instance().GetMountPointData(m_CurResPath)) m_Data = data;
}

void MountpointComponent::AllMountToBody() {
  if (!Body()) return;
  SetTransformChildData(m_CurResPath, Body());  // now, before anything that is bound could pass for a bone
  // Points that nobody has asked for have no anchor, and MountToBody passes over them.
  for (int i = 0; m_Data && i < m_Data->Count(); ++i) MountToBody(*Ref(m_Data->At(i)));
}

void MountpointComponent::MountToBody(const MountPointData& data) {
  const auto found = m_ObjectList.find(data.name);
  if (found == m_ObjectList.end() || !found->second || !Body()) return;
  const Ref<Node> anchor = found->second;
  // An unknown bone gives the render root here, so null means that there is no root either.
  const Ref<Node> parent = FindTranformByName(data.parent);
  if (!parent) return;
  // The model may have a node for this point already. It is moved along with the anchor.
  for (const Ref<Node>& node : {parent->FindChild(data.name), anchor}) {
    if (!node) continue;
    // Hang keeps the local scale, so an old one would carry over to whatever is bound here.
    node->set_localScale(Vector3::one);
    Hang(node, parent, data.position, data.rotation);
  }
  anchor->SetActive(true);
}

void MountpointComponent::OnMainBodyAttached(const Any&, const Any&) {
  // The data is looked up again only for another resource. The anchors are hung in either case,
  // since OnMainBodyReplace took them off.
  if (const std::string path = m_Obj->MData().ResPath(); path != m_CurResPath) {
    m_CurResPath = path;
    ReSetData();
  }
  AllMountToBody();
}

// When nothing was waiting, the empty binding has no source and BindToBone returns at once.
void MountpointComponent::OnMainBodyAttached2(const Any&, const Any&) { BindToBone(std::exchange(m_waiting, {})); }

void MountpointComponent::OnMainBodyReplace(const Any&, const Any&) {
  // Walks a copy, so the list may change meanwhile. The anchors stay listed, with their children,
  // for the next body.
  for (const auto& [name, anchor] : std::map(m_ObjectList)) Unhang(anchor);
}

void MountpointComponent::OnSelfRelease() {
  for (const auto& [name, anchor] : std::exchange(m_ObjectList, {})) {
    Unhang(anchor);
    if (!anchor) continue;
    // What a script left hanging must not turn up on the anchor's next owner.
    for (const Ref<Node>& child : std::vector(anchor->children())) Unhang(child);
    // The next owner's MountToBody sets position, angles and scale again, but an anchor can be
    // used before it has a body, and then this pose counts.
    anchor->SetLocalPose(Vector3::zero, Quaternion::identity, Vector3::one);
    ReleaseGameObject(*anchor);
  }
}

Ref<Node> MountpointComponent::Body() const { return m_Obj ? m_Obj->MainBody() : nullptr; }

Ref<Node> MountpointComponent::AnchorOf(const std::string& mpname) {
  // An entry whose anchor is null counts as missing, and a new anchor takes its place.
  if (const auto found = m_ObjectList.find(mpname); found != m_ObjectList.end() && found->second) return found->second;
  const Ref<MountPointData> data = GetDataByName(mpname);
  if (!data) return nullptr;
  const Ref<Node> anchor = GetGameObject();
  anchor->set_name(mpname);
  // Listed before MountToBody runs, since that finds the anchor by name. Without a body it stays
  // unhung until AllMountToBody.
  m_ObjectList[mpname] = anchor;
  MountToBody(*data);
  return anchor;
}

Ref<Node> MountpointComponent::NodeOf(const std::string& mpname) {
  // A mere query makes no anchor while there is no body; the lookup then ends at the render root.
  const Ref<Node> anchor = Body() ? AnchorOf(mpname) : nullptr;
  return anchor ? anchor : FindTranformByName(mpname);
}

void MountpointComponent::BindToBone(const Binding& binding) {
  const Ref<Node> source = binding.source.Lock();
  // The link is weak, so the source may have gone while the binding waited.
  if (!source) return;
  Hang(source, FindTranformByName(binding.mountPoint), binding.position, binding.angles);
  // Sent after the hang, so listeners find the node in its place.
  m_Obj->Notify(NotifyMessage::BindSuccess, source->name());
}

}  // namespace MountPoint
