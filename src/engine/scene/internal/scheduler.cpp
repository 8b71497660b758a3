/*
 * Runs per frame what components have asked for. Enlist puts a component that has not started into
 * the start list; RunStarts marks it started and enlists it again, which this time reaches the
 * list of each pass it takes part in. Every pass calls RunStarts first, so a component gets
 * OnStart before its first pass hook. Routines, delayed calls and destructions have lists of their
 * own. Cancelling marks entries and leaves their removal to the end of a walk, so that callbacks
 * can call back into the scheduler.
 */
#include "engine/scene/internal/scheduler.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

// A negative delay counts as 0, which is due at once.
double DueIn(float delay) { return Time::preciseTime() + std::max(0.f, delay); }

}  // namespace

Scheduler& Scheduler::Instance() {
  // Never deleted, so no destructor runs on it at exit.
  static auto& scheduler = *new Scheduler;
  return scheduler;
}

void Scheduler::Enlist(Component& component) {
  if (component.m_stage != Component::Stage::Started) {
    m_starts.emplace_back(&component);
    return;
  }
  // The passes it takes part in but is not yet listed for. One that is switched off and on again
  // before RunPass drops it still has its bit set, and so is not listed twice.
  const int missing = component.m_passes & ~component.m_listedIn;
  if (missing & Component::kFixedPass) m_fixed.emplace_back(&component);
  if (missing & Component::kUpdatePass) m_updates.emplace_back(&component);
  if (missing & Component::kLatePass) m_lateUpdates.emplace_back(&component);
  component.m_listedIn |= missing;
}

void Scheduler::RunStarts() {
  // The size is read anew each time, so a component that an OnStart enables is started in the same
  // run.
  for (size_t i = 0; i < m_starts.size(); ++i) {
    Component* component = m_starts[i].get();
    if (!component || !component->m_running || component->m_stage == Component::Stage::Started) continue;
    // Set before Enlist, which would otherwise append it to this same list again.
    component->m_stage = Component::Stage::Started;
    Enlist(*component);
    Guarded([&] { component->OnStart(); });
  }
  m_starts.clear();
}

void Scheduler::RunPass(Components& components, Component::Pass pass, void (Component::*hook)()) {
  RunStarts();
  const auto takesPart = [pass](const Component* component) {
    return component && component->m_running && (component->m_passes & pass);
  };

  bool anyLeft = false;
  for (size_t i = 0, count = components.size(); i < count; ++i) {
    Component* component = components[i].get();
    if (takesPart(component)) Guarded([&] { (component->*hook)(); });
    // Asked again after the hook, which may have disabled or destroyed its own component.
    anyLeft |= !takesPart(component);
  }
  if (!anyLeft) return;

  std::erase_if(components, [&](const Ref<Component>& component) {
    if (takesPart(component.get())) return false;
    // Lets Enlist add it again when it is next enabled.
    if (component) component->m_listedIn &= ~pass;
    return true;
  });
}

void Scheduler::StartRoutine(Component& host, const Ref<RunningRoutine>& routine) {
  m_routines.push_back({&host, routine});
  routine->Step();
}

void Scheduler::StopRoutines(const Component& host) {
  for (size_t i = 0; i < m_routines.size(); ++i) {
    // The entry stays where it is, since this may be called from a step while RunRoutines is
    // walking the list.
    if (m_routines[i].host == &host) m_routines[i].routine->Stop();
  }
}

void Scheduler::RunRoutines() {
  for (size_t i = 0; i < m_routines.size(); ++i) m_routines[i].routine->Step();
  std::erase_if(m_routines, [](const HostedRoutine& entry) { return entry.routine->isDone(); });
}

void Scheduler::CallLater(Component& host, const Action& call, float delay, float interval) {
  m_calls.push_back({&host, call, DueIn(delay), interval});
}

bool Scheduler::IsCallPending(const Component& host, const Action& call) const {
  return call && std::ranges::any_of(
                     m_calls, [&](const DelayedCall& entry) { return entry.host == &host && entry.call == call; });
}

void Scheduler::CancelCalls(const Component& host, const Action* call) {
  for (DelayedCall& entry : m_calls) {
    if (entry.host == &host && (!call || entry.call == *call)) entry.call = nullptr;
  }
}

void Scheduler::RunDelayedCalls() {
  for (size_t i = 0, count = m_calls.size(); i < count; ++i) {
    DelayedCall& entry = m_calls[i];
    if (!entry.host || entry.due > Time::preciseTime()) continue;
    // A single call is taken out before it runs, so it no longer counts as pending inside itself.
    // A repeated one stays, so it can cancel itself.
    const Action call = entry.interval > 0.f ? entry.call : std::exchange(entry.call, nullptr);
    // Done before the call, which may append to m_calls and leave `entry` dangling. The next time
    // counts from the due time: due at 2.0 with interval 0.5 gives 2.5, even when run at 2.3.
    entry.due += entry.interval;
    Guarded([&] { call.TryInvoke(); });
  }
  std::erase_if(m_calls, [](const DelayedCall& entry) { return !entry.host || !entry.call; });
}

void Scheduler::DestroyLater(EngineObject& object, float delay) { m_destroys.push_back({&object, DueIn(delay)}); }

void Scheduler::RunDestroys() {
  for (size_t i = 0; i < m_destroys.size(); ++i) {
    EngineObject* object = m_destroys[i].object.get();
    if (object && m_destroys[i].due <= Time::preciseTime()) Guarded([&] { object->DestroyNow(); });
  }
  // A destructor may ask for more to be destroyed, so the dead are freed before the list is rearranged.
  for (size_t i = 0; i < m_destroys.size(); ++i) {
    if (!m_destroys[i].object) m_destroys[i].object = nullptr;
  }
  std::erase_if(m_destroys, [](const PendingDestroy& entry) { return !entry.object; });
}

// The lists are moved out first, so a destructor that calls the scheduler meets an empty one and
// not lists that are being torn down.
void Scheduler::Clear() { const Scheduler forgotten = std::exchange(*this, Scheduler()); }

}  // namespace Engine
