#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Engine {

/// Everything that components have asked to happen on a frame. Each pass walks by index, since callbacks append, and
/// drops its dead entries afterwards.
class Scheduler {
 public:
  static Scheduler& Instance();

  /// For a component that was just enabled.
  void Enlist(Component& component);
  void StartRoutine(Component& host, const Ref<RunningRoutine>& routine);
  void StopRoutines(const Component& host);
  void CallLater(Component& host, const Action& call, float delay, float interval);
  bool IsCallPending(const Component& host, const Action& call) const;
  /// All of the host's, when `call` is null.
  void CancelCalls(const Component& host, const Action* call);
  void DestroyLater(EngineObject& object, float delay);

  void RunStarts();
  void RunFixedStep() { RunPass(m_fixed, Component::kFixedPass, &Component::OnFixedStep); }
  void RunUpdates() { RunPass(m_updates, Component::kUpdatePass, &Component::OnUpdate); }
  void RunLateUpdates() { RunPass(m_lateUpdates, Component::kLatePass, &Component::OnLateUpdate); }
  void RunRoutines();
  void RunDelayedCalls();
  void RunDestroys();

  /// Forgets everything, at shutdown.
  void Clear();

 private:
  using Components = std::vector<Ref<Component>>;

  struct HostedRoutine {
    Ref<Component> host;
    Ref<RunningRoutine> routine;
  };
  struct DelayedCall {
    Ref<Component> host;
    Action call;
    double due;
    float interval;
  };
  struct PendingDestroy {
    Ref<EngineObject> object;
    double due;
  };

  void RunPass(Components& components, Component::Pass pass, void (Component::*hook)());

  Components m_starts;
  Components m_fixed;
  Components m_updates;
  Components m_lateUpdates;
  std::vector<HostedRoutine> m_routines;
  std::vector<DelayedCall> m_calls;
  std::vector<PendingDestroy> m_destroys;
};

}  // namespace Engine
