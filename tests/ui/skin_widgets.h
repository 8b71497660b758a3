#pragma once

#include <string>
#include <unordered_map>

#include "ui/framework/core/res/ui_res_mgr.h"
#include "ui/widgets/core/m_ui_inter_active_base.h"

namespace UiTest {

/// A widget that notes each record it is asked to show and each load that ended, in order.
class SkinWidget : public UI::MUI::MUIInterActiveBase {
 public:
  SkinWidget() : MUIInterActiveBase(UI::UiTypeEnmu::panel) {}

  PROPERTY const std::string& shows() const { return m_shows; }
  PROPERTY int loadedCalls() const { return m_loadedCalls; }
  PROPERTY int preloadReports() const { return m_preloadReports; }
  void set_loadedSkinFlag(bool value) { set_loadedSkin(value); }

 protected:
  void RefreshShowSkinResData() override {
    m_shows.append(m_shows.empty() ? "" : " ").append(curShowSkin().value_or("-"));
  }
  void SkinLoaded() override {
    ++m_loadedCalls;
    MUIInterActiveBase::SkinLoaded();
  }
  void OnWidgetPreloaded(MUIDynLoadBase& /*widget*/) override { ++m_preloadReports; }

 private:
  std::string m_shows;
  int m_loadedCalls = 0;
  int m_preloadReports = 0;
};

/// A bundle that the test finishes by hand; once it is loaded its records take their own asset, or a sprite of
/// `atlas`.
class ManualBundle : public UI::UIRes::UIResBundle {
 public:
  NATIVE void DoLoad() override { ++loads; }
  NATIVE Ref<Object> DoGetSelfResObj(UI::UIRes::ResData& record) override {
    if (!isReady()) return nullptr;
    if (!record.GetResObj()) {
      if (const auto own = assets.find(record.name); own != assets.end()) {
        record.SetResObj(own->second, false);
      } else if (atlas) {
        record.SetResObj(atlas, true);
      }
    }
    return record.GetResObj();
  }

  int loads = 0;
  NATIVE Ref<Object> atlas;
  /// Assets of their own by record name, served before the atlas.
  NATIVE std::unordered_map<std::string, Ref<Object>> assets;
};

class ManualResMgr : public UI::UIRes::UIResMgr {
 public:
  NATIVE Ref<UI::UIRes::UIResBundle> CreateNewBundle() override { return New<ManualBundle>(); }
};

}  // namespace UiTest
