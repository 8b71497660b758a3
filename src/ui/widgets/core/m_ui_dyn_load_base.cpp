/*
 * Loads a widget's skin and decides which of three records is shown: the loading skin, the error
 * skin or the skin itself. RefreshSkin swaps the held record and its reference, asks for the load,
 * and shows the loading skin only if no answer has come yet. The answer arrives through SkinLoaded
 * or SkinLoadError, which set the state, and the three kinds of show meet in SetShowSkinResData,
 * where the widget applies the record and may report to its canvas container. ReleaseRes is the
 * one place that gives the reference back. Style records take a separate path, from the id to
 * BindUiPro.
 */
#include "ui/widgets/core/m_ui_dyn_load_base.h"

#include "engine/render/texture/texture.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/ui_res_mgr.h"

namespace UI::MUI {

using UIRes::ResData;

namespace {

Ref<ResData> LookUp(const ResUrl& url) { return url.isEmpty() ? nullptr : IU::resMgr->GetResData(url); }

std::optional<std::string> Optional(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Turns an empty text into an absent one, the form the getters give for an empty url, so that the
// two compare as equal in the setters.
std::optional<std::string> Optional(const std::optional<std::string>& text) {
  return text && !text->empty() ? text : std::nullopt;
}

}  // namespace

MUIDynLoadBase::MUIDynLoadBase(UiTypeEnmu type, std::string cfgTag) : MUIBase(type), m_uiCfgTag(std::move(cfgTag)) {}

std::optional<std::string> MUIDynLoadBase::TextOf(const ResUrl& url) {
  const std::optional<std::string_view> text = url.resUrl();
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

ResUrl MUIDynLoadBase::Parse(const std::optional<std::string>& text) {
  ResUrl url;
  IU::resMgr->AnalyticResName(text.value_or(std::string()), url);
  return url;
}

// ----- Loading and error skins

void MUIDynLoadBase::ChangeSideSkin(ResUrl& url, ResUrl value, void (MUIDynLoadBase::*refresh)()) {
  // An equal url skips the look-up. Otherwise the url is stored first, because the refresh step
  // reads the member; called through the pointer it is still virtual, so a widget's override runs.
  if (value == url) return;
  url = std::move(value);
  (this->*refresh)();
}

ResUrl MUIDynLoadBase::Renamed(const ResUrl& url, const std::string& resName) {
  return {url.bundleUrl(), resName, url.resExt()};
}

void MUIDynLoadBase::set_loadingSkin(const std::optional<std::string>& value) {
  if (Optional(value) != loadingSkin())
    ChangeSideSkin(m_loadingSkinUrl, Parse(value), &MUIDynLoadBase::RefreshLoadingSkin);
}

void MUIDynLoadBase::set_loadingSkinUrl(const ResUrl& value) {
  ChangeSideSkin(m_loadingSkinUrl, value, &MUIDynLoadBase::RefreshLoadingSkin);
}

void MUIDynLoadBase::set_loadingSkinResName(const std::string& value) {
  // A name equal to the stored one refreshes nothing, even after the bundle url or extension was
  // changed; SetLoadingSkinUrl compares nothing and looks the record up at each call.
  ChangeSideSkin(m_loadingSkinUrl, Renamed(m_loadingSkinUrl, value), &MUIDynLoadBase::RefreshLoadingSkin);
}

void MUIDynLoadBase::SetLoadingSkinUrl(const std::string& bundleUrl, const std::string& resName,
                                       const std::string& resExt) {
  m_loadingSkinUrl = ResUrl(bundleUrl, resName, resExt);
  RefreshLoadingSkin();
}

void MUIDynLoadBase::RefreshLoadingSkin() { m_loadingSkinResData = LookUp(m_loadingSkinUrl); }

void MUIDynLoadBase::set_loadErrorSkin(const std::optional<std::string>& value) {
  if (Optional(value) != loadErrorSkin())
    ChangeSideSkin(m_loadErrorSkinUrl, Parse(value), &MUIDynLoadBase::RefreshLoadErrorSkin);
}

void MUIDynLoadBase::set_loadErrorSkinUrl(const ResUrl& value) {
  ChangeSideSkin(m_loadErrorSkinUrl, value, &MUIDynLoadBase::RefreshLoadErrorSkin);
}

void MUIDynLoadBase::set_loadErrorSkinResName(const std::string& value) {
  ChangeSideSkin(m_loadErrorSkinUrl, Renamed(m_loadErrorSkinUrl, value), &MUIDynLoadBase::RefreshLoadErrorSkin);
}

void MUIDynLoadBase::SetLoadErrorSkinUrl(const std::string& bundleUrl, const std::string& resName,
                                         const std::string& resExt) {
  m_loadErrorSkinUrl = ResUrl(bundleUrl, resName, resExt);
  RefreshLoadErrorSkin();
}

void MUIDynLoadBase::RefreshLoadErrorSkin() { m_loadErrorSkinResData = LookUp(m_loadErrorSkinUrl); }

// ----- Skin

void MUIDynLoadBase::set_uiSkin(const std::optional<std::string>& value) {
  // Without a held record the same text goes on, so a widget that has released its skin can get it
  // back by writing it again.
  if (Optional(value) == uiSkin() && m_skinResData) return;
  ReleaseRes();
  m_uiSkinUrl = Parse(value);
  if (isAwake()) RefreshSkin();
}

void MUIDynLoadBase::set_uiSkinUrl(const ResUrl& value) {
  if (value == m_uiSkinUrl && m_skinResData) return;
  ReleaseRes();
  m_uiSkinUrl = value;
  if (isAwake()) RefreshSkin();
}

void MUIDynLoadBase::set_uiSkinResName(const std::string& value) {
  if (value == m_uiSkinUrl.resName()) return;
  m_uiSkinUrl.set_resName(value);
  RefreshSkin();
}

void MUIDynLoadBase::SetUiSkinUrl(const std::string& bundleUrl, const std::string& resName, const std::string& resExt) {
  m_uiSkinUrl = ResUrl(bundleUrl, resName, resExt);
  RefreshSkin();
}

bool MUIDynLoadBase::HoldsSkinOf(const ResUrl& url) const {
  return m_skinResData && m_skinResData->bundleName() == url.bundleUrl() && m_skinResData->name == url.resName() &&
         m_skinResData->extention == url.resExt();
}

void MUIDynLoadBase::RefreshSkin() {
  // The load callbacks may run inside this call and can release the widget.
  const Ref<MUIDynLoadBase> self = this;
  OnSkinChange();
  PrepareForLoad();
  // Set before the request, because a callback may run inside it and its final state must not be
  // overwritten. It also makes the ReleaseRes below withdraw the callbacks from the old record.
  m_loadState = ResLoadState::Loading;
  // A record that still matches keeps its one reference, so asking for the same skin again does
  // not count it twice.
  if (m_skinResData && !HoldsSkinOf(m_uiSkinUrl)) ReleaseRes();
  if (!m_skinResData) {
    m_skinResData = LookUp(m_uiSkinUrl);
    if (m_skinResData) m_skinResData->AddResRefer();
  }
  DoTryLoadSkin();
  // If the request was answered inside the call, the state has moved on and the loading skin would
  // replace the result.
  if (m_loadState == ResLoadState::Loading) TryShowLoadingSkin();
}

// The empty steps are for the widgets to fill.
void MUIDynLoadBase::OnSkinChange() {}
void MUIDynLoadBase::PrepareForLoad() {}
void MUIDynLoadBase::OnSkinLoadError() {}
void MUIDynLoadBase::OnSkinLoaded() {}
void MUIDynLoadBase::RefreshShowSkinResData() {}

void MUIDynLoadBase::DoTryLoadSkin() {
  if (!m_skinResData) {
    SkinLoadError();
    return;
  }
  // A callback inside TryLoad may release the skin and clear the member; this local reference
  // keeps the record alive until the call returns.
  const Ref<ResData> held = m_skinResData;
  held->TryLoad(LoadedCallback(), ErrorCallback());
}

void MUIDynLoadBase::TryShowLoadingSkin() { SetShowSkinResData(m_loadingSkinResData); }

void MUIDynLoadBase::SkinLoadError() {
  m_loadState = ResLoadState::LoadError;
  TryShowLoadErrorSkin();
  OnSkinLoadError();
}

void MUIDynLoadBase::TryShowLoadErrorSkin() { SetShowSkinResData(m_loadErrorSkinResData); }

void MUIDynLoadBase::SkinLoaded() {
  m_loadState = ResLoadState::LoadedSuccess;
  TryShowLoadedSkin();
  OnSkinLoaded();
}

void MUIDynLoadBase::TryShowLoadedSkin() { SetShowSkinResData(m_skinResData); }

void MUIDynLoadBase::SetShowSkinResData(const Ref<ResData>& resData) {
  m_curSkinResData = resData && resData->isReady() ? resData : nullptr;
  RefreshShowSkinResData();
  OnPreloaded();
}

void MUIDynLoadBase::OnPreloaded() {
  // Reached after loading and error shows too. The loadedSkin flag starts true, so a widget that
  // never clears it reports at the first of them.
  if (!m_preloadPanelNote || !m_loadedSkin) return;
  // Cleared before the call, so a show set off by the container does not report again; without a
  // container the note is spent as well.
  m_preloadPanelNote = false;
  if (const Ref<MUIDynLoadBase> canvasCon = m_mCanvsCon.Lock()) canvasCon->OnWidgetPreloaded(*this);
}

void MUIDynLoadBase::ReleaseRes() {
  if (!m_skinResData) return;
  // The member is emptied before the record is called, so a nested call returns at the first line
  // and the reference is given back once.
  const Ref<ResData> held = std::move(m_skinResData);
  m_skinResData = nullptr;
  // These delegates name the same object and methods that DoTryLoadSkin handed over. The load
  // state itself keeps its value through a release.
  if (m_loadState == ResLoadState::Loading) held->CancelLoading(LoadedCallback(), ErrorCallback());
  held->RemoveResRefer();
}

// ----- Load state and the skin's bundle

bool MUIDynLoadBase::alphaSplit() const { return m_skinResData && m_skinResData->alphaSplit(); }

std::optional<std::string> MUIDynLoadBase::alphaTextureName() const {
  return m_skinResData ? Optional(m_skinResData->alphaTextureName()) : std::nullopt;
}

std::optional<std::string> MUIDynLoadBase::alphaTextureResName() const {
  return m_skinResData ? Optional(m_skinResData->alphaTextureResName()) : std::nullopt;
}

std::optional<std::string> MUIDynLoadBase::alphaTextureFlag() const {
  return m_skinResData ? Optional(m_skinResData->alphaTextureFlag()) : std::nullopt;
}

Ref<Engine::Texture> MUIDynLoadBase::alphaTexture() const {
  return m_skinResData ? m_skinResData->alphaTexture() : nullptr;
}

std::optional<std::string> MUIDynLoadBase::uiBundleName() const {
  return m_skinResData ? Optional(m_skinResData->bundleName()) : std::nullopt;
}

std::optional<std::string> MUIDynLoadBase::curShowSkin() const {
  return m_curSkinResData ? Optional(m_curSkinResData->resUrl()) : std::nullopt;
}

// ----- Skin objects

Ref<Object> MUIDynLoadBase::GetSkinResObj(const Type& type, const std::string& resName, const std::string& ext) {
  return GetSkinResObj(type, m_curSkinResData, resName, ext);
}

Ref<Object> MUIDynLoadBase::GetSkinResObj(const Type& type, const Ref<ResData>& resData, const std::string& resName,
                                          const std::string& ext) {
  if (!resData) return nullptr;
  Ref<Object> found;
  if (resName.empty()) {
    found = resData->obj();
  } else if (const Ref<UIRes::UIResBundle> bundle = resData->bundle()) {
    // Without an extension, a record "btn" and resName "_h" ask for "btn_h" with the record's own
    // extension; with one, resName is taken as the whole name.
    found =
        ext.empty() ? bundle->GetResObj(resData->name + resName, resData->extention) : bundle->GetResObj(resName, ext);
  }
  return found && type.IsInstance(*found) ? found : nullptr;
}

Ref<Engine::Texture> MUIDynLoadBase::GetMainTexture(const Ref<ResData>& resData) {
  const Ref<ResData>& of = resData ? resData : m_curSkinResData;
  if (!of) return nullptr;
  const Ref<UIRes::UIResBundle> bundle = of->bundle();
  return bundle ? bundle->mainTexture() : nullptr;
}

// ----- Styles

void MUIDynLoadBase::set_uiCfgID(const std::string& value) {
  if (value == m_uiCfgID) return;
  m_uiCfgID = value;
  RefreshUiCfgID();
}

void MUIDynLoadBase::RefreshUiCfgID() { BindUiCfgData(IU::cfgMgr->GetUiCfgData(uiCfgTag(), uiCfgID())); }

void MUIDynLoadBase::BindUiCfgData(const Ref<UiCfg::UiCfgData>& data) {
  // Binding none only drops the record: RefreshCfgData then writes nothing, and the values from
  // the earlier record stay on the widget.
  m_cfgData = data;
  RefreshCfgData();
}

void MUIDynLoadBase::RefreshCfgData() {
  if (m_cfgData && isAwake()) m_cfgData->BindUiPro(this);
}

// ----- Creation and release

void MUIDynLoadBase::RunCreationHook() {
  MUIBase::RunCreationHook();
  // Both side records must be known before RefreshSkin, which may show either of them within the
  // call; looked up later, they would be missing at the first show.
  RefreshLoadingSkin();
  RefreshLoadErrorSkin();
  RefreshSkin();
}

void MUIDynLoadBase::DropReferences() {
  // After a Release this finds nothing held and returns, so the reference is not given back twice.
  ReleaseRes();
  m_curSkinResData = nullptr;
  m_loadingSkinResData = nullptr;
  m_loadErrorSkinResData = nullptr;
  m_cfgData = nullptr;
  MUIBase::DropReferences();
}

void MUIDynLoadBase::Release() {
  ReleaseRes();
  MUIBase::Release();
}

}  // namespace UI::MUI
