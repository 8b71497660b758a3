#pragma once

#include <string>
#include <unordered_set>

#include "ui/framework/core/cfg/cfg_records.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"

/// The game's UI configuration. On top of the framework's styles, emoji and bundle parents it keeps the safe-area
/// margins of each device model and the bundles that must stay loaded. It reads its file from the UI bundles, so the
/// first UI bundle must be registered before `ParseUiCfg`.
class UIGCfgMgr : public UI::UiCfg::UIGCfgMgr {
 public:
  UIGCfgMgr() = default;

  /// Reads `cfgPath` from the UI bundles, parses it and has the screen manager apply its margins. Does nothing while
  /// the file is not loaded. A file that is no JSON throws `FormatError`.
  void ParseUiCfg() override;
  /// The framework's parse, then the device table, which every parse replaces. A root without "uiCfgs" only empties
  /// the device table.
  void ParseUiCfgJson(const Ref<UI::UiCfg::JsonCfgs>& jsonCfgs) override;
  /// Bundle parents as the framework records them, and the never-release flags of the same entries.
  void ParseBundleCfgsJsons(const Ref<UI::UiCfg::CUiBundleCfg>& ubc) override;

  /// One bundle entry: its parent, then its never-release flag. Nothing for an empty name.
  void ParseBundleCfgsJson(const std::string& bundleName, const Ref<UI::UiCfg::UiBundleNote>& bundleCfg);
  /// Marks the bundle never-release when the entry says exactly "1". Names are never unmarked.
  virtual void CheckBundleNeverRelease(const std::string& bundleName, const Ref<UI::UiCfg::UiBundleNote>& bundleCfg);
  /// Exact and case-sensitive.
  virtual bool IsBundleNeverRelease(const std::string& bundleName);
  /// Replaces the device table. Entries without a flag are skipped; a later entry of a flag replaces an earlier one.
  virtual void ParseDeviceCfgsXmls(const Ref<UI::UiCfg::CDeviceCfg>& deviceCfgs);
  /// None for an empty or unknown device flag.
  virtual Ref<UI::UiCfg::DeviceCfgNote> GetDeviceXml(const std::string& deviceFlag);
  /// The device's margins in UI units, all 0 for an unknown device. The texts are read at each call; one that holds
  /// no number counts as 0 and is logged, so that a bad file cannot stop a frame.
  virtual void GetDeviceUiMargrinLTRB(const std::string& deviceFlag, OUT float& left, OUT float& top, OUT float& right,
                                      OUT float& bottom);

 private:
  std::unordered_set<std::string> m_neverRleaseBundls;
  std::unordered_map<std::string, Ref<UI::UiCfg::DeviceCfgNote>> m_deviceCfgs;
};
