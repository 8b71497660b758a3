#pragma once

#include "base/math/matrix.h"
#include "engine/scene/component.h"
#include "engine/scene/skeleton.h"

namespace Engine {

class IPlacement;
class Scene;

/// A named place in the scene graph, with children and components. A parent owns its children and a scene its roots.
///
/// A tree that is in no scene is a template: it is never active, so no hook runs in it, it lives as long as its root is
/// held, and it may be built on a worker. Giving it a parent in a scene, or `Scene::Add`, brings it to life.
class Node final : public EngineObject {
 public:
  struct NATIVE Detached {};

  /// A new root of the active scene.
  explicit Node(std::string name = "Node");
  /// A new last child, at its parent's origin.
  Node(std::string name, Node& parent);
  /// A new template.
  NATIVE Node(Detached, std::string name);
  ~Node() override;

  PROPERTY const std::string& name() const { return m_name; }
  void set_name(std::string_view name) { m_name.assign(name); }  // reuses the text's storage
  /// Room for a name of that length, for a node that is given one name after another.
  NATIVE void ReserveName(size_t length) { m_name.reserve(length); }
  PROPERTY const std::string& tag() const { return m_tag; }
  void set_tag(std::string tag) { m_tag = std::move(tag); }
  /// Its own: children do not inherit it. A number outside 0..31 is refused with a logged error.
  PROPERTY int layer() const { return m_layer; }
  void set_layer(int layer);

  PROPERTY bool activeSelf() const { return m_activeSelf; }
  PROPERTY bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  // ----- The tree

  PROPERTY Ref<Node> parent() const { return m_parent; }
  /// The same without taking a reference, for passes over many nodes.
  NATIVE const Node* parentNode() const { return m_parent; }
  void set_parent(const Ref<Node>& parent) { SetParent(parent); }
  /// Makes it the last child of `parent`, or a root. It keeps its world pose, or else its local values. A cycle is
  /// refused with a logged error.
  void SetParent(const Ref<Node>& parent, bool keepWorldPose = true);
  PROPERTY Node& root();
  /// Empty for a template.
  PROPERTY Ref<Scene> scene() const;
  /// True for the node itself too.
  bool IsChildOf(const Node& ancestor) const;

  PROPERTY int childCount() const { return static_cast<int>(m_children.size()); }
  Node& GetChild(int index) const;
  /// Not for walks during which a hook can change the tree.
  NATIVE const std::vector<Ref<Node>>& children() const { return m_children; }
  PROPERTY int siblingIndex() const;
  /// Takes it out and inserts it again at the index, which is clamped.
  void set_siblingIndex(int index);

  /// A child by name, or a descendant by "a/b" path. Inactive nodes count.
  Ref<Node> FindChild(std::string_view path) const;
  /// The first node of that name in this tree, depth first, itself included. Inactive nodes count.
  Ref<Node> FindInTree(std::string_view name);
  /// An active node of any loaded scene, persistent ones included, by name or by a path that starts with that name.
  static Ref<Node> Find(std::string_view path);
  static Ref<Node> FindWithTag(std::string_view tag);
  /// Every active node of the loaded scenes with that tag, in the order `FindWithTag` meets them.
  static std::vector<Ref<Node>> FindAllWithTag(std::string_view tag);

  /// Lets it survive scene changes, wherever it is moved later.
  void MarkPersistent();

  /// A deep copy with the same name and local pose, as a root of the active scene or as the last child of `parent`.
  /// Stored references into the tree point into the copy; all others are kept.
  Ref<Node> Clone(const Ref<Node>& parent = nullptr) const;
  /// The same as a template.
  Ref<Node> CloneDetached() const;

  // ----- The pose. Every value can be read straight after a write. Rotations are normalised when written.

  PROPERTY const Vector3& localPosition() const {
    if (m_skeleton) PullPose();
    return m_localPosition;
  }
  void set_localPosition(const Vector3& position);
  PROPERTY const Quaternion& localRotation() const {
    if (m_skeleton) PullPose();
    return m_localRotation;
  }
  void set_localRotation(const Quaternion& rotation);
  /// Angles that were written read back as written, in [0, 360), so that one can be changed without the others.
  PROPERTY Vector3 localEulerAngles() const;
  void set_localEulerAngles(const Vector3& angles);
  PROPERTY const Vector3& localScale() const {
    if (m_skeleton) PullPose();
    return m_localScale;
  }
  void set_localScale(const Vector3& scale);
  /// All three at once, for animation. The rotation must be a unit quaternion.
  NATIVE void SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    m_localPosition = position;
    m_localRotation = rotation;
    m_localScale = scale;
    m_hasWrittenAngles = false;
    PoseChanged();
  }

  // ----- Skeletons: an animation that keeps the poses of many nodes in one buffer

  /// The skeleton whose buffer holds this node's pose and world matrix, or null when the node holds its own. Reading
  /// and writing the node read and write that buffer. A new parent takes the node out.
  NATIVE const Skeleton* skeleton() const { return m_skeleton; }
  /// Its place in that skeleton.
  NATIVE int boneIndex() const { return m_boneIndex; }
  /// Whether a component asked to hear of each move, as a collider does.
  NATIVE bool isPoseWatched() const { return m_poseIsWatched; }

  PROPERTY Vector3 position() const { return localToWorld().position(); }
  void set_position(const Vector3& position);
  PROPERTY Quaternion rotation() const;
  void set_rotation(const Quaternion& rotation);
  PROPERTY Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& angles);
  /// The world scale along its own axes; exact unless a turned node lies under an uneven scale.
  PROPERTY Vector3 lossyScale() const;
  PROPERTY Vector3 forward() const { return rotation() * Vector3::forward; }
  void set_forward(const Vector3& direction) { set_rotation(Quaternion::LookRotation(direction)); }
  PROPERTY Vector3 right() const { return rotation() * Vector3::right; }
  PROPERTY Vector3 up() const { return rotation() * Vector3::up; }

  PROPERTY const Matrix4x4& localToWorld() const {
    if (m_skeleton) return m_skeleton->World(m_boneIndex);
    if (m_worldIsStale) RefreshWorld();
    return m_world;
  }
  /// Changes whenever the world matrix may have changed, so that work done from it can be kept while it stays.
  NATIVE uint32_t worldStamp() const { return m_skeleton ? m_worldStamp + m_skeleton->moves() : m_worldStamp; }
  PROPERTY Matrix4x4 worldToLocal() const { return localToWorld().inverse(); }
  Vector3 TransformPoint(const Vector3& point) const { return localToWorld().MultiplyPoint3x4(point); }
  /// An axis of zero scale gives 0.
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(const Vector3& direction) const;

  /// Moves or turns it along its own axes, or along the world's.
  void Translate(const Vector3& offset, bool inWorld = false);
  void Rotate(const Vector3& angles, bool inWorld = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  /// Turns +z toward a world point. Does nothing when it is already there.
  void LookAt(const Vector3& point, const Vector3& up = Vector3::up);

  // ----- Components. Searches match subclasses and interfaces, and go depth first with the node itself first.

  template <class T, class... A>
  Ref<T> AddComponent(A&&... args) {
    Ref<T> component = New<T>(std::forward<A>(args)...);
    Attach(*component);
    return component;
  }
  /// Throws when the type is no component that can be made.
  Ref<Component> AddComponent(const Type& type);

  template <class T>
  Ref<T> GetComponent() const {
    return Detail::FromObject<T>(GetComponent(TypeOf<T>()).get());
  }
  template <class T>
  Ref<T> GetOrAddComponent() {
    Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return Detail::FromObject<T>(GetComponentInChildren(TypeOf<T>(), includeInactive).get());
  }
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const {
    return Detail::FromObject<T>(GetComponentInParent(TypeOf<T>(), includeInactive).get());
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return Narrow<T>(GetComponents(TypeOf<T>()));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return Narrow<T>(GetComponentsInChildren(TypeOf<T>(), includeInactive));
  }

  Ref<Component> GetComponent(const Type& type) const;
  /// Without `includeInactive`, children that are switched off are passed over; the node itself always counts.
  Ref<Component> GetComponentInChildren(const Type& type, bool includeInactive = false) const;
  Ref<Component> GetComponentInParent(const Type& type, bool includeInactive = false) const;
  std::vector<Ref<Component>> GetComponents(const Type& type) const;
  std::vector<Ref<Component>> GetComponentsInChildren(const Type& type, bool includeInactive = false) const;
  /// In the order of adding. Walk it by index, with a copy of the entry, when calling into them.
  NATIVE const std::vector<Ref<Component>>& components() const { return m_components; }
  /// Grows whenever a component is attached, so that what was found among them may be kept while it stays the same.
  NATIVE uint32_t componentsAttached() const { return m_componentsAttached; }

  /// Calls the public method of that name, which takes one text, on each component that has one. False when none has.
  bool CallMethod(std::string_view method, const std::string& text);

 private:
  friend class Component;
  friend class Skeleton;
  friend class Scene;
  friend class Scenes;

  template <class T>
  static std::vector<Ref<T>> Narrow(const std::vector<Ref<Component>>& components) {
    std::vector<Ref<T>> narrowed;
    narrowed.reserve(components.size());
    for (const auto& component : components) narrowed.push_back(Detail::FromObject<T>(component.get()));
    return narrowed;
  }

  void Attach(Component& component);
  /// The component that places the node, if any.
  Ref<IPlacement> Placement() const;
  /// Moves it in the tree, without hooks: under `parent`, or with none among the roots of `scene`, or nowhere.
  void Relink(Node* parent, Scene* scene);
  std::vector<Ref<Node>>* Siblings() const;
  /// Brings the active flags of the tree up to date, then fires the hooks that this calls for.
  void RefreshActive();
  void PropagateActive(std::vector<Ref<Component>>& affected);
  /// Fires a hook on the created components of the node, or of its tree.
  void Notify(void (Component::*hook)(), bool wholeTree);
  /// With `onlyHearingParent`, passes over those known not to listen to a change of parent.
  void CollectCreated(std::vector<Ref<Component>>& found, bool wholeTree, bool onlyHearingParent = false) const;
  void Dismantle() override;

  /// After a write of its own pose.
  void PoseChanged() {
    if (m_skeleton) {
      WroteView();
    } else if (!m_worldIsStale) {
      MarkWorldStale();
    }
  }
  /// After a move of its parent's world matrix.
  void ParentMoved() {
    if (m_skeleton) {
      m_skeleton->Moved();
    } else if (!m_worldIsStale) {
      MarkWorldStale();
    }
  }
  void MarkWorldStale();
  void RefreshWorld() const;

  // As a view of a skeleton.
  LocalPose CurrentPose() const { return {localRotation(), localPosition(), localScale()}; }
  void BecomeView(Skeleton& skeleton, int index);
  /// Holds its pose and world matrix again.
  void LeaveView(const LocalPose& pose, const Matrix4x4& world);
  void PullPose() const;
  void WroteView();
  /// Out of the skeleton that it views or hangs on, before a new parent.
  void LeaveSkeleton();
  void WatchPose();
  void TellMoved() {
    for (const Ref<Component>& component : m_components) component->OnMoved();
  }

  // What a walk of the tree reads (the active flags, the links, the lists) comes first, beside the object's own count
  // and state, so that switching a body off or moving it touches one or two lines of each node and not four.
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_persistent = false;
  /// Whether a component that places the node was ever attached, so that a move of the others asks none of theirs.
  bool m_mayHavePlacement = false;
  /// When it is set, so is that of every node below.
  mutable bool m_worldIsStale = true;
  bool m_poseIsWatched = false;
  mutable bool m_hasWrittenAngles = false;
  uint8_t m_layer = 0;
  Node* m_parent = nullptr;
  Scene* m_scene = nullptr;  ///< of a root
  std::vector<Ref<Node>> m_children;
  std::vector<Ref<Component>> m_components;
  Skeleton* m_skeleton = nullptr;
  int m_boneIndex = -1;
  uint32_t m_worldStamp = 0;
  uint32_t m_componentsAttached = 0;
  /// The skeleton's count of moves when its pose was last read from it.
  mutable uint32_t m_poseSeen = 0;
  /// The skeleton that tells it of the moves of its parent, a view.
  Skeleton* m_hangsOn = nullptr;
  mutable Matrix4x4 m_world;
  mutable Quaternion m_localRotation;
  mutable Vector3 m_localPosition;
  mutable Vector3 m_localScale = Vector3::one;
  Vector3 m_writtenAngles;
  std::string m_name;
  std::string m_tag;
};

}  // namespace Engine
