#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/math/color.h"
#include "ui/widgets/core/m_ui_inter_active_base.h"

namespace Engine {
class Graphic;
class Material;
class MeshEffect;
class Shader;
}  // namespace Engine

namespace UI::MUI {

/// The base of the widgets that draw through one engine graphic: images, raw images and texts. It gives the graphic's
/// colour in three forms, its alpha and raycast flag, transparency while a skin loads without a loading skin, native
/// size on a new skin, the `SkinLoaded` event, a material picked by colour type and corner rounding, a grey and inert
/// look while disabled, and a shadow or outline chosen by a style id.
///
/// Colours read as 0xRRGGBBAA but are written as 0xRRGGBB with the alpha kept; scripts rely on both layouts. Writing
/// `graphicAlpha` sets the colour's alpha and the widget's group alpha alike, so that 0.5 draws at a quarter.
///
/// Materials: colour type `none` draws with the graphic's default material; the other types share one material each
/// in the material controller. Rounded corners take a material of the widget's own, made once and kept while rounding
/// lasts. A material set from outside (`SetMaterial`) stays until it is set to none.
class MUIGraphicBase : public MUIInterActiveBase {
 public:
  enum class UiColorType {
    none = 0,
    gray = 1,
    mask = 2,
    highlight = 3,
    RenderTex = 4,
  };

  /// Red, green and blue factors that each colour type passes to its shader.
  NATIVE static const std::array<Engine::Color, 5>& uiColorTypes();
  static Engine::Color GetUiColorType(UiColorType type);
  static inline const std::string UiEffectCfgTag = "UiEffectCfgs";

  MUIGraphicBase() = default;

  /// The engine graphic on the widget's node.
  PROPERTY Ref<Engine::Graphic> graphic() const;

  // ----- Colour and alpha. The graphic must be there.

  /// Writing keeps the alpha.
  PROPERTY virtual Engine::Color rgb() const;
  virtual void set_rgb(const Engine::Color& value);
  /// "0xRRGGBBAA" in upper-case hex; writes "RRGGBB", "#RRGGBB" or "0xRRGGBB", an empty text being white.
  PROPERTY virtual std::string rgbStr() const;
  virtual void set_rgbStr(const std::optional<std::string>& value);
  /// Reads 0xRRGGBBAA, writes 0xRRGGBB.
  PROPERTY virtual int64_t rgbInt() const;
  virtual void set_rgbInt(int64_t value);
  /// False without a graphic.
  PROPERTY virtual bool raycastTarget() const;
  virtual void set_raycastTarget(bool value);
  PROPERTY virtual std::optional<std::string> raycastTargetStr() const { return ConvertBoolToStr(raycastTarget()); }
  virtual void set_raycastTargetStr(const std::optional<std::string>& value) {
    set_raycastTarget(ConvertStrToBool(value));
  }
  /// The alpha to show; while a skin loads without a loading skin it is only kept, and applied when the load ends.
  PROPERTY virtual float graphicAlpha() const;
  virtual void set_graphicAlpha(float value);
  /// Shown or hit: writing sets alpha 1 or 0 and the raycast flag together.
  PROPERTY virtual bool graphicVisible() const;
  virtual void set_graphicVisible(bool value);
  /// The colour's alpha alone, when there is a graphic.
  virtual void SetGraphicAlpha(float v);

  // ----- Size and skin events

  /// Takes the skin's native size at each new skin.
  PROPERTY virtual bool autoAjustSize() const { return m_autoAjustSize; }
  virtual void set_autoAjustSize(bool value);
  /// Writing true after the skin has loaded raises `SkinLoaded` again, for a listener that came late.
  PROPERTY virtual bool noticeLoaded() const { return m_noticeLoaded; }
  virtual void set_noticeLoaded(bool value);
  virtual void TrySetNativeSize();
  virtual void SetNativeSize();

  // ----- Materials

  PROPERTY UiColorType colorType() const { return m_colorType; }
  /// 0 to 1; above 0 the widget draws with a material of its own.
  PROPERTY float conerRoundRate() const { return m_conerRoundRate; }
  /// Stored as it is; the material takes it at its next refresh. `SetGraphicRoundConer` clamps and refreshes.
  void set_conerRoundRate(float value) { m_conerRoundRate = value; }
  /// Left, bottom, right, top of the texture that a rounded material rounds.
  PROPERTY const Vector4& uvMinMax() const { return m_uvMinMax; }
  void set_uvMinMax(const Vector4& value) { m_uvMinMax = value; }
  virtual void RefreshMaterial();
  /// A material from outside, kept over the computed one; none goes back to computing.
  virtual void SetMaterial(const Ref<Engine::Material>& mat);
  virtual Ref<Engine::Material> CalcMaterial();
  virtual Ref<Engine::Shader> CalcShader();
  /// Writes the colour type's and the rounding's values onto the material.
  virtual void RefreshMatPro(const Ref<Engine::Material>& mat);
  virtual void CalcShaderMatUV();
  virtual void SetGraphicNormal();
  virtual void SetGraphicGray();
  virtual void SetRenderTexture();
  /// False returns any colour type to `none`.
  virtual void SetMask(bool bMask);
  virtual void SetGraphicRoundConer(float rRate);
  virtual void SetGraphicCircle();

  // ----- Stored for scripts

  PROPERTY virtual bool blendAdd() const { return m_blendAdd; }
  virtual void set_blendAdd(bool value) { m_blendAdd = value; }
  PROPERTY virtual float alphaAdd() const { return m_alphaAdd; }
  virtual void set_alphaAdd(float value) { m_alphaAdd = value; }

  // ----- Mesh effect

  PROPERTY virtual const std::string& uiEffectID() const { return m_uiEffectID; }
  virtual void set_uiEffectID(const std::string& value);
  /// Adds, rebinds or removes the shadow or outline that the style names.
  virtual void RefreshUiEffectID();
  PROPERTY Ref<Engine::MeshEffect> uiEffectComp() const;

  /// Turns grey and stops taking hits while disabled; enabling always returns to colour type `none`.
  void UpdateDisable() override;

 protected:
  using MUIInterActiveBase::MUIInterActiveBase;

  void RunCreationHook() override;
  void OnAwake() override;
  void DropReferences() override;
  void PrepareForLoad() override;
  void TryShowLoadingSkin() override;
  void TryShowLoadErrorSkin() override;
  void TryShowLoadedSkin() override;
  void OnSkinLoaded() override;
  void SetShowSkinResData(const Ref<UIRes::ResData>& resData) override;

 private:
  Engine::Graphic& Graphic() const;
  void SetColorType(UiColorType type);
  /// The widget's own material for rounded corners, made once for each shader.
  Ref<Engine::Material> RoundMaterial();

  STORED Weak<Engine::Graphic> m_graphic;
  STORED bool m_autoAjustSize = false;
  STORED std::string m_uiEffectID;
  STORED Weak<Engine::MeshEffect> m_uiEffectComp;
  STORED float m_originalAlpha = 1.f;
  STORED bool m_noticeLoaded = false;
  STORED UiColorType m_colorType = UiColorType::none;
  STORED float m_conerRoundRate = 0.f;
  STORED Vector4 m_uvMinMax{0.f, 0.f, 1.f, 1.f};
  STORED Ref<Engine::Material> m_customMat;
  Ref<Engine::Material> m_roundMat;
  STORED bool m_blendAdd = false;
  STORED float m_alphaAdd = 1.f;
};

}  // namespace UI::MUI
