/*
 * Drives the frame: `OnUpdate` and `OnLateUpdate` each run a list of registered actions, between
 * the profiler's opening and closing of the frame. `Install` points the registration hooks of the
 * lower layers at the driver. Standing steps live in a list outside the driver, from which
 * `JoinStandingSteps` fills each new one.
 */
#include "core/frame/updater_manager.h"

#include <algorithm>

#include "core/frame/profiler_manager.h"
#include "core/logic_base_global.h"
#include "engine/platform/application.h"

namespace Updater {
namespace {

// Weak, so it does not keep the driver alive; once that is gone, the next `Install` counts as a
// first one.
Weak<UpdaterManager> s_instance;

struct StandingStep {
  Action action;
  std::string tag;
  bool late;
  Action rejoined;
};

/// Main thread only, and never freed, as the managers whose steps these are.
std::vector<StandingStep>& StandingSteps() {
  // Allocated and not deleted, so no destructor runs at exit while a manager may still use the
  // list.
  static auto* const steps = new std::vector<StandingStep>;
  return *steps;
}

void AddStandingStep(const Action& action, const std::string& tag, bool late, const Action& rejoined = nullptr) {
  if (!action) return;
  // Recorded even without a driver, for those installed later. `rejoined` is not run here, only in
  // `JoinStandingSteps`.
  StandingSteps().push_back({action, tag, late, rejoined});
  const Ref<UpdaterManager> driver = UpdaterManager::Instance();
  if (!driver) return;
  if (late) {
    driver->RegisterLateUpdater(action, tag);
  } else {
    driver->RegisterUpdater(action, tag);
  }
}

}  // namespace

void UpdaterManager::Install() {
  // Read before `HostedInstance` gets the reference to `s_instance`. A driver that was there
  // already has its standing steps, and joining again would repeat their `rejoined` actions.
  const bool isNew = !s_instance;
  UpdaterManager* driver = &CoreGlobal::HostedInstance(s_instance);
  CoreGlobal::RegisterUpdate = LogicBaseGlobal::RegisterUpdate = {driver, &UpdaterManager::RegisterUpdater};
  CoreGlobal::RegisterLateUpdate = LogicBaseGlobal::RegisterLateUpdate = {driver, &UpdaterManager::RegisterLateUpdater};
  if (isNew) driver->JoinStandingSteps();
}

Ref<UpdaterManager> UpdaterManager::Instance() { return s_instance.Lock(); }

void UpdaterManager::RegisterStandingUpdater(const Action& action, const std::string& tag, const Action& rejoined) {
  AddStandingStep(action, tag, false, rejoined);
}

void UpdaterManager::RegisterStandingLateUpdater(const Action& action, const std::string& tag) {
  AddStandingStep(action, tag, true);
}

// Registers all standing steps before the first `rejoined` runs. Each `rejoined` is copied for its
// call, because it may add a standing step and so move the vector's elements. The count is taken
// beforehand, so the `rejoined` of a step added that way does not run in this round.
void UpdaterManager::JoinStandingSteps() {
  std::vector<StandingStep>& steps = StandingSteps();
  std::erase_if(steps, [](const StandingStep& step) { return !step.action; });
  for (const StandingStep& step : steps)
    (step.late ? m_listLateUpdater : m_listUpdater).Register(step.action, step.tag);
  // One may register more steps, which join at once.
  for (size_t i = 0, count = steps.size(); i < count; ++i) Action(steps[i].rejoined).TryInvoke();
}

void UpdaterManager::RegisterUpdater(const Action& action, const std::string& tag) {
  m_listUpdater.Register(action, tag);
}

void UpdaterManager::UnregisetrUpdater(const Action& action) { m_listUpdater.SetEnabled(action, false); }

void UpdaterManager::RegisterLateUpdater(const Action& action, const std::string& tag) {
  m_listLateUpdater.Register(action, tag);
}

void UpdaterManager::UnregisterLateUpdater(const Action& action) { m_listLateUpdater.SetEnabled(action, false); }

void UpdaterManager::OnUpdate() {
  ProfilerManager::Instance().Star();
  FrameBegin.TryInvoke();
  m_listUpdater.Run();
}

void UpdaterManager::OnLateUpdate() {
  m_listLateUpdater.Run();
  FrameEnd.TryInvoke();
  ProfilerManager::Instance().Stop();
}

void UpdaterManager::OnQuit() {
  // This closes Lua, which the quit hooks of other components may still need.
  Engine::Application::AfterQuitHooks([] { Quit.TryInvoke(); });
}

void UpdaterManager::Steps::Register(const Action& action, const std::string& tag) {
  // A known action is only enabled again and keeps its first tag. With A and B registered,
  // unregistering and registering A leaves it ahead of B.
  if (action && !SetEnabled(action, true)) m_steps.push_back({action, tag});
}

bool UpdaterManager::Steps::SetEnabled(const Action& action, bool enabled) {
  const auto found = std::ranges::find(m_steps, action, &Step::action);
  if (found == m_steps.end()) return false;
  found->enabled = enabled;
  return true;
}

void UpdaterManager::Steps::Run() {
  // The count is fixed at the start: with three steps, a fourth added by the first waits for the
  // next frame. `enabled` is read at each step's turn, so a step switched off by an earlier one is
  // skipped in the same pass.
  for (size_t i = 0, count = m_steps.size(); i < count; ++i) {
    if (m_steps[i].enabled) m_steps[i].action.TryInvoke();
  }
}

std::vector<std::string> UpdaterManager::Steps::Tags() const {
  std::vector<std::string> tags;
  for (const Step& step : m_steps) tags.push_back(step.tag);
  return tags;
}

}  // namespace Updater
