/*
 * Keeps the current scene id, announces its changes and passes the loading on to SceneNewManager.
 * The id is set before a load starts, so listeners run first and may call back in here.
 */
#include "scene/load/scene_load_manager.h"

#include "core/log/log_system.h"
#include "core/message/logical_message_notify.h"

void SceneLoadManager::Init() { SetSceneID(SceneNewManager::kNoId); }

void SceneLoadManager::SetSceneID(int id) {
  m_iLevelID = id;
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SceneLevelIDChange, id);
}

void SceneLoadManager::LoadScene(int iSceneID, const std::string& senceName, int sLine) {
  m_CurLine = sLine;
  if (iSceneID == m_iLevelID && !sceneManager->hasFailed()) {
    return LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SceneSwitchEnd);
  }
  SetSceneID(iSceneID);
  if (m_iLevelID != iSceneID) return;  // a listener has asked for another scene
  // The flag is spent here, so only the first load by id that gets this far passes true. Loads by
  // name leave it as it is.
  sceneManager->LoadScene(iSceneID, senceName, std::exchange(isFirstLoadScene, false));
}

void SceneLoadManager::LoadSceneByName(const std::string& sceneName, bool) {
  // With the id reset, a later LoadScene for the previous id is a real load and not the shortcut.
  SetSceneID(SceneNewManager::kNoId);
  sceneManager->LoadScene(SceneNewManager::kNoId, sceneName, false);
}

void SceneLoadManager::LoadDefaultScene() { LoadSceneByName("InitScene", true); }

void SceneLoadManager::HotFixTest() { LogSystem::Log("==========HOT FIX DISABLE==========="); }

void SceneLoadManager::HaveBloomNew() {}
