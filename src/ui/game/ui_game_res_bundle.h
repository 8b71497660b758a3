#pragma once

#include <string>
#include <unordered_map>

#include "resource/load/load_types.h"
#include "ui/framework/core/res/ui_res_bundle.h"

namespace Engine {
class EngineObject;
}

/// A UI bundle read from a bundle of the resource system, whole: its assets are indexed by name once, at load, and
/// each resource record is then a map lookup. A bundle that holds no asset of a sprite's name serves the sprite from
/// its atlas, the asset named like the bundle's last path part.
///
/// The resource system keeps a reference for every asynchronous load that this bundle accepted; `Clear` gives back
/// that one and no other, so a bundle that was registered from elsewhere, failed or never loaded takes nobody's.
class UIGameResBundle : public UI::UIRes::UIResBundle {
 public:
  UIGameResBundle();

  /// The file's path under the writable data folder.
  std::string GetResFullPath(const std::string& path) override;
  /// Asks the resource system for every asset of the bundle, at a high priority.
  void DoLoad() override;
  /// The record's asset, which it keeps: the asset of its name, else its sprite from the bundle's atlas. A "cfg"
  /// record never falls back to the atlas.
  Ref<Object> DoGetSelfResObj(UI::UIRes::ResData& resData) override;
  /// Lets go of the assets, the records' hold on them and the resource system's reference, if this bundle took one.
  /// It stays registered and loads again when asked.
  void Clear() override;
  /// Indexes the assets by name; a later asset of a name replaces an earlier one. Missing entries are skipped.
  virtual void SetResArray(const Ref<List<Ref<Engine::EngineObject>>>& objs);

  bool AsyncLoadSuccess(const Ref<Object>& obj, const std::string& bundleFullName, const Any& attachObj);
  void AsyncLoadError(const std::string& bundleFullName, const Any& attachObj, const std::string& errorInfo);
  int GetResCount() const;
  /// Nothing: the index is not worth a log line.
  void PrintRes() const;

  /// The bundle's key as the resource system names it.
  std::string LoaderName() const;

 private:
  std::unordered_map<std::string, Ref<Engine::EngineObject>> m_reses;
  /// Bound to this bundle without owning it.
  ResourceLoad::OnSuccess m_OnSuccess;
  ResourceLoad::OnError m_OnError;
  /// Whether the resource system holds a reference on this bundle's behalf.
  bool m_holdsLoaderRefer = false;
};
