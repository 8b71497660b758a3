/*
 * Turns the UI configuration file into two lookups: margins by device flag and the set of bundles
 * that are never released. `ParseUiCfg` fetches the text, the framework's parse handles the shared
 * parts, and the device table is then rebuilt. The two stores differ in lifetime: each parse
 * replaces the device table, while the bundle set only grows. Margins stay as text until
 * `GetDeviceUiMargrinLTRB` is called.
 */
#include "ui/game/ui_g_cfg_mgr.h"

#include <fmt/format.h>

#include "base/text/number.h"
#include "engine/assets/text_asset.h"
#include "engine/platform/log.h"
#include "ui/framework/core/iu.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"

using UI::UiCfg::CDeviceCfg;
using UI::UiCfg::CfgRecord;
using UI::UiCfg::CUiBundleCfg;
using UI::UiCfg::DeviceCfgNote;
using UI::UiCfg::JsonCfgs;
using UI::UiCfg::UiBundleNote;

namespace {

/// A margin text of a device entry. A key that the file left out is 0.
float MarginOf(const DeviceCfgNote& device, std::string_view key, const std::string& text) {
  // A missing margin is normal and gives 0 silently; only a text that is present but unreadable is
  // logged.
  if (text.empty()) return 0.f;
  if (const std::optional<float> value = Text::TryParse<float>(text)) return *value;
  Engine::Log::Warning(fmt::format("UIGCfgMgr: the margin {} \"{}\" of the device \"{}\" is no number; 0 is used", key,
                                   text, device.DeviceFlag));
  return 0.f;
}

}  // namespace

void UIGCfgMgr::ParseUiCfg() {
  if (!IU::resMgr) return;
  const auto asset = IU::resMgr->GetResObj<Engine::TextAsset>(cfgPath);
  if (!asset) return;
  ParseUiCfgJson(CfgRecord::ReadFile(asset->text()));
  // Comes after the parse, so that the screen manager works with the new margins.
  if (GIU::screenMgr) GIU::screenMgr->RefreshMainUIRect();
}

void UIGCfgMgr::ParseUiCfgJson(const Ref<JsonCfgs>& jsonCfgs) {
  UI::UiCfg::UIGCfgMgr::ParseUiCfgJson(jsonCfgs);
  const bool hasRoot = jsonCfgs && jsonCfgs->Has("uiCfgs") && jsonCfgs->UiCfgs;
  // Null is passed on purpose when the section is missing: it empties the table, so margins of an
  // earlier parse do not linger.
  ParseDeviceCfgsXmls(hasRoot && jsonCfgs->UiCfgs->Has("deviceCfgs") ? jsonCfgs->UiCfgs->DeviceCfgs : nullptr);
}

void UIGCfgMgr::ParseBundleCfgsJsons(const Ref<CUiBundleCfg>& ubc) {
  UI::UiCfg::UIGCfgMgr::ParseBundleCfgsJsons(ubc);
  if (!ubc || !ubc->UiBundleCfg) return;
  const List<Ref<UiBundleNote>>& entries = *ubc->UiBundleCfg;
  for (int i = 0; i < entries.Count(); ++i) {
    // Null entries and entries without a name are skipped, since the set is keyed by name.
    const Ref<UiBundleNote> entry = entries[i];
    if (entry && !entry->BundleName.empty()) CheckBundleNeverRelease(entry->BundleName, entry);
  }
}

void UIGCfgMgr::ParseBundleCfgsJson(const std::string& bundleName, const Ref<UiBundleNote>& bundleCfg) {
  if (bundleName.empty()) return;
  ParseBundleCfgsXml(bundleName, bundleCfg);
  CheckBundleNeverRelease(bundleName, bundleCfg);
}

void UIGCfgMgr::CheckBundleNeverRelease(const std::string& bundleName, const Ref<UiBundleNote>& bundleCfg) {
  // The comparison is on text: "1" marks the bundle, while "true" or "01" does not. If one entry
  // says "1" and a later one of the same name says "0", the bundle stays marked.
  if (bundleCfg && bundleCfg->NeverRelease == "1") m_neverRleaseBundls.insert(bundleName);
}

bool UIGCfgMgr::IsBundleNeverRelease(const std::string& bundleName) { return m_neverRleaseBundls.contains(bundleName); }

void UIGCfgMgr::ParseDeviceCfgsXmls(const Ref<CDeviceCfg>& deviceCfgs) {
  // Cleared ahead of the null checks, so that missing input also leaves an empty table.
  m_deviceCfgs.clear();
  if (!deviceCfgs || !deviceCfgs->DeviceCfg) return;
  const List<Ref<DeviceCfgNote>>& devices = *deviceCfgs->DeviceCfg;
  for (int i = 0; i < devices.Count(); ++i) {
    const Ref<DeviceCfgNote> device = devices[i];
    if (device && !device->DeviceFlag.empty()) m_deviceCfgs[device->DeviceFlag] = device;
  }
}

Ref<DeviceCfgNote> UIGCfgMgr::GetDeviceXml(const std::string& deviceFlag) {
  // Looked up with `find`, because the index operator would add an empty record for each unknown
  // flag.
  const auto found = m_deviceCfgs.find(deviceFlag);
  return found == m_deviceCfgs.end() ? nullptr : found->second;
}

void UIGCfgMgr::GetDeviceUiMargrinLTRB(const std::string& deviceFlag, float& left, float& top, float& right,
                                       float& bottom) {
  // Set first, so that an unknown device yields 0 and not whatever the caller's variables held.
  left = top = right = bottom = 0.f;
  const Ref<DeviceCfgNote> device = GetDeviceXml(deviceFlag);
  if (!device) return;
  // Each side is read on its own: "44", "", "x" and "10" give 44, 0, 0 and 10, with one warning,
  // for "x".
  left = MarginOf(*device, "left", device->UiMargrinLeft);
  top = MarginOf(*device, "top", device->UiMargrinTop);
  right = MarginOf(*device, "right", device->UiMargrinRight);
  bottom = MarginOf(*device, "bottom", device->UiMargrinBottom);
}
