#pragma once

#include "core/core_singleton.h"
#include "scene/load/scene_new_manager.h"

/// How the scripts change the scene. Progress and the result come as messages; see `SceneNewManager`.
class SceneLoadManager final : public CoreSingleton<SceneLoadManager> {
 public:
  void Init();
  /// Posts `SceneLevelIDChange`.
  void SetSceneID(int id);

  /// For the current id it only posts `SceneSwitchEnd`, unless that load has failed.
  void LoadScene(int iSceneID, const std::string& senceName, int sLine);
  /// With id -1: no downloads ahead, no block file. `bAsyncLoad` has no effect.
  void LoadSceneByName(const std::string& sceneName, bool bAsyncLoad);
  void LoadDefaultScene();

  /// Whether a load is running.
  PROPERTY bool isJumpScene() const { return sceneManager->isJumpScene(); }
  /// Of the scene that is being loaded or shown.
  PROPERTY int LevelID() const { return m_iLevelID; }
  PROPERTY const std::string& LevelName() const { return sceneManager->LevelName(); }

  /// Both are there to be patched.
  void HotFixTest();
  void HaveBloomNew();

  /// The server line that was last given.
  int m_CurLine = 0;
  const Ref<SceneNewManager> sceneManager = New<SceneNewManager>();

 private:
  friend CoreSingleton;
  SceneLoadManager() = default;

  int m_iLevelID = SceneNewManager::kNoId;
  bool isFirstLoadScene = true;
};
