#pragma once

#include "base/list.h"
#include "core/memory/memory_buffer.h"

namespace DownloadModel {
class DownloadBatch;
}

/// One scene change after another. A load posts `SceneLoadBegin`, fetches the block file, downloads the scene's
/// bundles, opens them, has the engine swap scenes and posts `LoadEndSceneName`, with a loading text and value for each
/// step. It never posts `SceneLoadEnd`: the scripts do.
///
/// A new load supersedes a running one, of which nothing more is heard. Listeners may begin one at any point.
class SceneNewManager final : public Object {
 public:
  /// The id of a scene that is loaded by name.
  NATIVE static constexpr int kNoId = -1;
  /// What the batch loader reports when the scene's own bundle fails.
  static constexpr const char* MainSceneLoadFailed = "加载主场景失败";
  static constexpr int MBytes = 1048576;
  /// The share of a download in per cent, to two decimals as the loading text shows it; 0 while the total is unknown.
  NATIVE static std::string PercentText(int64_t progress, int64_t total);
  /// The layers that `CombineSceneStaticMeshes` leaves alone.
  static inline std::vector<int> s_CombineExcludeLayers = {4, 11};

  /// A negative id skips the block file and the downloads. Only a positive one announces its start, locks the local
  /// player's position while it runs, and ends with `LoadingHide`.
  void LoadScene(int sceneID, const std::string& sceneName, bool isFirstLoadScene);
  /// Does nothing; scripts may patch it.
  void StopLoadScene();
  PROPERTY const std::string& LevelName() const { return m_LevelName; }
  PROPERTY bool isJumpScene() const { return m_step != Step::Idle && m_step != Step::Failed; }
  PROPERTY bool hasFailed() const { return m_step == Step::Failed; }

  /// Takes a downloaded file by its tag `param`: "StaB" and "DynB" are block data, "PreD" and "SubSC" pre-download
  /// lists, "PreGL" and "PreSL" preload lists. Without a buffer it reads the file.
  void ParserPredownloadList(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer, const Any& param);

  /// Bakes the active scene's meshes into a few large ones. No load calls it.
  void CombineSceneStaticMeshes();
  /// The same as a per-frame step that runs once.
  void DeferredCombineSceneStaticMeshes();

  /// Of the last load, for scripts.
  float m_fStartTime = 0.f;
  bool isFirst = false;

 private:
  enum class Step { Idle, Starting, BlockFile, SceneFiles, Bundles, EngineLoad, Failed };

  void AbandonRunningLoad();
  void ReleaseSceneBundle();
  /// False when a listener has begun another load.
  bool AnnounceStart();

  /// Made at the first download, when the configuration that it reads is there.
  DownloadModel::DownloadBatch& Batch();
  void StartownloadList();
  void DownloadConfigPro(int64_t progress, int64_t total);
  void StartDownloadScene();
  void DownloadPro(int64_t progress, int64_t total);
  void DownloadSucc();

  bool IsBuiltIn() const;
  void StartBatchLoad();
  bool OnSingleItemSucc(const Ref<Object>& resObj, const std::string& strFileName, const Any& isScene);
  void BatchLoadProgress(int progress, int total);
  void BatchLoadSucc();
  void BatchLoadErr(const std::string& errorInfo);

  void RequestLoadScene();
  void RequestLoadSceneCompleted();
  void Fail();
  void LockPlayer(bool locked);

  Step m_step = Step::Idle;
  int m_loadCount = 0;
  int m_LevelId = kNoId;
  std::string m_LevelName;
  std::string m_SceneBundleName;
  bool m_holdsSceneBundle = false;
  bool m_lockedPlayer = false;
  /// The loader's own, so that a script that clears the shared batch does not end a load.
  Ref<DownloadModel::DownloadBatch> m_batch;
  /// Files to download, with their root.
  const Ref<List<std::string>> m_DownloadList = New<List<std::string>>();
  /// Bundles to preload.
  const Ref<List<std::string>> m_LoadList = New<List<std::string>>();
};
