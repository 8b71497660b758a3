/*
 * Fills and looks up the UI bundles in the registry that the base class keeps in `m_bundles`. Both
 * `AddResBundle` forms and the synchronous path (`TryLoadPanelPrefab`, `addBundle`, `LoadBundle`)
 * end in the overload that takes a list, which marks the bundle loaded and hands it its assets.
 * `Registered` only looks a key up, while `GameBundle` makes the bundle when it is new, so the
 * choice between them decides whether a query changes the registry. `Init` starts the timer whose
 * step runs the base class's `Clear`.
 */
#include "ui/game/ui_game_res_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "base/text/text.h"
#include "core/config/system_setting.h"
#include "core/io/disk.h"
#include "core/log/log_system.h"
#include "engine/assets/asset_bundle.h"
#include "resource/load/async_load_interface.h"
#include "resource/package/game_entry_utils.h"
#include "ui/framework/core/iu.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_game_res_bundle.h"

using ResourceLoad::AsyncLoadInterface;
using UI::UIRes::BundleState;
using UI::UIRes::UIResBundle;

namespace {

using Assets = List<Ref<Engine::EngineObject>>;

constexpr float kReleaseInterval = 10.f;

/// The folder that a bundle key stands for in the list of bundles in use. Icon and big-picture folders hold a bundle
/// per resource, which the list counts once, as their folder.
std::string RecordedFolder(const std::string& key) {
  std::string folder = key;
  std::ranges::replace(folder, '\\', '/');
  folder = Text::ToLower(folder);
  // Runs on the lower-cased text, so "Icon" matches too. `UI\Icon\Sword` has become
  // `ui/icon/sword` here and is cut to `ui/icon`. With no slash `rfind` gives `npos`, `min` picks
  // the full length, and a plain `icons` stays whole.
  if (folder.find("_big") != folder.npos || folder.find("icon") != folder.npos) {
    folder = folder.substr(0, std::min(folder.rfind('/'), folder.size()));
  }
  return folder;
}

}  // namespace

void UIGameResMgr::Init() {
  UIResMgr::Init();
  // Without an update manager no release pass is scheduled.
  if (IU::gUpdateMgr) {
    IU::gUpdateMgr->DoLoop(kReleaseInterval, {this, &UIGameResMgr::DoUpdate}, {}, 0.f, true);
  }
}

void UIGameResMgr::DoUpdate(const Ref<UI::UIGUpdate::TimerHandler>&, const Any&) { UIResMgr::Clear(); }

// The casts in `Registered` and `GameBundle` rely on this type: a bundle of another class would
// come back from them as none.
Ref<UIResBundle> UIGameResMgr::CreateNewBundle() { return New<UIGameResBundle>(); }

// Answers false for no bundle, and also while the configuration manager is absent or is not a
// `UIGCfgMgr`.
bool UIGameResMgr::IsNeverRelease(const Ref<UIResBundle>& bundle) {
  const Ref<UIGCfgMgr> cfg = Cast<UIGCfgMgr>(IU::cfgMgr);
  return bundle && cfg && cfg->IsBundleNeverRelease(bundle->name);
}

bool UIGameResMgr::ContainsBundle(const std::string& bundleName) const {
  return m_bundles->items().contains(bundleName);
}

Ref<UIGameResBundle> UIGameResMgr::Registered(const std::string& bundleName) const {
  const auto found = m_bundles->items().find(bundleName);
  return found == m_bundles->items().end() ? nullptr : Cast<UIGameResBundle>(found->second);
}

Ref<UIGameResBundle> UIGameResMgr::GameBundle(const std::string& bundleName) {
  return Cast<UIGameResBundle>(GetBundleByUrl(bundleName, ""));
}

// Overwrites the flag and the state of a bundle that is already registered, so the last call for a
// key decides whether it is never-release.
void UIGameResMgr::AddResBundle(const std::string& bundleFullName, const Ref<Assets>& objs, bool neverRelease) {
  const Ref<UIGameResBundle> bundle = GameBundle(bundleFullName);
  if (!bundle) return;
  bundle->neverRelease = neverRelease;
  bundle->state = BundleState::LoadedSuccess;
  bundle->SetResArray(objs);
}

void UIGameResMgr::AddResBundle(const std::string& bundleFullName, const Ref<Engine::AssetBundle>& ab,
                                bool neverRelease) {
  // Without an asset bundle the list stays empty, and the key is still registered as loaded.
  const auto objs = New<Assets>();
  if (ab) {
    for (const Ref<Engine::EngineObject>& object : ab->LoadAllAssets()) objs->Add(object);
  }
  AddResBundle(bundleFullName, objs, neverRelease);
}

Ref<Object> UIGameResMgr::LoadBundle(const std::string& bundleUrl) {
  const std::string name = GameEntry::Base::GameEntryUtils::TryGetAssetsBundleFullPath(Text::ToLower(bundleUrl));
  // No full path for the lower-cased name means nothing to read, so the loader is not asked.
  if (name.empty()) return nullptr;
  return AsyncLoadInterface::Instance().SyncLoadResource("", name, "", &TypeOf<ListBase>());
}

void UIGameResMgr::UnLoadBundle(const std::string& bundleUrl) {
  AsyncLoadInterface::Instance().SyncUnloadResource(Text::ToLower(bundleUrl));
}

void UIGameResMgr::addBundle(const std::string& bundleName) {
  const Ref<Assets> objs = Cast<Assets>(LoadBundle(bundleName));
  // An empty list counts as a failure just like no list: `AddResBundle` is not reached, so the
  // bundle keeps the state and the flag it had.
  if (objs && objs->Count() > 0) {
    AddResBundle(bundleName, objs, true);
  } else {
    LogSystem::LogError("TryLoadPanelPrefab error bundleName = " + bundleName);
  }
}

Ref<Object> UIGameResMgr::TryLoadPanelPrefab(const std::string& bundleName, const std::string& panelName) {
  // Only reports; the load below goes on as for a new bundle. It has to come before `GameBundle`,
  // which registers an unknown key and would make every first request look like a registered
  // bundle without assets.
  if (const Ref<UIGameResBundle> known = Registered(bundleName); known && known->GetResCount() == 0) {
    LogSystem::LogError("已经包含包,但是没有资源,bundleName:" + bundleName + ",panelName:" + panelName);
  }
  const Ref<UIGameResBundle> bundle = GameBundle(bundleName);
  if (!bundle) return nullptr;
  if (bundle->GetResCount() == 0) addBundle(bundleName);
  if (Ref<Object> found = GetResObj(bundleName, panelName, prefabExt)) return found;

  // Reading the bundle again would take the assets from under the widgets that use it, or drop the waiters of a load.
  if (bundle->state == BundleState::Loading || bundle->referCount() > 0) {
    LogSystem::LogError("TryLoadPanelPrefab error: bundle:" + bundleName + ",prefab:" + panelName +
                        " (the bundle is loading or in use, so it is not read again)");
    return nullptr;
  }
  // The second and last attempt, reached when the bundle has assets but not this panel, or when
  // the first read gave nothing. If this read fails as well, the bundle stays cleared.
  bundle->Clear();
  addBundle(bundleName);
  Ref<Object> found = GetResObj(bundleName, panelName, prefabExt);
  if (!found) LogSystem::LogError("TryLoadPanelPrefab error: bundle:" + bundleName + ",prefab:" + panelName);
  return found;
}

// Goes through `Registered` so that clearing an unknown key does not create a bundle for it.
void UIGameResMgr::ClearBundle(const std::string& bundleName) {
  if (const Ref<UIGameResBundle> bundle = Registered(bundleName)) bundle->Clear();
}

void UIGameResMgr::RecordAppFile() {
  const std::string path = fmt::format("{}/{}", SystemSetting::DataPath(), "Data/AppFileCreate.txt");
  // The UTF-8 byte order mark, which opens the file even when no bundle is registered.
  std::string text = "\xEF\xBB\xBF";
  std::unordered_set<std::string> written;
  for (const auto& [key, bundle] : m_bundles->items()) {
    std::string folder = RecordedFolder(key);
    // `insert` reports true only for a new text: `ui/icon/a` and `ui/icon/b` both become `ui/icon`
    // and give one line, placed where the first of them stood.
    if (written.insert(folder).second) text += folder + "\n";
  }
  Disk::DeleteFile(path);
  Disk::WriteFile(path, Text::AsBytes(text));
}

void UIGameResMgr::PrintResReferInfo() {
  std::string info;
  for (const auto& [key, bundle] : m_bundles->items()) info += bundle->ResReferInfo();
  LogSystem::LogWarning(info);
}
