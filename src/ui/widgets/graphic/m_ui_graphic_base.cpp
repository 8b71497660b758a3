/*
 * Controls the graphic on a widget's node: colour, alpha, material, native size, disabled look and
 * a configured mesh effect. The wanted alpha is kept apart from the graphic's own, so a graphic
 * hidden during a skin load gets it back whether the load succeeds or fails. Changes of colour
 * type or corner rate lead to RefreshMaterial, where CalcMaterial picks the custom material, the
 * widget's own rounded one, a shared one for the colour type, or none. Direct colour access throws
 * without a graphic, while the refresh steps skip a missing one.
 */
#include "ui/widgets/graphic/m_ui_graphic_base.h"

#include <algorithm>

#include "engine/controls/graphics/graphic.h"
#include "engine/render/material/material.h"
#include "engine/render/material/shader.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/graphic/mat_ctrl.h"
#include "ui/framework/graphic/ui_effect.h"

namespace UI::MUI {

using Engine::Color;
using UiEvent::UiEvtEnum;

namespace {

/// The shader properties that the UI materials take, looked up once.
struct MatIds {
  int doColorFix = Engine::Shader::PropertyToID("_doColorFix");
  int fixRed = Engine::Shader::PropertyToID("_fixRed");
  int fixGreen = Engine::Shader::PropertyToID("_fixGreen");
  int fixBlue = Engine::Shader::PropertyToID("_fixBlue");
  int conerRoundRate = Engine::Shader::PropertyToID("_conerRoundRate");
  int uvMinMax = Engine::Shader::PropertyToID("_uvMinMax");
};

const MatIds& Ids() {
  // The lookup waits for the first call and does not run during static initialisation, when the
  // engine may not be ready.
  static const MatIds ids;
  return ids;
}

}  // namespace

const std::array<Color, 5>& MUIGraphicBase::uiColorTypes() {
  static const std::array<Color, 5> table{
      Color(1.f, 1.f, 1.f, 1.f), Color(0.22f, 0.707f, 0.071f, 1.f), Color(0.22f, 0.707f, 0.071f, 1.f),
      Color(1.f, 1.f, 1.f, 1.f), Color(1.f, 1.f, 1.f, 1.f),
  };
  return table;
}

Color MUIGraphicBase::GetUiColorType(UiColorType type) {
  // A negative type becomes a very large index, so it falls back to the first entry, white, just
  // as 5 or more does.
  const auto index = static_cast<size_t>(type);
  return index < uiColorTypes().size() ? uiColorTypes()[index] : uiColorTypes()[0];
}

Ref<Engine::Graphic> MUIGraphicBase::graphic() const { return m_graphic.Lock(); }

Engine::Graphic& MUIGraphicBase::Graphic() const {
  const Ref<Engine::Graphic> found = graphic();
  if (!found) throw NullReference("{} has no graphic", node().name());
  return *found;
}

// ----- Colour and alpha

Color MUIGraphicBase::rgb() const { return Graphic().color(); }

void MUIGraphicBase::set_rgb(const Color& value) {
  Engine::Graphic& target = Graphic();
  // Keeps the graphic's present alpha, so setting a colour cannot reveal a graphic hidden during a
  // load. Writing (1, 0, 0, 0.2) over an alpha of 0.5 gives (1, 0, 0, 0.5).
  target.set_color(Color(value.r, value.g, value.b, target.color().a));
}

std::string MUIGraphicBase::rgbStr() const { return UIUtil::ColorToStr(rgb()); }

void MUIGraphicBase::set_rgbStr(const std::optional<std::string>& value) {
  set_rgb(UIUtil::NewColor(value.value_or(std::string())));
}

// The unsigned step keeps colours with the top bit set positive: 0xFF000000 reads as 4278190080,
// not as -16777216.
int64_t MUIGraphicBase::rgbInt() const { return static_cast<uint32_t>(UIUtil::ColorToInt(rgb())); }

void MUIGraphicBase::set_rgbInt(int64_t value) { set_rgb(UIUtil::NewColor(value)); }

bool MUIGraphicBase::raycastTarget() const {
  const Ref<Engine::Graphic> target = graphic();
  return target && target->raycastTarget;
}

void MUIGraphicBase::set_raycastTarget(bool value) { Graphic().raycastTarget = value; }

float MUIGraphicBase::graphicAlpha() const { return Graphic().color().a; }

void MUIGraphicBase::set_graphicAlpha(float value) {
  // Saved before the early return, so a write during a load is not lost. If 0.5 is set while the
  // graphic is hidden, TryShowLoadedSkin or TryShowLoadErrorSkin applies it later.
  m_originalAlpha = value;
  if (isLoading() && !isLoadingSkinShow()) return;
  SetGraphicAlpha(value);
  set_alpha(value);
}

// A fully transparent graphic that still takes hits counts as visible, which is why the setter
// changes both alpha and hits.
bool MUIGraphicBase::graphicVisible() const { return graphicAlpha() > 0.f || raycastTarget(); }

void MUIGraphicBase::set_graphicVisible(bool value) {
  set_graphicAlpha(value ? 1.f : 0.f);
  set_raycastTarget(value);
}

void MUIGraphicBase::SetGraphicAlpha(float v) {
  const Ref<Engine::Graphic> target = graphic();
  if (!target) return;
  Color color = target->color();
  color.a = v;
  target->set_color(color);
}

// ----- Size and skin events

void MUIGraphicBase::set_autoAjustSize(bool value) {
  m_autoAjustSize = value;
  TrySetNativeSize();
}

void MUIGraphicBase::set_noticeLoaded(bool value) {
  m_noticeLoaded = value;
  // By now OnSkinLoaded may already have raised its event, so a listener that asks late is told at
  // once.
  if (value && isLoadSuc()) DispatchEvent(UiEvtEnum::SkinLoaded, true);
}

void MUIGraphicBase::TrySetNativeSize() {
  if (m_autoAjustSize) SetNativeSize();
}

void MUIGraphicBase::SetNativeSize() {
  if (const Ref<Engine::Graphic> target = graphic()) target->SetNativeSize();
}

void MUIGraphicBase::PrepareForLoad() {
  MUIInterActiveBase::PrepareForLoad();
  // During a load the graphic may be hidden, and saving its alpha then would make 0 the wanted
  // value. If 0.8 was saved and another load starts while isLoading holds, 0.8 stays.
  if (graphic() && !isLoading()) m_originalAlpha = graphicAlpha();
}

void MUIGraphicBase::TryShowLoadingSkin() {
  MUIInterActiveBase::TryShowLoadingSkin();
  // With no loading skin to show, the graphic is hidden through its alpha alone; m_originalAlpha
  // stays untouched for the later steps.
  SetGraphicAlpha(isLoadingSkinShow() ? m_originalAlpha : 0.f);
}

void MUIGraphicBase::TryShowLoadedSkin() {
  MUIInterActiveBase::TryShowLoadedSkin();
  SetGraphicAlpha(m_originalAlpha);
}

void MUIGraphicBase::TryShowLoadErrorSkin() {
  MUIInterActiveBase::TryShowLoadErrorSkin();
  // A failed load restores the alpha too, or the graphic would stay invisible.
  SetGraphicAlpha(m_originalAlpha);
}

void MUIGraphicBase::SetShowSkinResData(const Ref<UIRes::ResData>& resData) {
  MUIInterActiveBase::SetShowSkinResData(resData);
  RefreshMaterial();
  // The native size depends on the picture, so it is set after the base call has handled the new
  // skin.
  TrySetNativeSize();
}

void MUIGraphicBase::OnSkinLoaded() {
  MUIInterActiveBase::OnSkinLoaded();
  DispatchEvent(UiEvtEnum::SkinLoaded, true);
}

// ----- Materials

void MUIGraphicBase::RefreshMaterial() {
  if (const Ref<Engine::Graphic> target = graphic()) target->set_material(CalcMaterial());
}

void MUIGraphicBase::SetMaterial(const Ref<Engine::Material>& mat) {
  const Ref<Engine::Graphic> target = graphic();
  if (!target) return;
  // Passing null gives the choice back to CalcMaterial, which takes effect at the next
  // RefreshMaterial. Without a graphic the material is not remembered.
  m_customMat = mat;
  target->set_material(mat);
}

Ref<Engine::Material> MUIGraphicBase::RoundMaterial() {
  const Ref<Engine::Shader> shader = CalcShader();
  if (!shader) return nullptr;
  // The material is reused until the shader changes, for example when a rounded gray widget
  // becomes a mask. Its colour fix, rate and range are rewritten by RefreshMatPro.
  if (!m_roundMat || m_roundMat->shader() != shader) {
    m_roundMat = New<Engine::Material>(shader);
    m_roundMat->set_name(node().name() + "Dyn");
  }
  return m_roundMat;
}

Ref<Engine::Material> MUIGraphicBase::CalcMaterial() {
  // SetMaterial has already put the custom material on the graphic, so handing back the current
  // one leaves it in place.
  if (m_customMat) return graphic() ? graphic()->material() : nullptr;
  // Rounding is decided before the shared lookup: a rate written into a shared material would
  // round other widgets of the same colour type.
  if (m_conerRoundRate > 0.f) {
    const Ref<Engine::Material> own = RoundMaterial();
    RefreshMatPro(own);
    return own;
  }
  // Rounding is off: the widget's own material is no longer needed.
  m_roundMat = nullptr;
  if (m_colorType == UiColorType::none) return nullptr;
  UICtrl::MatCtrl& materials = *IU::matCtrl;
  const int id = static_cast<int>(m_colorType);
  // The first widget of a colour type creates and fills the shared material; later ones take it as
  // it is, so nothing particular to one widget may be written to it.
  if (Ref<Engine::Material> shared = materials.GetMaterial(materials.MaterialCommonFlag, id)) return shared;
  const Ref<Engine::Material> made = materials.AddMaterial(materials.MaterialCommonFlag, id, CalcShader());
  RefreshMatPro(made);
  return made;
}

Ref<Engine::Shader> MUIGraphicBase::CalcShader() {
  UICtrl::MatCtrl& materials = *IU::matCtrl;
  switch (m_colorType) {
    case UiColorType::mask:
      return materials.GetShaderByName(materials.ShaderName_Mask);
    case UiColorType::RenderTex:
      return materials.GetShaderByName(materials.ShaderName_Rtt_Mask);
    case UiColorType::none:
      // A plain widget needs a shader only for its corners: a rate of 0 gives none, while 0.25
      // falls through to the effect shader.
      if (m_conerRoundRate <= 0.f) return nullptr;
      [[fallthrough]];
    default:
      return materials.GetShaderByName(materials.ShaderName_UIEft);
  }
}

void MUIGraphicBase::RefreshMatPro(const Ref<Engine::Material>& mat) {
  if (!mat) return;
  const MatIds& ids = Ids();
  switch (m_colorType) {
    case UiColorType::none:
    case UiColorType::RenderTex:
      // Switched off explicitly because a rounded widget keeps its material when it goes from gray
      // to none, both using the same shader; the old colour fix would otherwise stay on.
      mat->SetFloat(ids.doColorFix, 0.f);
      break;
    case UiColorType::mask:
      mat->EnableKeyword("_GRAYMASK");
      break;
    default: {
      const Color fix = GetUiColorType(m_colorType);
      mat->SetFloat(ids.doColorFix, 1.f);
      mat->SetFloat(ids.fixRed, fix.r);
      mat->SetFloat(ids.fixGreen, fix.g);
      mat->SetFloat(ids.fixBlue, fix.b);
    }
  }
  mat->SetFloat(ids.conerRoundRate, m_conerRoundRate);
  if (m_conerRoundRate != 0.f) {
    // Runs before the vector is written, so a change it makes to m_uvMinMax reaches the material
    // in the same pass.
    CalcShaderMatUV();
    mat->SetVector(ids.uvMinMax, m_uvMinMax);
  }
}

void MUIGraphicBase::CalcShaderMatUV() {}

void MUIGraphicBase::SetColorType(UiColorType type) {
  if (type == m_colorType) return;
  m_colorType = type;
  RefreshMaterial();
}

void MUIGraphicBase::SetGraphicNormal() { SetColorType(UiColorType::none); }
void MUIGraphicBase::SetGraphicGray() { SetColorType(UiColorType::gray); }
void MUIGraphicBase::SetRenderTexture() { SetColorType(UiColorType::RenderTex); }
// The colour type is a single value, so these looks replace one another: SetMask(false) on a gray
// widget makes it normal.
void MUIGraphicBase::SetMask(bool bMask) { SetColorType(bMask ? UiColorType::mask : UiColorType::none); }

void MUIGraphicBase::SetGraphicRoundConer(float rRate) {
  // Clamped before the comparison, so 1.5 on a rate of 1 changes nothing, and -0.2 counts as 0 and
  // turns rounding off.
  const float rate = std::clamp(rRate, 0.f, 1.f);
  if (rate == m_conerRoundRate) return;
  m_conerRoundRate = rate;
  RefreshMaterial();
}

void MUIGraphicBase::SetGraphicCircle() {}

// ----- Disabled look

void MUIGraphicBase::UpdateDisable() {
  // The check is needed because set_raycastTarget throws without a graphic. Enabling turns hits on
  // and sets the colour type to none, whatever they were before.
  if (graphic()) set_raycastTarget(!disable());
  disable() ? SetGraphicGray() : SetGraphicNormal();
  MUIInterActiveBase::UpdateDisable();
}

// ----- Mesh effect

void MUIGraphicBase::set_uiEffectID(const std::string& value) {
  if (value == m_uiEffectID) return;
  m_uiEffectID = value;
  RefreshUiEffectID();
}

Ref<Engine::MeshEffect> MUIGraphicBase::uiEffectComp() const { return m_uiEffectComp.Lock(); }

void MUIGraphicBase::RefreshUiEffectID() {
  const Ref<UiCfg::CfgDataBase> cfg =
      m_uiEffectID.empty() ? nullptr : IU::cfgMgr->GetCfgData(UiEffectCfgTag, m_uiEffectID);
  const Ref<const Type> type = cfg ? cfg->objType() : nullptr;
  Ref<Engine::MeshEffect> comp = uiEffectComp();
  // A component of exactly the configured type is kept and bound again, so two ids with the same
  // type share it in turn. An empty or unknown id gives no type, and the old component is removed.
  if (comp && (!type || &comp->GetType() != type.get())) {
    TryDestroyComp(comp);
    m_uiEffectComp = nullptr;
    comp = nullptr;
  }
  if (!type) return;
  if (!comp) {
    comp = Cast<Engine::MeshEffect>(node().AddComponent(*type));
    m_uiEffectComp = comp;
    // The component added may not be a mesh effect; then there is nothing to bind to.
    if (!comp) return;
  }
  cfg->BindObjPro(comp);
}

// ----- Creation

void MUIGraphicBase::RunCreationHook() {
  MUIInterActiveBase::RunCreationHook();
  // Called directly, since set_uiEffectID does nothing for an unchanged id.
  RefreshUiEffectID();
}

void MUIGraphicBase::OnAwake() {
  MUIInterActiveBase::OnAwake();
  if (!m_graphic) m_graphic = node().GetComponent<Engine::Graphic>();
  if (!m_uiEffectComp) {
    for (const Ref<Engine::MeshEffect>& effect : node().GetComponents<Engine::MeshEffect>()) {
      // Adopts the first effect that has the UI effect interface. Other mesh effects on the node
      // are passed over, so RefreshUiEffectID does not replace or destroy them.
      if (dynamic_cast<const UControl::IUiEffectComp*>(effect.get())) {
        m_uiEffectComp = effect;
        break;
      }
    }
  }
}

void MUIGraphicBase::DropReferences() {
  m_roundMat = nullptr;
  m_customMat = nullptr;
  MUIInterActiveBase::DropReferences();
}

}  // namespace UI::MUI
