/*
 * Takes a component through creation, enabling, disabling and destruction. CatchUp() compares the
 * flags of component and node with m_stage and m_running and fires the hooks that are due;
 * set_enabled() and Dismantle() change the state and then call it. Routines and delayed calls go
 * to the Scheduler.
 */
#include "engine/scene/component.h"

#include "engine/platform/log.h"
#include "engine/scene/internal/scheduler.h"
#include "engine/scene/node.h"

namespace Engine {

void Component::set_enabled(bool enabled) {
  if (std::exchange(m_enabled, enabled) == enabled) return;
  if (!enabled) StopRoutines();
  CatchUp();
}

Ref<RunningRoutine> Component::StartRoutine(Routine routine) {
  auto running = New<RunningRoutine>(std::move(routine));
  if (node().activeInHierarchy() && !isDying()) {
    // Set before the start, because the first step runs at once and may already call
    // StopRoutines(), which does nothing without this flag.
    m_hostsRoutines = true;
    Scheduler::Instance().StartRoutine(*this, running);
  } else {
    Log::Error(fmt::format("A routine cannot start on the inactive node \"{}\".", node().name()));
    running->Stop();
  }
  return running;
}

void Component::StopRoutines() {
  if (std::exchange(m_hostsRoutines, false)) Scheduler::Instance().StopRoutines(*this);
}

void Component::CallLater(const Action& call, float delay, float interval) {
  Scheduler::Instance().CallLater(*this, call, delay, interval);
}

bool Component::IsCallPending(const Action& call) const { return Scheduler::Instance().IsCallPending(*this, call); }
void Component::CancelCall(const Action& call) { Scheduler::Instance().CancelCalls(*this, &call); }
void Component::CancelCalls() { Scheduler::Instance().CancelCalls(*this, nullptr); }

void Component::WatchPose() { node().WatchPose(); }

void Component::CatchUp() {
  if (m_stage == Stage::Creating) return;
  // A hook may destroy the component, and its members are still read afterwards.
  const Ref<Component> self(this);
  const auto nodeIsActive = [this] { return m_node && m_node->activeInHierarchy() && !isDying(); };

  if (m_stage == Stage::Added && nodeIsActive()) {
    // Makes a nested CatchUp() return at once. The flags are read again after OnCreate(), so a
    // component that disables itself there gets no OnEnable().
    m_stage = Stage::Creating;
    Guarded([this] { OnCreate(); });
    m_stage = Stage::Created;
  }
  if (!nodeIsActive()) StopRoutines();

  const bool shouldRun = m_enabled && nodeIsActive();
  if (std::exchange(m_running, shouldRun) == shouldRun) return;
  if (shouldRun) Scheduler::Instance().Enlist(*this);
  Guarded([&] { shouldRun ? OnEnable() : OnDisable(); });
}

void Component::Dismantle() {
  // A hook may destroy the node too; it then skips this component, which needs it until the end.
  const Ref<Node> owner(m_node);
  StopRoutines();
  // DestroyNow() has already marked the component as dying, so this can only switch it off, ahead
  // of OnDestroy().
  CatchUp();
  if (isCreated()) Guarded([this] { OnDestroy(); });
  Guarded([this] { DropReferences(); });
  if (m_node) std::erase(m_node->m_components, this);
  m_node = nullptr;
}

}  // namespace Engine
