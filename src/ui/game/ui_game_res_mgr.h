#pragma once

#include <string>

#include "ui/framework/core/g_update_ctrl.h"
#include "ui/framework/core/res/ui_res_mgr.h"

namespace Engine {
class AssetBundle;
class EngineObject;
}  // namespace Engine

class UIGameResBundle;

/// The game's UI bundles: every bundle is a `UIGameResBundle`. It releases unreferenced bundles every 10 seconds,
/// keeps those that the configuration or a synchronous load marks never-release, gives panel templates to scripts, and
/// can write the list of the UI bundle folders in use.
class UIGameResMgr : public UI::UIRes::UIResMgr {
 public:
  UIGameResMgr() = default;

  /// Starts the release timer: every 10 seconds of game time, the first 10 seconds from now. A second call replaces
  /// the timer. Like every UI timer, it fires only once the UI's timers are started.
  void Init() override;
  Ref<UI::UIRes::UIResBundle> CreateNewBundle() override;
  /// Writes "AppFileCreate.txt" in the data folder's "Data/": each bundle key in registration order, with "/" for "\"
  /// and lower-cased, and those with "_big" or "icon" in them cut to their folder; each text once.
  void RecordAppFile() override;

  /// One warning with the reference summary of every bundle.
  virtual void PrintResReferInfo();
  /// Whether the configuration names the bundle never-release.
  virtual bool IsNeverRelease(const Ref<UI::UIRes::UIResBundle>& bundle);
  /// The whole bundle, read at once: a list of its assets, or none.
  virtual Ref<Object> LoadBundle(const std::string& bundleUrl);
  virtual void UnLoadBundle(const std::string& bundleUrl);

  /// The release timer's step: releases what may be released.
  void DoUpdate(const Ref<UI::UIGUpdate::TimerHandler>& timer, const Any& args);
  bool ContainsBundle(const std::string& bundleName) const;
  /// Registers a bundle loaded elsewhere as loaded, with these assets. Waiting callbacks are not run.
  void AddResBundle(const std::string& bundleFullName, const Ref<List<Ref<Engine::EngineObject>>>& objs,
                    bool neverRelease);
  void AddResBundle(const std::string& bundleFullName, const Ref<Engine::AssetBundle>& ab, bool neverRelease);
  /// A panel template, loading its bundle at once and for good when it holds nothing yet. When the template is
  /// missing, the bundle is read again once, unless it is loading or in use: then none, with an error line.
  Ref<Object> TryLoadPanelPrefab(const std::string& bundleName, const std::string& panelName);
  /// Loads the bundle at once and registers it never-release; logs an error when it gives nothing.
  void addBundle(const std::string& bundleName);

  /// Clears the bundle registered under that key, if any. What start-up uses to take a bundle back from the UI.
  void ClearBundle(const std::string& bundleName);

  std::string prefabExt = "prefab";

 private:
  /// The bundle registered under exactly that key.
  Ref<UIGameResBundle> Registered(const std::string& bundleName) const;
  /// Made on first use.
  Ref<UIGameResBundle> GameBundle(const std::string& bundleName);
};
