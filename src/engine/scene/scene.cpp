/*
 * Keeps the list of loaded scenes, the active one and the persistent one, and moves nodes into and
 * out of them. Hooks that run on the way may add, move or destroy nodes and scenes, so loops work
 * on copies of the lists and test each entry again before using it. Unloading first takes a scene
 * off the list, then rescues persistent nodes, destroys the rest and tells the listeners.
 */
#include "engine/scene/scene.h"

#include "engine/platform/log.h"

namespace Engine {

namespace {

struct World {
  // Allocated and never deleted, so it can still be used while other static objects are destroyed
  // at exit.
  static World& Instance() {
    static auto& world = *new World;
    return world;
  }

  std::vector<Ref<Scene>> loaded;
  Ref<Scene> active;
  Ref<Scene> persistent;
  Event<void(Scene&)> unloaded;
};

void RequireLoaded(const Scene& scene) {
  if (!scene.isLoaded()) throw InvalidOperation("the scene \"{}\" has been unloaded", scene.name());
}

}  // namespace

Scene::~Scene() {
  // What is left is a root whose own destruction unloaded the scene.
  for (const Ref<Node>& root : m_roots) {
    if (root) root->m_scene = nullptr;
  }
}

void Scene::Add(Node& node) {
  RequireLoaded(*this);
  // Keeps the node alive through `SetParent`, after which it may turn out to be dying.
  const Ref<Node> held(&node);
  node.SetParent(nullptr);
  if (!node.isDying()) AddAll({held});
}

void Scene::AddAll(const std::vector<Ref<Node>>& templates) {
  RequireLoaded(*this);
  for (const Ref<Node>& node : templates) node->Relink(nullptr, node->m_persistent ? &Scenes::persistent() : this);

  // Gathered over all templates before any component catches up, so that the walk is over when the
  // first one does.
  std::vector<Ref<Component>> affected;
  for (const Ref<Node>& node : templates) node->PropagateActive(affected);
  for (const Ref<Component>& component : affected) {
    if (component) component->CatchUp();
  }
}

// Repeats until a pass destroys nothing. If destroying a root leaves a child as a new root, the
// second pass takes that child and the third finds nothing.
void Scene::DestroyRoots() {
  // Hooks can make further roots of children. A root that is already dying stays listed until its own destruction
  // returns.
  for (bool destroyedAny = true; std::exchange(destroyedAny, false);) {
    const std::vector<Ref<Node>> roots = m_roots;
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
      // An earlier destruction in this pass may have ended this root or moved it to another scene.
      if (!*root || (*root)->m_scene != this || (*root)->isDying()) continue;
      (*root)->DestroyNow();
      destroyedAny = true;
    }
  }
}

Scene& Scenes::active() {
  World& world = World::Instance();
  // `Unload` clears the active scene, so the choice is made on the next request: the scene loaded
  // longest, or a new one.
  if (!world.active) world.active = world.loaded.empty() ? &Create("") : world.loaded.front();
  return *world.active;
}

void Scenes::set_active(Scene& scene) {
  RequireLoaded(scene);
  // Needs its own test, because the persistent scene counts as loaded.
  if (&scene == &persistent()) throw InvalidArgument("the persistent scene cannot be the active one");
  World::Instance().active = &scene;
}

Scene& Scenes::persistent() {
  Ref<Scene>& scene = World::Instance().persistent;
  // Made without `Create`, which would list it among the loaded scenes.
  if (!scene) scene = Ref<Scene>(Detail::Adopt{}, new Scene("Persistent"));
  return *scene;
}

std::vector<Ref<Scene>> Scenes::loaded() { return World::Instance().loaded; }

Ref<Scene> Scenes::Find(std::string_view name) {
  // Among scenes of the same name, the one loaded first is found.
  for (const Ref<Scene>& scene : World::Instance().loaded) {
    if (scene->name() == name) return scene;
  }
  return nullptr;
}

Scene& Scenes::Create(std::string name) {
  return *World::Instance().loaded.emplace_back(Detail::Adopt{}, new Scene(std::move(name)));
}

Scene& Scenes::Replace(std::string name) {
  // The new scene comes first, so that it gets whatever the hooks of the old ones make.
  const std::vector<Ref<Scene>> old = loaded();
  set_active(Create(std::move(name)));
  for (const Ref<Scene>& scene : old) Unload(*scene);
  // Asked again, since a hook may have made another scene active.
  return active();
}

void Scenes::Unload(Scene& scene) {
  if (&scene == &persistent()) throw InvalidArgument("the persistent scene cannot be unloaded");
  // Cleared before any hook runs: a nested `Unload` of the same scene returns here, and `Add` to
  // it throws.
  if (!std::exchange(scene.m_loaded, false)) return;
  // The list may hold the last other reference, and the scene is needed to the end.
  const Ref<Scene> held(&scene);
  World& world = World::Instance();
  std::erase(world.loaded, held);
  if (world.active == held) world.active = nullptr;

  for (const Ref<Node>& root : std::vector(scene.m_roots)) {
    if (root) RescuePersistent(*root);
  }
  scene.DestroyRoots();
  // Only after the nodes are gone, so that their hooks still find the settings.
  scene.m_settings.clear();
  Guarded([&] { world.unloaded.Invoke(scene); });
}

void Scenes::RescuePersistent(Node& node) {
  // The search stops here; what lies below stays attached and goes along.
  if (node.m_persistent) return node.SetParent(nullptr);
  for (const Ref<Node>& child : std::vector(node.m_children)) {
    if (child) RescuePersistent(*child);
  }
}

Event<void(Scene&)>& Scenes::unloaded() { return World::Instance().unloaded; }

std::vector<Ref<Node>> Scenes::AllRoots() {
  std::vector<Ref<Node>> roots;
  const auto append = [&](const Scene& scene) {
    roots.insert(roots.end(), scene.m_roots.begin(), scene.m_roots.end());
  };
  for (const Ref<Scene>& scene : World::Instance().loaded) append(*scene);
  append(persistent());
  return roots;
}

template <class F>
void Scenes::NotifyAll(F hook) {
  // The whole audience is collected before the first hook, so components made by a hook are not
  // called in this round.
  std::vector<Ref<Component>> audience;
  for (const Ref<Node>& root : AllRoots()) root->CollectCreated(audience, true);
  for (const Ref<Component>& component : audience) {
    if (component) Guarded([&] { hook(*component); });
  }
}

void Scenes::NotifyQuit() {
  NotifyAll([](Component& component) { component.OnQuit(); });
}

void Scenes::NotifyPause(bool paused) {
  NotifyAll([=](Component& component) { component.OnPause(paused); });
}

void Scenes::NotifyFocus(bool focused) {
  NotifyAll([=](Component& component) { component.OnFocus(focused); });
}

void Scenes::DestroyEverything() {
  for (const Ref<Scene>& scene : loaded()) Unload(*scene);
  persistent().DestroyRoots();
  // Hooks of the persistent nodes may have made scenes, if only by asking for the active one.
  for (const Ref<Scene>& madeByHooks : loaded()) Unload(*madeByHooks);
}

}  // namespace Engine
