#pragma once

#include <optional>
#include <string>

#include "ui/framework/core/cfg/cfg_data.h"
#include "ui/framework/core/res/res_url.h"
#include "ui/widgets/core/m_ui_base.h"

namespace UI::MUI {

/// Where a widget's skin load stands.
enum class ResLoadState {
  Empty = 0,
  Loading = 1,
  LoadedSuccess = 2,
  LoadError = 3,
};

/// The base of every concrete widget: a skin loaded from a UI bundle, with a skin shown while it loads and one shown
/// when it fails, and a named style record written onto the widget's properties.
///
/// Skins: each is a bundle url, a resource name and an extension. The widget holds one reference on its skin's record
/// while it uses it, withdraws its callbacks from a request that a newer one supersedes, and shows whichever record is
/// due once its bundle is ready. The loading and error skins are only looked up, never loaded: they show when their
/// bundles are loaded already, and not otherwise. What "showing" means is each widget's own `RefreshShowSkinResData`.
/// To change a skin part by part, set the bundle url and the extension first and the name last: only the name and the
/// whole-url setters refresh.
///
/// Styles: `uiCfgID` names a record under the class's `uiCfgTag`. A record is written onto the widget only when it is
/// bound while the widget is awake; one bound earlier waits for the next `RefreshCfgData`.
///
/// Creation hook: the base steps, then the links to the parent render layer, then the three skins are resolved and
/// the skin is requested. Like every step it may run again.
class MUIDynLoadBase : public MUIBase, public UiCfg::IUiCfgTarget {
 public:
  // ----- Loading skin

  /// The url's text, none while it is empty. Writing parses the text and looks the record up again.
  PROPERTY virtual std::optional<std::string> loadingSkin() const { return TextOf(m_loadingSkinUrl); }
  virtual void set_loadingSkin(const std::optional<std::string>& value);
  PROPERTY virtual const ResUrl& loadingSkinUrl() const { return m_loadingSkinUrl; }
  virtual void set_loadingSkinUrl(const ResUrl& value);
  /// The bundle url and the extension are only stored; the name refreshes.
  PROPERTY virtual const std::string& loadingSkinBundleUrl() const { return m_loadingSkinUrl.bundleUrl(); }
  virtual void set_loadingSkinBundleUrl(const std::string& value) { m_loadingSkinUrl.set_bundleUrl(value); }
  PROPERTY virtual const std::string& loadingSkinResName() const { return m_loadingSkinUrl.resName(); }
  virtual void set_loadingSkinResName(const std::string& value);
  PROPERTY virtual const std::string& loadingSkinResExt() const { return m_loadingSkinUrl.resExt(); }
  virtual void set_loadingSkinResExt(const std::string& value) { m_loadingSkinUrl.set_resExt(value); }
  virtual void SetLoadingSkinUrl(const std::string& bundleUrl, const std::string& resName, const std::string& resExt);
  /// Looks the url's record up; takes no reference and loads nothing.
  virtual void RefreshLoadingSkin();
  PROPERTY virtual bool isLoadingSkinShow() const { return IsShown(m_loadingSkinResData); }

  // ----- Error skin, the same way

  PROPERTY virtual std::optional<std::string> loadErrorSkin() const { return TextOf(m_loadErrorSkinUrl); }
  virtual void set_loadErrorSkin(const std::optional<std::string>& value);
  PROPERTY virtual const ResUrl& loadErrorSkinUrl() const { return m_loadErrorSkinUrl; }
  virtual void set_loadErrorSkinUrl(const ResUrl& value);
  PROPERTY virtual const std::string& loadErrorSkinBundleUrl() const { return m_loadErrorSkinUrl.bundleUrl(); }
  virtual void set_loadErrorSkinBundleUrl(const std::string& value) { m_loadErrorSkinUrl.set_bundleUrl(value); }
  PROPERTY virtual const std::string& loadErrorSkinResName() const { return m_loadErrorSkinUrl.resName(); }
  virtual void set_loadErrorSkinResName(const std::string& value);
  PROPERTY virtual const std::string& loadErrorSkinResExt() const { return m_loadErrorSkinUrl.resExt(); }
  virtual void set_loadErrorSkinResExt(const std::string& value) { m_loadErrorSkinUrl.set_resExt(value); }
  virtual void SetLoadErrorSkinUrl(const std::string& bundleUrl, const std::string& resName, const std::string& resExt);
  virtual void RefreshLoadErrorSkin();
  PROPERTY virtual bool isLoadErrorSkinShow() const { return IsShown(m_loadErrorSkinResData); }

  // ----- Skin

  /// Writing the text the widget has while it holds the skin does nothing; otherwise the held skin is let go, the
  /// text parsed and, on an awake widget, the skin refreshed.
  PROPERTY virtual std::optional<std::string> uiSkin() const { return TextOf(m_uiSkinUrl); }
  virtual void set_uiSkin(const std::optional<std::string>& value);
  PROPERTY virtual const ResUrl& uiSkinUrl() const { return m_uiSkinUrl; }
  virtual void set_uiSkinUrl(const ResUrl& value);
  PROPERTY virtual const std::string& uiSkinBundleUrl() const { return m_uiSkinUrl.bundleUrl(); }
  virtual void set_uiSkinBundleUrl(const std::string& value) { m_uiSkinUrl.set_bundleUrl(value); }
  /// A new name refreshes the skin, awake or not.
  PROPERTY virtual const std::string& uiSkinResName() const { return m_uiSkinUrl.resName(); }
  virtual void set_uiSkinResName(const std::string& value);
  PROPERTY virtual const std::string& uiSkinResExt() const { return m_uiSkinUrl.resExt(); }
  virtual void set_uiSkinResExt(const std::string& value) { m_uiSkinUrl.set_resExt(value); }
  /// Stores all three parts and refreshes the skin, awake or not.
  virtual void SetUiSkinUrl(const std::string& bundleUrl, const std::string& resName, const std::string& resExt);
  /// Requests the skin anew: a different record is let go first, the same one is asked again.
  virtual void RefreshSkin();

  // ----- Load state and the skin's bundle

  PROPERTY virtual ResLoadState loadState() const { return m_loadState; }
  PROPERTY virtual bool isLoading() const { return m_loadState == ResLoadState::Loading; }
  PROPERTY virtual bool isLoadSuc() const { return m_loadState == ResLoadState::LoadedSuccess; }
  /// The skin bundle's separate alpha texture, if it has one; false or none without a held skin.
  PROPERTY virtual bool alphaSplit() const;
  PROPERTY virtual std::optional<std::string> alphaTextureName() const;
  PROPERTY virtual std::optional<std::string> alphaTextureResName() const;
  PROPERTY virtual std::optional<std::string> alphaTextureFlag() const;
  PROPERTY virtual Ref<Engine::Texture> alphaTexture() const;
  PROPERTY virtual std::optional<std::string> uiBundleName() const;
  /// The url of the record shown now, whichever of the three it is; none when nothing is shown.
  PROPERTY virtual std::optional<std::string> curShowSkin() const;

  // ----- Skin objects

  using MComp::GetSkinResObj;
  /// From the shown record.
  Ref<Object> GetSkinResObj(const Type& type, const std::string& resName = {}, const std::string& ext = {}) override;
  /// The record's own object for an empty name. Otherwise a resource of the record's bundle: with no extension, the
  /// record's name followed by `resName`, with the record's extension ("_h" asks for the pressed look of a button's
  /// image). None when it is not of the type.
  Ref<Object> GetSkinResObj(const Type& type, const Ref<UIRes::ResData>& resData, const std::string& resName,
                            const std::string& ext) override;
  /// The main texture of that record's bundle, or of the shown record's when none is given.
  Ref<Engine::Texture> GetMainTexture(const Ref<UIRes::ResData>& resData = nullptr) override;

  // ----- Styles

  PROPERTY virtual const std::string& uiCfgTag() const { return m_uiCfgTag; }
  PROPERTY virtual const std::string& uiCfgID() const { return m_uiCfgID; }
  virtual void set_uiCfgID(const std::string& value);
  /// Binds the record that the tag and id name, or none.
  virtual void RefreshUiCfgID();
  void BindUiCfgData(const Ref<UiCfg::UiCfgData>& data) override;
  /// Writes the bound record onto the widget, when it is awake.
  virtual void RefreshCfgData();
  PROPERTY Ref<UiCfg::UiCfgData> cfgData() const { return m_cfgData; }

  // ----- Preload gate of canvas containers

  /// Whether the widget has still to tell its canvas container that it has shown.
  PROPERTY bool preloadPanelNote() const { return m_preloadPanelNote; }
  void set_preloadPanelNote(bool value) { m_preloadPanelNote = value; }
  /// The canvas container that waits for this widget, set in the template.
  PROPERTY Ref<MUIDynLoadBase> mCanvsCon() const { return m_mCanvsCon.Lock(); }
  void set_mCanvsCon(const Ref<MUIDynLoadBase>& value) { m_mCanvsCon = value; }

  /// Lets go of the held skin, withdrawing the widget's callbacks while it loads. What is shown stays.
  virtual void ReleaseRes();
  void Release() override;

 protected:
  explicit MUIDynLoadBase(UiTypeEnmu type = UiTypeEnmu::none, std::string cfgTag = {});

  void RunCreationHook() override;
  /// A widget destroyed without a release (a drag copy) still gives its skin back.
  void DropReferences() override;

  // Steps of a skin load, for widgets to extend; each calls the base first.
  virtual void OnSkinChange();
  virtual void PrepareForLoad();
  virtual void DoTryLoadSkin();
  virtual void TryShowLoadingSkin();
  virtual void SkinLoadError();
  virtual void TryShowLoadErrorSkin();
  virtual void OnSkinLoadError();
  virtual void SkinLoaded();
  virtual void TryShowLoadedSkin();
  virtual void OnSkinLoaded();
  /// Shows the record when its bundle is ready, else nothing, then lets the widget apply it.
  virtual void SetShowSkinResData(const Ref<UIRes::ResData>& resData);
  /// Applies the shown record's object to the widget's control, or clears it; a widget without one shows nothing.
  virtual void RefreshShowSkinResData();
  /// Reports to the canvas container once, at the first show of a skin really applied.
  virtual void OnPreloaded();
  /// A canvas container hears here that one of its widgets has shown.
  virtual void OnWidgetPreloaded(MUIDynLoadBase& /*widget*/) {}

  const Ref<UIRes::ResData>& curSkinResData() const { return m_curSkinResData; }
  const Ref<UIRes::ResData>& skinResData() const { return m_skinResData; }
  /// Image widgets clear it while a report is pending, so that only an applied skin counts.
  bool loadedSkin() const { return m_loadedSkin; }
  void set_loadedSkin(bool value) { m_loadedSkin = value; }

 private:
  static std::optional<std::string> TextOf(const ResUrl& url);
  /// Parses a text url, an empty or absent text giving the empty url.
  static ResUrl Parse(const std::optional<std::string>& text);
  bool IsShown(const Ref<UIRes::ResData>& resData) const { return resData && resData == m_curSkinResData; }
  bool HoldsSkinOf(const ResUrl& url) const;
  /// Stores a new url of the loading or the error skin and looks its record up; nothing when it is the same.
  void ChangeSideSkin(ResUrl& url, ResUrl value, void (MUIDynLoadBase::*refresh)());
  static ResUrl Renamed(const ResUrl& url, const std::string& resName);
  Delegate<void()> LoadedCallback() { return {this, &MUIDynLoadBase::SkinLoaded}; }
  Delegate<void()> ErrorCallback() { return {this, &MUIDynLoadBase::SkinLoadError}; }

  Ref<UIRes::ResData> m_curSkinResData;
  STORED ResUrl m_uiSkinUrl;
  Ref<UIRes::ResData> m_skinResData;  // one reference held on it
  STORED ResLoadState m_loadState = ResLoadState::Empty;
  STORED ResUrl m_loadingSkinUrl;
  Ref<UIRes::ResData> m_loadingSkinResData;
  STORED ResUrl m_loadErrorSkinUrl;
  Ref<UIRes::ResData> m_loadErrorSkinResData;
  STORED std::string m_uiCfgID;
  std::string m_uiCfgTag;
  Ref<UiCfg::UiCfgData> m_cfgData;
  STORED bool m_preloadPanelNote = true;
  STORED Weak<MUIDynLoadBase> m_mCanvsCon;
  bool m_loadedSkin = true;
};

}  // namespace UI::MUI
