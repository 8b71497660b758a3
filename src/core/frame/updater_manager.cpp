#include "core/frame/updater_manager.h"

#include <algorithm>

#include "core/frame/profiler_manager.h"
#include "core/logic_base_global.h"
#include "engine/platform/application.h"

namespace Updater {
namespace {

Weak<UpdaterManager> s_instance;

}  // namespace

void UpdaterManager::Install() {
  UpdaterManager* driver = &CoreGlobal::HostedInstance(s_instance);
  CoreGlobal::RegisterUpdate = LogicBaseGlobal::RegisterUpdate = {driver, &UpdaterManager::RegisterUpdater};
  CoreGlobal::RegisterLateUpdate = LogicBaseGlobal::RegisterLateUpdate = {driver, &UpdaterManager::RegisterLateUpdater};
}

Ref<UpdaterManager> UpdaterManager::Instance() { return s_instance.Lock(); }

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
  if (action && !SetEnabled(action, true)) m_steps.push_back({action, tag});
}

bool UpdaterManager::Steps::SetEnabled(const Action& action, bool enabled) {
  const auto found = std::ranges::find(m_steps, action, &Step::action);
  if (found == m_steps.end()) return false;
  found->enabled = enabled;
  return true;
}

void UpdaterManager::Steps::Run() {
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
