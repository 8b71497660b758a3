/*
 * Drives one engine scene load at a time. LoadSceneAsync stores the operation and its callbacks,
 * and Update, a standing updater, polls it until it is done. A finished operation counts as loaded
 * when it has a scene.
 */
#include "scene/load/scene_bundle_loader.h"

#include "core/frame/updater_manager.h"
#include "core/message/logical_message_notify.h"
#include "engine/assets/scene_loader.h"
#include "engine/platform/log.h"

void LoadResultInfo::Post(const std::string& sceneName, bool loaded) {
  const auto info = New<LoadResultInfo>();
  info->fileName = sceneName;
  info->result = loaded ? 1 : 0;
  // A listener's mistake must not leave the load unfinished.
  Engine::Guarded([&] { LogicalMessageNotify::Instance().Notify(ELogicalMessageType::LoadEndSceneName, info); });
}

SceneBundleLoader2::SceneBundleLoader2() {
  UpdaterManager::RegisterStandingUpdater({this, &SceneBundleLoader2::Update}, "SceneBundleLoader2");
}

void SceneBundleLoader2::LoadSceneAsync(const std::string& Name, const SceneBundleLoadEnd2& func,
                                        const Action& onFailure) {
  m_LevelName = Name;
  m_SceneBundleLoadEnd = func;
  m_onFailure = onFailure;
  m_LoadAsync = Engine::SceneLoader::LoadAsync(Name);
}

void SceneBundleLoader2::Forget() {
  m_LoadAsync = nullptr;
  m_SceneBundleLoadEnd = m_onFailure = nullptr;
}

void SceneBundleLoader2::Update() {
  if (!m_LoadAsync || !m_LoadAsync->isDone()) return;
  // The operation is taken out before anything is reported, so a callback that starts the next
  // load does not have its new operation wiped.
  const bool loaded = std::exchange(m_LoadAsync, nullptr)->scene() != nullptr;
  // A failure callback that was invoked takes over the reporting. Without one the failure is
  // posted below.
  if (!loaded && std::exchange(m_onFailure, nullptr).TryInvoke()) return;
  LoadResultInfo::Post(m_LevelName, loaded);
  // A listener may have begun the next load, and the callback is then that one's.
  if (loaded && !m_LoadAsync) std::exchange(m_SceneBundleLoadEnd, nullptr).TryInvoke();
}
