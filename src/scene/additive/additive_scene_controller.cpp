/*
 * Owns the sub-scenes of the current scene and takes them from announcement to release. `Init`
 * connects it to scene messages, announcements and the frame updater; each accepted announcement
 * adds an object to the load list, which `Update` steps. When another scene load begins, every
 * object is dismissed according to its state. Objects that are finished wait in the remove list
 * until the next `Update`, so callbacks do not reset an object that is still running.
 */
#include "scene/additive/additive_scene_controller.h"

#include <algorithm>

#include "base/text/text.h"
#include "core/frame/updater_manager.h"
#include "core/message/logical_message_notify.h"
#include "scene/additive/split_mono_root_data.h"
#include "scene/load/scene_load_manager.h"

void AdditiveSceneController::Init() {
  LogicalMessageNotify& bus = LogicalMessageNotify::Instance();
  bus.AddNotify(ELogicalMessageType::SceneLoadBegin, {this, &AdditiveSceneController::OnLoadSceneBegin});
  bus.AddNotify(ELogicalMessageType::SceneLoadEnd, {this, &AdditiveSceneController::OnLoadSceneEnd});
  SplitMonoRootData::setAdditiveSceneData = {this, &AdditiveSceneController::setAdditiveSceneData};
  AdditiveSceneObject::m_OnAdditiveSceneObjectLoadEnd = {this, &AdditiveSceneController::OnObjLoadEnd};
  AdditiveSceneObject::m_OnAdditiveSceneObjectUnLoadEnd = {this, &AdditiveSceneController::OnObjUnLoadEnd};
  UpdaterManager::Instance()->RegisterUpdater({this, &AdditiveSceneController::Update}, "AdditiveSceneController");
}

void AdditiveSceneController::setAdditiveSceneData(const Ref<Engine::Node>& go, const std::string& assetPath,
                                                   const std::string& sceneAssetName,
                                                   const std::string& sceneBaseName) {
  if (!Text::EqualsIgnoreCase(sceneBaseName, SceneLoadManager::Instance().LevelName())) return;
  m_AdditiveSceneLoadList.push_back(AdditiveSceneObject::GetNode(go, Text::ToLower(assetPath), sceneAssetName));
}

void AdditiveSceneController::RelaseAdditiveScene(const Ref<AdditiveSceneObject>& obj) {
  m_AdditiveSceneRemoveList.push_back(obj);
}

bool AdditiveSceneController::IsAdditiveSceneUnLoadEnd() const { return m_AdditiveSceneUnLoadList.empty(); }

void AdditiveSceneController::Update() {
  // The list is taken whole, so objects queued during the loop wait for the next step. One queued
  // twice is found in the load list once; the second time the erase count is 0 and it is skipped,
  // not recovered again.
  for (const auto& obj : std::exchange(m_AdditiveSceneRemoveList, {})) {
    if (std::erase(m_AdditiveSceneLoadList, obj) == 0) continue;
    std::erase(m_AdditiveSceneUnLoadList, obj);
    obj->Release();
    obj->Recover();
  }
  // Index and fresh size stay valid if a callback makes the list grow, where iterators might not.
  // The local `Ref` keeps the object alive during its update.
  for (size_t i = 0; i < m_AdditiveSceneLoadList.size(); ++i) Ref(m_AdditiveSceneLoadList[i])->Update();
}

void AdditiveSceneController::EndRun() {
  m_AdditiveSceneUnLoadList.clear();
  m_AdditiveSceneRemoveList.clear();
  for (const auto& obj : std::exchange(m_AdditiveSceneLoadList, {})) {
    obj->Release();
    obj->Recover();
  }
}

void AdditiveSceneController::OnObjLoadEnd(const Ref<AdditiveSceneObject>& obj) {
  // The object was dismissed while its scene was loading; now that there is a scene, it can be
  // unloaded.
  if (std::ranges::count(m_AdditiveSceneUnLoadList, obj) > 0) obj->Unload();
}

void AdditiveSceneController::OnObjUnLoadEnd(const Ref<AdditiveSceneObject>& obj) {
  // Erased before the test, or this object would itself keep the list from being empty.
  std::erase(m_AdditiveSceneUnLoadList, obj);
  if (IsAdditiveSceneUnLoadEnd()) m_OnAdditiveSceneUnLoadEnd.TryInvoke();
  RelaseAdditiveScene(obj);
}

void AdditiveSceneController::OnLoadSceneBegin(const Any&, const Any&) {
  // Walks a copy, because `Unload` can finish at once and call delegates that may change the list.
  for (const auto& obj : Objects(m_AdditiveSceneLoadList)) Dismiss(obj);
}

void AdditiveSceneController::OnLoadSceneEnd(const Any&, const Any&) {}

void AdditiveSceneController::Dismiss(const Ref<AdditiveSceneObject>& obj) {
  // A bundle request can be withdrawn at once, but a loading scene must finish first and is noted
  // for `OnObjLoadEnd`. An object that is already unloading is left alone, as it reports its own
  // end.
  switch (obj->State()) {
    case AdditiveSceneState::LoadingBundle:
      obj->Stop();
      return RelaseAdditiveScene(obj);
    case AdditiveSceneState::LoadingAsset:
      return m_AdditiveSceneUnLoadList.push_back(obj);
    case AdditiveSceneState::loadEnd:
    case AdditiveSceneState::UnLoadEnd:
      return obj->Unload();
    default:
      return;
  }
}
