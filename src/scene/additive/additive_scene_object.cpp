/*
 * Runs a sub-scene as a state machine: bundle request, scene load, unload, and reset for reuse
 * from a pool. The bundle answers by callback, while the scene operations are polled in `Update`;
 * ends are told to the owner through static delegates. `m_State` decides what a call or a late
 * answer may do. `Release` must come before `Recover`, which clears the path and the flag that
 * `Release` needs.
 */
#include "scene/additive/additive_scene_object.h"

#include "core/log/log_system.h"
#include "core/memory/object_poll.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_loader.h"
#include "resource/load/async_load_interface.h"
#include "scene/load/scene_bundles.h"

using ResourceLoad::AsyncLoadInterface;
using enum AdditiveSceneState;

namespace {

SimpleObjectPoll<AdditiveSceneObject>& Pool() {
  // Created on first use and never deleted, so it stays usable while other static objects are
  // destroyed at exit.
  static auto* const pool = new SimpleObjectPoll<AdditiveSceneObject>;
  return *pool;
}

}  // namespace

Ref<AdditiveSceneObject> AdditiveSceneObject::GetNode(const Ref<Engine::Node>& root, const std::string& assetPath,
                                                      const std::string& sceneAssetName) {
  const Ref<AdditiveSceneObject> object = Pool().GetNode();
  object->SetData(root, assetPath, sceneAssetName);
  return object;
}

void AdditiveSceneObject::Recover(const Ref<AdditiveSceneObject>& aso) {
  // Reset first, so a pooled object holds no node, scene or operation alive.
  aso->Recover();
  Pool().RecoverNode(aso);
}

void AdditiveSceneObject::ClearPool() { Pool().Clear(); }

void AdditiveSceneObject::SetData(const Ref<Engine::Node>& root, const std::string& assetPath,
                                  const std::string& sceneAssetName) {
  // Must precede the assignments, since the withdrawal uses the old path and state.
  WithdrawRequest();
  m_Root = root;
  m_AssetPath = assetPath;
  m_AssetName = sceneAssetName;
  m_holdsBundle = false;
  m_State = LoadingBundle;
  RequestBundle();
}

void AdditiveSceneObject::RequestBundle() {
  // Cleared before the request, so that an error reported from within the call would still lead to
  // a retry.
  m_TryReload = false;
  SceneBundles::DropLeftovers(m_AssetPath);
  AsyncLoadInterface::Instance().LoadResource(
      SceneBundles::kRoot, std::string(m_AssetPath), "", &TypeOf<Engine::AssetBundle>(), 0,
      {this, &AdditiveSceneObject::OnLoadSuccess}, this, {this, &AdditiveSceneObject::OnLoadError}, this);
}

void AdditiveSceneObject::WithdrawRequest() {
  if (m_State != LoadingBundle) return;
  AsyncLoadInterface::Instance().StopLoadResource(SceneBundles::kRoot, m_AssetPath, "",
                                                  {this, &AdditiveSceneObject::OnLoadSuccess}, this,
                                                  {this, &AdditiveSceneObject::OnLoadError}, this);
}

bool AdditiveSceneObject::OnLoadSuccess(const Ref<Object>&, const std::string&, const Any&) {
  // An answer that comes after a stop or reset must not start a scene.
  if (m_State != LoadingBundle) return false;
  m_State = LoadingAsset;
  m_holdsBundle = true;
  m_LoadAsync = Engine::SceneLoader::LoadAsync(m_AssetName, Engine::LoadSceneMode::Additive);
  return true;
}

void AdditiveSceneObject::OnLoadError(const std::string& strFileName, const Any&, const std::string& strErrorInfo) {
  if (m_State == None) return;
  LogSystem::LogError("AdditiveSceneObject OnError fileName : {} info : {} Tyr ReLoad", strFileName, strErrorInfo);
  m_TryReload = true;
}

void AdditiveSceneObject::Update() {
  // Keeps the object alive if a delegate drops the owner's last reference to it.
  const Ref<AdditiveSceneObject> self(this);
  // The error handler just sets a flag, and the retry happens here. With a limit of 10, counts 0
  // to 9 pass, so a bundle is requested at most eleven times, the first request included.
  if (m_State == LoadingBundle && m_TryReload && m_TryReloadTime < MAX_TRY_RELOAD_TIME) {
    ++m_TryReloadTime;
    RequestBundle();
  }
  if (m_State == LoadingAsset && m_LoadAsync && m_LoadAsync->isDone()) {
    m_Scene = std::exchange(m_LoadAsync, nullptr)->scene();
    // Scene and state are set before the delegate runs, because the owner may call `Unload` from
    // it.
    m_State = loadEnd;
    m_OnAdditiveSceneObjectLoadEnd.TryInvoke(self);
  }
  if (m_State == Unloading && m_UnLoadAsync && m_UnLoadAsync->isDone()) EndUnload();
}

void AdditiveSceneObject::Stop() {
  if (m_State == None || m_State == LoadingAsset) return;
  WithdrawRequest();
  // Qualified because inside the class plain `Stop` means this method.
  m_State = AdditiveSceneState::Stop;
}

void AdditiveSceneObject::Unload() {
  if (m_State == None) return;
  WithdrawRequest();
  // With no loaded scene there is nothing to wait for, so the end is reported before `Unload`
  // returns.
  if (!m_Scene || !m_Scene->isLoaded()) return EndUnload();
  m_State = Unloading;
  m_UnLoadAsync = Engine::SceneLoader::UnloadAsync(*m_Scene);
}

void AdditiveSceneObject::EndUnload() {
  m_UnLoadAsync = nullptr;
  m_State = UnLoadEnd;
  m_OnAdditiveSceneObjectUnLoadEnd.TryInvoke(this);
}

void AdditiveSceneObject::Release() {
  // The flag is taken last, so a call in mid-step leaves it set for a later one, and a repeated
  // call does not give the bundle back twice.
  if (m_State == LoadingAsset || m_State == Unloading || !std::exchange(m_holdsBundle, false)) return;
  AsyncLoadInterface::Instance().UnLoadResource(SceneBundles::kRoot, m_AssetPath);
}

void AdditiveSceneObject::Recover() {
  // Comes first, as it needs the state and path that are cleared below.
  WithdrawRequest();
  m_Root = nullptr;
  m_Scene = nullptr;
  m_AssetPath = m_AssetName = "";
  m_State = None;
  m_LoadAsync = m_UnLoadAsync = nullptr;
  m_holdsBundle = m_TryReload = false;
  m_TryReloadTime = 0;
}
