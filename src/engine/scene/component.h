#pragma once

#include "base/delegate.h"
#include "engine/scene/engine_object.h"

namespace Engine {

class Node;
class Routine;
class RunningRoutine;

/// Behaviour or data on a node. Add one with `Node::AddComponent`.
///
/// Hooks run synchronously and may switch, add or destroy anything. An exception ends only the hook that threw it. The
/// constructor runs before the component has its node and its stored values, and possibly on a worker: set-up belongs
/// in `OnCreate`.
class Component : public EngineObject {
 public:
  /// Throws when it has none any more.
  PROPERTY Node& node() const {
    if (!m_node) Detail::ThrowNullReference(true);
    return *m_node;
  }

  PROPERTY bool enabled() const { return m_enabled; }
  void set_enabled(bool enabled);
  /// True between `OnEnable` and `OnDisable`.
  PROPERTY bool isActiveAndEnabled() const { return m_running; }

  /// Runs the first step now and one a frame after it, until this component or its node is switched off or destroyed.
  /// On an inactive node it logs an error and gives a routine that is done.
  NATIVE Ref<RunningRoutine> StartRoutine(Routine routine);
  void StopRoutines();

  /// Calls back after `delay` seconds of game time, on a later pass, also while the node is off; with an `interval`
  /// above 0, again and again. The call dies with the component.
  void CallLater(const Action& call, float delay, float interval = 0.f);
  bool IsCallPending(const Action& call) const;
  void CancelCall(const Action& call);
  void CancelCalls();

 protected:
  Component() = default;

  /// Once, when the node is first active, even if the component is disabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first per-frame hook.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only for a component that was created. It and its node are still usable here.
  virtual void OnDestroy() {}

  /// Last of all, for every destroyed component, created or not: the place to drop references that could form a cycle.
  virtual void DropReferences() {}

  // These reach every created component, enabled or not.
  /// Its node, or a node above it, has a new parent. This default only notes that the component does not listen, so
  /// that later moves pass it over, which is why no override calls it.
  virtual void OnParentChanged() { m_hearsParentChanges = false; }
  /// Its node gained or lost a child, or their order changed.
  virtual void OnChildrenChanged() {}
  virtual void OnQuit() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}

  /// Asks for `OnMoved`.
  void WatchPose();
  /// The node's world pose has changed; not called again until somebody has read its matrix. It runs in the middle of
  /// the write, so only take a note.
  virtual void OnMoved() noexcept {}

 private:
  friend class Node;
  friend class Scene;
  friend class Scenes;
  friend class Scheduler;

  enum Pass : uint8_t { kFixedPass = 1, kUpdatePass = 2, kLatePass = 4 };
  enum class Stage : uint8_t { Added, Creating, Created, Started };

  // The per-frame hooks. These defaults drop the component from their pass, which is why no override can call them.
  virtual void OnFixedStep() { m_passes &= ~kFixedPass; }
  virtual void OnUpdate() { m_passes &= ~kUpdatePass; }
  virtual void OnLateUpdate() { m_passes &= ~kLatePass; }

  /// Fires whichever of creation, enable and disable the present flags call for.
  void CatchUp();
  bool isCreated() const { return m_stage != Stage::Added; }
  void Dismantle() final;

  Node* m_node = nullptr;
  STORED bool m_enabled = true;
  bool m_running = false;
  bool m_hostsRoutines = false;
  Stage m_stage = Stage::Added;
  uint8_t m_passes = kFixedPass | kUpdatePass | kLatePass;
  uint8_t m_listedIn = 0;
  /// Until the default `OnParentChanged` has run.
  bool m_hearsParentChanges = true;
};

}  // namespace Engine
