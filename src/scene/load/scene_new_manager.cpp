/*
 * Runs a scene change as a chain of steps, each started by the end of the one before: block file,
 * scene files, bundles, engine load. m_step names the step in progress, and AbandonRunningLoad
 * uses it to undo what that step has set going. m_loadCount goes up whenever a load is started or
 * abandoned. Code that posts a message midway compares it afterwards, because a listener may have
 * begun another load. Success ends in RequestLoadSceneCompleted and failure in Fail.
 */
#include "scene/load/scene_new_manager.h"

#include <algorithm>

#include "base/text/number.h"
#include "base/text/text.h"
#include "core/frame/updater_manager.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "core/memory/gc_controller.h"
#include "core/memory/memory_allocator.h"
#include "core/message/logical_message_notify.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_loader.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/render/renderer/static_batching.h"
#include "engine/scene/time.h"
#include "logic/object/logic_object_base.h"
#include "resource/download/download_batch.h"
#include "resource/download/download_global.h"
#include "resource/download/download_manager.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/res_load_batch.h"
#include "resource/package/game_entry_utils.h"
#include "resource/version/download_res_version.h"
#include "scene/grid/scene_block_data.h"
#include "scene/load/local_player_slots.h"
#include "scene/load/scene_bundle_loader.h"
#include "scene/load/scene_bundles.h"
#include "scene/load/scene_pre_download_data.h"
#include "scene/load/scene_pre_loader_new.h"
#include "script/core_script.h"

using Download::DownloadGlobal;
using DownloadModel::DownloadBatch;
using Memory::MemoryBuffer;
using enum ELogicalMessageType;

namespace {

// Scene files may come in eight at a time. The limit goes back to four when that step ends or is
// abandoned.
constexpr int kSceneDownloads = 8;
constexpr int kUsualDownloads = 4;
constexpr int kPriority = static_cast<int>(ResourceLoad::EAsyncLoadPriority::Highest);

/// A listener's mistake must not stop the load.
void Post(ELogicalMessageType message, const Any& value) {
  Engine::Guarded([&] { LogicalMessageNotify::Instance().Notify(message, value); });
}

void ReportProgress(const std::string& text, int64_t progress, int64_t total) {
  Post(LoadingProgressText, text);
  // A total of zero shows as no progress, which also avoids dividing by it.
  Post(LoadingProgressValue, total > 0 ? static_cast<float>(progress) / static_cast<float>(total) : 0.f);
}

/// To a multiple of 1 / `parts`, with halves to even and no trailing zeros.
std::string Rounded(double value, double parts) { return Text::FromDouble(std::nearbyint(value * parts) / parts); }

void LimitDownloads(int count) {
  Download::DownloadManager::MAX_DOWNLOAD_QUEUE_COUNT = count;
  Download::DownloadManager::Instance().set_MaxDownloadCount(count);
}

// Gives the buffer back to the allocator once the text is copied out, so the caller must not use
// the buffer afterwards.
std::string TakeText(const Ref<MemoryBuffer>& buffer) {
  std::string text = CoreScript::GetTextFromBuffer(buffer);
  if (buffer) Memory::MemoryAllocator::Instance().RecoverBuffer(buffer);
  return text;
}

bool IsCombinable(const Engine::Node& node) {
  const auto filter = node.GetComponent<Engine::MeshFilter>();
  return node.activeInHierarchy() && filter && filter->sharedMesh() &&
         std::ranges::count(SceneNewManager::s_CombineExcludeLayers, node.layer()) == 0;
}

}  // namespace

// ----- The start

void SceneNewManager::LoadScene(int sceneID, const std::string& sceneName, bool isFirstLoadScene) {
  // Has to run while m_step still tells what the old load was doing.
  AbandonRunningLoad();
  m_step = Step::Starting;
  m_LevelId = sceneID;
  m_LevelName = sceneName;
  m_fStartTime = Engine::Time::realtimeSinceStartup();
  isFirst = isFirstLoadScene;
  // Checked after the fields are set, so that the failure message carries the new name. The
  // previous scene's bundle stays held in this case.
  if (!FileSystem::CheckRelativeName(sceneName)) return Fail();

  // Unloads by the old m_SceneBundleName, so it must come before that is replaced.
  ReleaseSceneBundle();
  // "City01" becomes "scenes/city01", for example.
  m_SceneBundleName = fmt::format("scenes/{0}", Text::ToLower(sceneName));
  // After false the members belong to a newer load and must not be touched here.
  if (!AnnounceStart()) return;
  m_DownloadList->Clear();
  if (m_LevelId < 0) return StartBatchLoad();
  ResLoadManifest::GetAllDepends(SceneBundles::kRoot, m_SceneBundleName, m_DownloadList, true);
  StartownloadList();
}

void SceneNewManager::StopLoadScene() {}

void SceneNewManager::AbandonRunningLoad() {
  // Raised even when nothing is running, so that a caller waiting for a listener to return can
  // tell that its load is over.
  ++m_loadCount;
  if (m_step == Step::BlockFile || m_step == Step::SceneFiles) Batch().Clear();
  if (m_step == Step::SceneFiles) LimitDownloads(kUsualDownloads);
  if (m_step == Step::Bundles) ResLoadBatch::Instance().Abandon();
  if (m_step == Step::EngineLoad) SceneBundleLoader2::Instance().Forget();
  m_LoadList->Clear();
}

void SceneNewManager::ReleaseSceneBundle() {
  // The flag is cleared as it is tested, so the bundle is unloaded once for each time it was
  // taken.
  if (!std::exchange(m_holdsSceneBundle, false)) return;
  ResourceLoad::AsyncLoadInterface::Instance().UnLoadResource(SceneBundles::kRoot, m_SceneBundleName);
}

bool SceneNewManager::AnnounceStart() {
  // Compared before SceneLoadBegin, before the collection and on return. Once a listener has begun
  // another load, the rest is skipped.
  const int load = m_loadCount;
  if (m_LevelId > 0) {
    DownloadGlobal::set_OpenLog(false);
    LockPlayer(true);
    Post(LoadingProgressText, "正在检测场景必要下载资源");
    Post(LoadingProgressValue, 0);
  }
  if (load == m_loadCount) Post(SceneLoadBegin, m_LevelId);
  if (load == m_loadCount) Engine::Guarded([] { GCController::GC(); });
  return load == m_loadCount;
}

// ----- Downloads

DownloadBatch& SceneNewManager::Batch() {
  if (!m_batch) m_batch = New<DownloadBatch>();
  return *m_batch;
}

void SceneNewManager::StartownloadList() {
  m_step = Step::BlockFile;
  // Names of bundles to preload must be added after this point and before StartBatchLoad copies
  // the list, or they are lost.
  m_LoadList->Clear();
  DownloadGlobal::DownloadRequestSize = DownloadGlobal::DownloadActualSize = 0;
  // Cleared before the download, so that StartDownloadScene can tell whether this scene's file was
  // parsed. It relies on ParserPredownloadList having run by the time the batch reports success.
  SceneBlockData::Instance().set_IsBlockLoaded(false);
  Batch()
      .Clear()
      ->AddDownloadURL(BlockFile::NameFor(m_LevelName), "StaB", /*needBuffer=*/true, /*isURL=*/false,
                       /*alwaysRetry=*/true)
      ->OnSuccess({this, &SceneNewManager::StartDownloadScene})
      ->OnProgress({this, &SceneNewManager::DownloadConfigPro})
      ->Start({this, &SceneNewManager::ParserPredownloadList});
}

void SceneNewManager::DownloadConfigPro(int64_t progress, int64_t total) {
  // One decimal: 1310720 bytes are 1.25 MB, times 10 is 12.5, which rounds to the even 12 and
  // shows as 1.2.
  const auto megabytes = [](int64_t bytes) { return Rounded(static_cast<double>(bytes) / MBytes, 10); };
  ReportProgress(fmt::format("正在为您下载场景配置信息:{}MB/{}MB", megabytes(progress), megabytes(total)), progress,
                 total);
}

void SceneNewManager::StartDownloadScene() {
  // An unusable block file does not end the load. The grid is dropped and the scene goes on
  // without one.
  if (!SceneBlockData::Instance().IsBlockLoaded()) {
    LogSystem::LogError("The scene {} has no usable block file", m_LevelName);
    SceneBlockData::Instance().DropGrid();
  }
  m_step = Step::SceneFiles;
  LimitDownloads(kSceneDownloads);
  // The limit is already raised here, and DownloadSucc lowers it again, so an empty list takes the
  // same way out.
  if (m_DownloadList->empty()) return DownloadSucc();
  Batch()
      .Clear()
      ->AddDownloadURL(m_DownloadList, /*needBuffer=*/false, /*isURL=*/false, /*alwaysRetry=*/true)
      ->OnSuccess({this, &SceneNewManager::DownloadSucc})
      ->OnProgress({this, &SceneNewManager::DownloadPro})
      ->StartByHttp({this, &SceneNewManager::ParserPredownloadList});
}

std::string SceneNewManager::PercentText(int64_t progress, int64_t total) {
  if (total <= 0) return "0";
  // 1 of 3 is 33.333 per cent, times 100 rounds to 3333, which shows as "33.33". 1 of 2 shows as
  // "50".
  return Rounded(static_cast<double>(progress) / static_cast<double>(total) * 100, 100);
}

void SceneNewManager::DownloadPro(int64_t progress, int64_t total) {
  ReportProgress(fmt::format("正在为您下载场景必要资源:{}%", PercentText(progress, total)), progress, total);
}

void SceneNewManager::DownloadSucc() {
  // Must be done here, since AbandonRunningLoad restores the limit only during the SceneFiles
  // step.
  LimitDownloads(kUsualDownloads);
  Batch().Clear();
  StartBatchLoad();
}

void SceneNewManager::ParserPredownloadList(const std::string& name, const Ref<MemoryBuffer>& buffer,
                                            const Any& param) {
  const std::string tag = param.ToString();
  // Called only in the branches that need the content, so a file whose tag matches none of them is
  // not read.
  const auto bytes = [&] { return buffer ? buffer : GameEntry::Base::GameEntryUtils::GetBufferFormFile(name); };
  ScenePreLoaderNew& preloader = ScenePreLoaderNew::Instance();
  if (tag == "StaB") {
    SceneBlockData::Instance().LoadBlockData(bytes());
  } else if (tag == "DynB") {
    SceneBlockData::Instance().LoadDynBlockData(bytes());
  } else if (tag == "PreD" || tag == "SubSC") {
    ScenePreDownloadData::Instance().ParseScenePreDownLoad(TakeText(bytes()), m_DownloadList);
  } else if (tag == "PreGL") {
    preloader.ParserGlobal(TakeText(bytes()));
    preloader.GetPreloadList(m_LoadList, m_DownloadList, true);
  } else if (tag == "PreSL") {
    preloader.ParserScene(TakeText(bytes()));
    preloader.GetPreloadList(m_LoadList, m_DownloadList, false);
  }
}

// ----- Bundles

/// A scene that ships with the program needs no bundle, but a game may replace it with one.
bool SceneNewManager::IsBuiltIn() const {
  const std::string file = SceneBundles::kRoot + m_SceneBundleName;
  // A size in the resource version or a file on the device means that there is a bundle, and that
  // wins over the scene the engine could load by name.
  return Download::DownloadResVersion::Instance().GetFileSize(file) <= 0 && !FileSystem::Instance().Exists(file) &&
         Engine::SceneLoader::CanLoad(m_LevelName);
}

void SceneNewManager::StartBatchLoad() {
  // This skips the preloads too: BatchLoadSucc clears m_LoadList without opening what it names.
  if (IsBuiltIn()) return BatchLoadSucc();
  m_step = Step::Bundles;
  SceneBundles::DropLeftovers(m_SceneBundleName);

  // Both kinds of bundle share this handler. The last argument of each request, true for the scene
  // and false for a preload, reaches it as `isScene`.
  const ResloadBatchDataSuccess keep(this, &SceneNewManager::OnSingleItemSucc);
  ResLoadBatch& batch = ResLoadBatch::Instance().Clear();
  batch.AddResloadName(SceneBundles::kRoot, m_SceneBundleName, "", &TypeOf<Engine::AssetBundle>(), kPriority, keep,
                       nullptr, true);
  // Loops over a copy, so the list may change while requests are being added.
  for (const std::string& name : std::vector(m_LoadList->items())) {
    batch.AddResloadName(SceneBundles::RootOf(name), name, "", &TypeOf<Engine::Node>(), kPriority, keep, nullptr,
                         false);
  }
  batch.OnSuccess({this, &SceneNewManager::BatchLoadSucc})
      .OnError({this, &SceneNewManager::BatchLoadErr})
      .OnPrograss({this, &SceneNewManager::BatchLoadProgress})
      .OnSetSceneName(m_SceneBundleName)
      .Start();
}

bool SceneNewManager::OnSingleItemSucc(const Ref<Object>&, const std::string& strFileName, const Any& isScene) {
  if (isScene.flag()) {
    // From here the scene bundle is held until ReleaseSceneBundle gives it back at the start of a
    // later load.
    m_holdsSceneBundle = true;
  } else {
    ScenePreLoaderNew::Instance().Adopt(strFileName);
  }
  return true;
}

void SceneNewManager::BatchLoadProgress(int progress, int total) {
  ReportProgress(fmt::format("正在为您加载场景组件:{}/{}", progress, total), progress, total);
}

void SceneNewManager::BatchLoadSucc() {
  m_LoadList->Clear();
  RequestLoadScene();
}

void SceneNewManager::BatchLoadErr(const std::string& errorInfo) {
  LogSystem::LogError("Loading the scene {}: {}", m_LevelName, errorInfo);
  // Only the failure of the scene's own bundle ends the load; after other errors the scene is
  // loaded all the same. The two are told apart by the text, so it must equal MainSceneLoadFailed
  // exactly.
  errorInfo == MainSceneLoadFailed ? Fail() : BatchLoadSucc();
}

// ----- The end

void SceneNewManager::RequestLoadScene() {
  const int load = m_loadCount;
  m_step = Step::EngineLoad;
  Post(LoadingProgressText, "正在加载场景...");
  // Going on after a listener began another load would overwrite that one's request in
  // SceneBundleLoader2.
  if (load != m_loadCount) return;
  // With Fail as the failure callback, SceneBundleLoader2 posts nothing on a failure itself, so
  // LoadEndSceneName goes out once.
  SceneBundleLoader2::Instance().LoadSceneAsync(m_LevelName, {this, &SceneNewManager::RequestLoadSceneCompleted},
                                                {this, &SceneNewManager::Fail});
}

void SceneNewManager::RequestLoadSceneCompleted() {
  // LoadEndSceneName has gone out by now, while isJumpScene was still true. It is false before
  // LoadingHide, so a listener of that can start a load with nothing left to abandon.
  m_step = Step::Idle;
  ScenePreLoaderNew::Instance().CheckPreload();
  LockPlayer(false);
  if (m_LevelId > 0) Post(LoadingHide, true);
}

/// Everything is in order before the message, so that a listener can try again at once.
void SceneNewManager::Fail() {
  // Needs the old step to know what to stop, so Failed is set after it.
  AbandonRunningLoad();
  m_step = Step::Failed;
  LockPlayer(false);
  LoadResultInfo::Post(m_LevelName, false);
}

/// It unlocks only what a load has locked, which may be one that was superseded.
void SceneNewManager::LockPlayer(bool locked) {
  // Unlocking twice stops here the second time. Locking goes through even when the flag is set
  // already, so a player who has appeared since is locked as well. The flag changes even if there
  // is no player.
  if (!std::exchange(m_lockedPlayer, locked) && !locked) return;
  if (const auto player = LocalPlayerSlots::Player()) player->set_IsLockPostion(locked);
}

// ----- Static meshes

void SceneNewManager::CombineSceneStaticMeshes() {
  std::vector<Ref<Engine::Node>> nodes;
  for (const Ref<Engine::Node>& root : Engine::Scenes::active().roots()) {
    for (const auto& renderer : root->GetComponentsInChildren<Engine::MeshRenderer>()) {
      Engine::Node& node = renderer->node();
      // Comparing with the last entry keeps a node with several renderers from being listed twice.
      // This relies on the renderers of one node coming one after another.
      if (IsCombinable(node) && (nodes.empty() || nodes.back() != &node)) nodes.emplace_back(&node);
    }
  }
  // Returns before the root node is made, so a scene with nothing to combine gets no empty node.
  if (nodes.empty()) return;
  Engine::StaticBatching::Combine(nodes, *New<Engine::Node>("_CombinedMeshRoot"));
  LogSystem::Log("[SceneNewManager] StaticBatching Combine: {} renderers", nodes.size());
}

void SceneNewManager::DeferredCombineSceneStaticMeshes() {
  // Unregistered before the work, so that an error below cannot make it run again in the next
  // frame.
  UpdaterManager::Instance()->UnregisetrUpdater({this, &SceneNewManager::DeferredCombineSceneStaticMeshes});
  try {
    CombineSceneStaticMeshes();
  } catch (const std::exception& error) {
    LogSystem::LogError("[SceneNewManager] CombineSceneStaticMeshes failed: {}", error.what());
  }
}
