#pragma once

#include "base/event.h"
#include "engine/scene/node.h"

namespace Engine {

/// Root nodes that are loaded and unloaded together.
class Scene final : public Object {
 public:
  ~Scene() override;

  PROPERTY const std::string& name() const { return m_name; }
  PROPERTY bool isLoaded() const { return m_loaded; }
  PROPERTY const std::vector<Ref<Node>>& roots() const { return m_roots; }

  /// Makes a node one of its roots. This brings a template to life.
  void Add(Node& node);
  /// The same for several templates, which are all in the scene before the first hook runs.
  NATIVE void AddAll(const std::vector<Ref<Node>>& templates);

  /// The scene's own object of a type, made on first use: where the renderer keeps its settings, for one.
  template <class T>
  T& Settings() {
    for (const Ref<Object>& settings : m_settings) {
      if (auto* found = dynamic_cast<T*>(settings.get())) return *found;
    }
    return static_cast<T&>(*m_settings.emplace_back(New<T>()));
  }

 private:
  friend class Node;
  friend class Scenes;

  explicit Scene(std::string name) : m_name(std::move(name)) {}
  void DestroyRoots();

  std::string m_name;
  std::vector<Ref<Node>> m_roots;
  std::vector<Ref<Object>> m_settings;
  bool m_loaded = true;
};

/// The loaded scenes.
class Scenes {
 public:
  Scenes() = delete;

  /// Where new nodes go, and whose settings hold. With nothing loaded, it is a new scene with no name.
  PROPERTY static Scene& active();
  static void set_active(Scene& scene);
  /// Holds the nodes that survive scene changes. It is never among `loaded`.
  PROPERTY static Scene& persistent();
  PROPERTY static std::vector<Ref<Scene>> loaded();
  static Ref<Scene> Find(std::string_view name);

  /// Adds an empty scene to the loaded ones.
  static Scene& Create(std::string name);
  /// Unloads every scene, and makes an empty one the active one.
  static Scene& Replace(std::string name);
  /// Destroys its nodes at once, but for those marked persistent.
  static void Unload(Scene& scene);
  PROPERTY static Event<void(Scene&)>& unloaded();

  /// The roots of the loaded scenes, then the persistent ones.
  NATIVE static std::vector<Ref<Node>> AllRoots();

 private:
  friend class Runtime;

  static void NotifyQuit();
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  template <class F>
  static void NotifyAll(F hook);
  static void RescuePersistent(Node& node);
  static void DestroyEverything();
};

}  // namespace Engine
