/*
 * Keeps the tree of nodes, its cached active flags and the component lists, and tells components
 * of changes. A change first sets links and flags and collects the components concerned, and only
 * then calls them, so that a hook meets a consistent tree and may change it again. Relink alone
 * edits the links and calls no hooks; SetParent and Dismantle build on it. Links to a parent or
 * scene are plain pointers, while the lists of children and components hold references, which is
 * why many steps below first take a reference of their own.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/placement.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

/// The objects that one change has to visit, fixed before the first hook runs. Changes nest, so they share a stack,
/// which keeps its room from one change to the next.
template <class T>
class Fixed {
 public:
  Fixed() = default;
  explicit Fixed(const std::vector<Ref<T>>& members) { s_stack.insert(s_stack.end(), members.begin(), members.end()); }
  Fixed(const Fixed&) = delete;
  ~Fixed() {
    while (s_stack.size() > m_first) {
      // Moved out and popped before it is released, because the release may run a destructor that
      // uses this stack.
      const Ref<T> last = std::move(s_stack.back());
      s_stack.pop_back();
    }
  }

  std::vector<Ref<T>>& members() { return s_stack; }

  /// Skips those destroyed meanwhile.
  template <class F>
  void Tell(F tell) {
    // By index up to a fixed end: a nested change pushes its entries above this part, which may
    // move the storage, and pops them before it returns.
    for (size_t i = m_first, end = s_stack.size(); i < end; ++i) {
      if (T* member = s_stack[i].get()) tell(*member);
    }
  }

 private:
  static inline thread_local std::vector<Ref<T>> s_stack;
  // Read before the constructor's body inserts anything. With 3 entries of an outer change on the
  // stack, a nested one starts at 3 and shrinks it back to 3.
  size_t m_first = s_stack.size();
};
using Audience = Fixed<Component>;

/// Visits the tree depth first until `visit` gives true, and gives that node.
template <class N, class F>
N* Search(N& node, bool includeInactive, const F& visit) {
  if (visit(node)) return &node;
  for (const Ref<Node>& child : node.children()) {
    // The node's own switch is enough here, since the walk never goes below a node that is off.
    if (!includeInactive && !child->activeSelf()) continue;
    if (N* found = Search<N>(*child, includeInactive, visit)) return found;
  }
  return nullptr;
}

template <class F>
Node* SearchScenes(const F& visit) {
  for (const Ref<Node>& root : Scenes::AllRoots()) {
    if (!root->activeSelf()) continue;
    if (Node* found = Search<Node>(*root, false, visit)) return found;
  }
  return nullptr;
}

void AppendMatches(const Node& node, const Type& type, std::vector<Ref<Component>>& found) {
  for (const Ref<Component>& component : node.components()) {
    if (type.IsInstance(*component)) found.push_back(component);
  }
}

}  // namespace

Node::Node(Detached, std::string name) : m_name(std::move(name)) {}

Node::Node(std::string name) : m_name(std::move(name)) {
  Relink(nullptr, &Scenes::active());
  // There are no components yet, so this only sets the flag.
  RefreshActive();
}

Node::Node(std::string name, Node& parent) : m_name(std::move(name)) { SetParent(&parent, false); }

Node::~Node() {
  LeaveSkeleton();
  // Children and components may be held elsewhere and outlive the node, so their plain pointers to
  // it are cleared.
  for (const Ref<Node>& child : m_children) child->m_parent = nullptr;
  for (const Ref<Component>& component : m_components) component->m_node = nullptr;
}

void Node::set_layer(int layer) {
  if (layer < 0 || layer >= Layers::Count) {
    Log::Error(fmt::format("The node \"{}\" cannot be on layer {}.", m_name, layer));
    return;
  }
  m_layer = static_cast<uint8_t>(layer);
}

void Node::SetActive(bool active) {
  m_activeSelf = active;
  RefreshActive();
}

void Node::RefreshActive() {
  // The flags of the whole tree are settled before the first component is told.
  Audience audience;
  PropagateActive(audience.members());
  audience.Tell([](Component& component) { component.CatchUp(); });
}

void Node::PropagateActive(std::vector<Ref<Component>>& affected) {
  // A root is active only in a scene, which is what keeps templates inactive.
  const bool active = m_activeSelf && !isDying() && (m_parent ? m_parent->m_activeInHierarchy : m_scene != nullptr);
  // An unchanged flag ends the descent, since nothing below depends on anything else further up.
  // Switching off a node whose parent is already off thus tells no component.
  if (std::exchange(m_activeInHierarchy, active) == active) return;
  // A body's nodes lie apart, each read in three places, and the count of each component taken on the way is atomic,
  // which holds back the loads after it: asked for first, the memory of the components and of the children arrives
  // together, not one by one.
  for (const Ref<Component>& component : m_components) __builtin_prefetch(component.identity());
  for (const Ref<Node>& child : m_children) {
    const auto* node = static_cast<const Node*>(child.identity());
    __builtin_prefetch(node);
    __builtin_prefetch(&node->m_activeInHierarchy);
    __builtin_prefetch(&node->m_components);
  }
  affected.insert(affected.end(), m_components.begin(), m_components.end());
  for (const Ref<Node>& child : m_children) child->PropagateActive(affected);
}

void Node::Notify(void (Component::*hook)(), bool wholeTree) {
  Audience audience;
  CollectCreated(audience.members(), wholeTree);
  audience.Tell([&](Component& component) { Guarded([&] { (component.*hook)(); }); });
}

void Node::CollectCreated(std::vector<Ref<Component>>& found, bool wholeTree, bool onlyHearingParent) const {
  for (const Ref<Component>& component : m_components) {
    if (component->isCreated() && (!onlyHearingParent || component->m_hearsParentChanges)) found.push_back(component);
  }
  if (!wholeTree) return;
  for (const Ref<Node>& child : m_children) child->CollectCreated(found, true, onlyHearingParent);
}

void Node::SetParent(const Ref<Node>& parent, bool keepWorldPose) {
  Node* const newParent = parent.get();
  if (newParent == m_parent || isDying()) return;
  // IsChildOf is also true for the node itself, so it cannot become its own parent.
  if (newParent && (newParent->IsChildOf(*this) || newParent->isDying())) {
    Log::Error(fmt::format("The node \"{}\" cannot become a child of \"{}\".", m_name, newParent->m_name));
    return;
  }

  // Hooks below may drop the last other reference to any of the three.
  const Ref<Node> self(this), from(m_parent), to(newParent);
  // The world pose is worked out only to be kept: a node that keeps its local values need not know it.
  const Matrix4x4 world = keepWorldPose ? localToWorld() : Matrix4x4();
  const Quaternion worldRotation = keepWorldPose ? rotation() : Quaternion();
  // Read before Relink, since only a root stores its scene.
  Scene* const ownScene = root().m_scene;
  // A persistent node that becomes a root goes to the persistent scene. A node from a template has
  // no scene here, and without a parent it stays in none.
  Relink(newParent, ownScene && m_persistent ? &Scenes::persistent() : ownScene);
  if (keepWorldPose) {
    set_position(world.position());
    set_rotation(worldRotation);
    const Matrix4x4 local = newParent ? newParent->worldToLocal() * world : world;
    // With the rotation taken out, the scale is left on the diagonal: a world scale of 1 under a
    // parent scaled by 2 gives 0.5. This uses the local rotation just set, so it has to come after
    // it. Any skew is dropped.
    const Matrix4x4 unturned = Matrix4x4::Rotate(Quaternion::Inverse(localRotation())) * local;
    set_localScale({unturned(0, 0), unturned(1, 1), unturned(2, 2)});
  }
  if (const Ref<IPlacement> placement = Placement()) {
    keepWorldPose ? placement->AdoptPosition() : placement->FollowParent();
  }

  // Components that the move creates have never known another parent, so they are not told.
  Audience audience;
  CollectCreated(audience.members(), true, true);
  RefreshActive();
  audience.Tell([](Component& component) { Guarded([&] { component.OnParentChanged(); }); });
  if (from) from->Notify(&Component::OnChildrenChanged, false);
  if (to) to->Notify(&Component::OnChildrenChanged, false);
}

std::vector<Ref<Node>>* Node::Siblings() const {
  if (m_parent) return &m_parent->m_children;
  return m_scene ? &m_scene->m_roots : nullptr;
}

void Node::Relink(Node* parent, Scene* scene) {
  // The sibling list may hold the only reference, and it is erased two lines on.
  Ref<Node> self(this);
  LeaveSkeleton();
  // Has to come before the new links are set, because Siblings and siblingIndex go by the old
  // ones.
  if (auto* siblings = Siblings()) siblings->erase(siblings->begin() + siblingIndex());
  m_parent = parent;
  m_scene = parent ? nullptr : scene;
  PoseChanged();
  if (parent && parent->m_skeleton) parent->m_skeleton->AddHanger(*this);
  // Siblings now gives the new list. With neither parent nor scene there is none, and the
  // reference is let go at the end.
  if (auto* siblings = Siblings()) siblings->push_back(std::move(self));
}

Node& Node::root() { return m_parent ? m_parent->root() : *this; }

Ref<Scene> Node::scene() const { return m_parent ? m_parent->scene() : m_scene; }

bool Node::IsChildOf(const Node& ancestor) const {
  return this == &ancestor || (m_parent && m_parent->IsChildOf(ancestor));
}

Node& Node::GetChild(int index) const {
  CheckIndex(index, childCount());
  return *m_children[index];
}

int Node::siblingIndex() const {
  const auto* siblings = Siblings();
  if (!siblings) return 0;
  // From the back: the newest nodes are the ones that move.
  return static_cast<int>(siblings->rend() - std::find(siblings->rbegin(), siblings->rend(), this)) - 1;
}

void Node::set_siblingIndex(int index) {
  auto* siblings = Siblings();
  if (!siblings) return;
  const auto from = siblings->begin() + siblingIndex();
  // Clamped to the last place: index 9 among 4 siblings means 3.
  const auto to = siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
  if (from == to) return;
  // Only the nodes between the two places shift by one. In A B C D, moving A to 2 gives B C A D,
  // and moving D to 1 gives A D B C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  if (m_parent) m_parent->Notify(&Component::OnChildrenChanged, false);
}

Ref<Node> Node::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const Ref<Node>& child : m_children) {
    if (child->m_name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    // When the rest of the path fails under this child, the next sibling of the same name is
    // tried.
    if (Ref<Node> found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Ref<Node> Node::FindInTree(std::string_view name) {
  return Search(*this, true, [&](const Node& node) { return node.m_name == name; });
}

Ref<Node> Node::Find(std::string_view path) {
  const size_t slash = path.find('/');
  Ref<Node> found;
  const Node* start = SearchScenes([&](Node& node) {
    if (node.m_name != path.substr(0, slash)) return false;
    found = slash == std::string_view::npos ? &node : node.FindChild(path.substr(slash + 1));
    // FindChild also gives inactive nodes; refusing one here lets the search go on to another
    // start of the same name.
    return found && found->m_activeInHierarchy;
  });
  // After a failed search `found` may still hold an inactive candidate, so `start` decides.
  return start ? found : nullptr;
}

Ref<Node> Node::FindWithTag(std::string_view tag) {
  return SearchScenes([&](const Node& node) { return node.m_tag == tag; });
}

std::vector<Ref<Node>> Node::FindAllWithTag(std::string_view tag) {
  std::vector<Ref<Node>> found;
  SearchScenes([&](Node& node) {
    if (node.m_tag == tag) found.emplace_back(&node);
    // Never satisfied, so the walk visits every active node.
    return false;
  });
  return found;
}

void Node::MarkPersistent() {
  m_persistent = true;
  // Only a root in a scene moves at once. For a child just the flag is set, which SetParent reads
  // when the child becomes a root.
  if (m_scene && m_scene != &Scenes::persistent()) Relink(nullptr, &Scenes::persistent());
}

void Node::Attach(Component& component) {
  if (isDying()) throw InvalidOperation("the node \"{}\" is being destroyed", m_name);
  component.m_node = this;
  m_components.emplace_back(&component);
  ++m_componentsAttached;
  if (auto* placement = dynamic_cast<IPlacement*>(&component)) {
    m_mayHavePlacement = true;
    placement->AdoptPosition();
  }
  // Last, so that hooks find the component already linked to its node and listed there.
  component.CatchUp();
}

Ref<IPlacement> Node::Placement() const {
  if (!m_mayHavePlacement) return nullptr;
  // The flag only says that one was attached at some time, so the list still has to be searched.
  for (const Ref<Component>& component : m_components) {
    if (Ref<IPlacement> placement = Cast<IPlacement>(component)) return placement;
  }
  return nullptr;
}

Ref<Component> Node::AddComponent(const Type& type) {
  // The type is tested before Create, so nothing is made of a type that is no component.
  const Ref<Component> component = type.DerivesFrom(TypeOf<Component>()) ? Cast<Component>(type.Create()) : nullptr;
  if (!component) throw InvalidArgument("{} is not a component that can be added", type.name());
  Attach(*component);
  return component;
}

Ref<Component> Node::GetComponent(const Type& type) const {
  for (const Ref<Component>& component : m_components) {
    if (type.IsInstance(*component)) return component;
  }
  return nullptr;
}

Ref<Component> Node::GetComponentInChildren(const Type& type, bool includeInactive) const {
  Ref<Component> found;
  Search(*this, includeInactive, [&](const Node& node) { return static_cast<bool>(found = node.GetComponent(type)); });
  return found;
}

Ref<Component> Node::GetComponentInParent(const Type& type, bool includeInactive) const {
  for (const Node* node = this; node; node = node->m_parent) {
    // An inactive ancestor is passed over, but the walk goes on to those above it.
    if (node != this && !includeInactive && !node->m_activeInHierarchy) continue;
    if (Ref<Component> found = node->GetComponent(type)) return found;
  }
  return nullptr;
}

std::vector<Ref<Component>> Node::GetComponents(const Type& type) const {
  std::vector<Ref<Component>> found;
  AppendMatches(*this, type, found);
  return found;
}

std::vector<Ref<Component>> Node::GetComponentsInChildren(const Type& type, bool includeInactive) const {
  std::vector<Ref<Component>> found;
  Search(*this, includeInactive, [&](const Node& node) {
    AppendMatches(node, type, found);
    return false;
  });
  return found;
}

bool Node::CallMethod(std::string_view method, const std::string& text) {
  bool called = false;
  Audience audience;
  CollectCreated(audience.members(), false);
  audience.Tell([&](Component& component) {
    const Type::TextMethod* found = component.GetType().FindTextMethod(method);
    if (!found) return;
    // Set before the call, so that it depends on the method being there and not on how the call
    // ends.
    called = true;
    Guarded([&] { found->call(component, text); });
  });
  return called;
}

void Node::Dismantle() {
  // The node already counts as dying, so this turns the whole tree inactive before anything in it
  // is destroyed.
  RefreshActive();

  // Fixed first, because hooks change both lists. What is already being destroyed further up the stack stays in them.
  Audience(m_components).Tell([](Component& component) { component.DestroyNow(); });
  Fixed<Node>(m_children).Tell([this](Node& child) {
    // A hook may have moved the child to another parent meanwhile, and then it lives on.
    if (child.m_parent == this) child.DestroyNow();
  });

  const Ref<Node> from(m_parent);
  Relink(nullptr, nullptr);
  // A parent that is itself being destroyed is not told of each child it loses.
  if (from && !from->isDying()) from->Notify(&Component::OnChildrenChanged, false);
}

}  // namespace Engine
