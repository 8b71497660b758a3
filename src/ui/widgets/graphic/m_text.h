#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/controls/text/font.h"
#include "engine/controls/text/label.h"
#include "ui/framework/graphic/rich_text_owner.h"
#include "ui/widgets/graphic/m_ui_graphic_base.h"

namespace UI::UControl {
class URichText;
}

namespace UI::MUI {

class MDrawerGroup;

/// A text: the settings of the text control on its node as widget properties, numbers and texts included, so that
/// styles and scripts can set them by name. `fontType` names a style of "fontCfgs" that sets font, size, colour, mesh
/// effect and layout together. It can switch between a normal and a selected colour. The settings need the control.
class MText : public MUIGraphicBase {
 public:
  static inline const std::string FontUiCfgTag = "fontCfgs";

  MText() : MText(UiTypeEnmu::text) {}

  PROPERTY virtual Ref<Engine::Label> uText() const { return m_uText.Lock(); }
  virtual void set_uText(const Ref<Engine::Label>& value) { m_uText = value; }
  PROPERTY virtual std::string text() const { return Label().text(); }
  virtual void set_text(const std::string& value) { Label().set_text(value); }
  PROPERTY virtual const std::string& fontType() const { return m_fontType; }
  /// A new id binds its style at once.
  virtual void set_fontType(const std::string& value);
  PROPERTY virtual bool mSelect() const { return m_bSelect; }
  /// Also switches the colour, when the template asks for that.
  virtual void set_mSelect(bool value);
  /// Binds the style that `fontType` names; without one the settings stay as they are.
  virtual void RefreshFontType();

  PROPERTY virtual Ref<Engine::Font> font() const { return Label().font(); }
  virtual void set_font(const Ref<Engine::Font>& value) { Label().set_font(value); }
  PROPERTY virtual Engine::FontStyle fontStyle() const { return Label().fontStyle(); }
  virtual void set_fontStyle(Engine::FontStyle value) { Label().set_fontStyle(value); }
  /// The style as a number from 0 to 3, despite the name.
  PROPERTY virtual int fontStyleStr() const { return static_cast<int>(fontStyle()); }
  virtual void set_fontStyleStr(int value);
  PROPERTY virtual int fontSize() const { return Label().fontSize(); }
  virtual void set_fontSize(int value) { Label().set_fontSize(value); }
  PROPERTY virtual float lineSpacing() const { return Label().lineSpacing(); }
  virtual void set_lineSpacing(float value) { Label().set_lineSpacing(value); }
  PROPERTY virtual bool supportRichText() const { return Label().supportRichText(); }
  virtual void set_supportRichText(bool value) { Label().set_supportRichText(value); }
  PROPERTY virtual std::optional<std::string> supportRichTextStr() const { return ConvertBoolToStr(supportRichText()); }
  virtual void set_supportRichTextStr(const std::optional<std::string>& value) {
    set_supportRichText(ConvertStrToBool(value));
  }
  PROPERTY virtual Engine::TextAnchor alignment() const { return Label().alignment(); }
  virtual void set_alignment(Engine::TextAnchor value) { Label().set_alignment(value); }
  /// 0 upper left to 8 lower right, row by row.
  PROPERTY virtual int alignmentNum() const { return static_cast<int>(alignment()); }
  virtual void set_alignmentNum(int value);
  PROPERTY virtual bool alignByGeometry() const { return Label().alignByGeometry(); }
  virtual void set_alignByGeometry(bool value) { Label().set_alignByGeometry(value); }
  PROPERTY virtual Engine::HorizontalWrapMode horizontalOverflow() const { return Label().horizontalOverflow(); }
  virtual void set_horizontalOverflow(Engine::HorizontalWrapMode value) { Label().set_horizontalOverflow(value); }
  /// 0 wrap, 1 overflow.
  PROPERTY virtual int horizontalOverflowNum() const { return static_cast<int>(horizontalOverflow()); }
  virtual void set_horizontalOverflowNum(int value);
  PROPERTY virtual Engine::VerticalWrapMode verticalOverflow() const { return Label().verticalOverflow(); }
  virtual void set_verticalOverflow(Engine::VerticalWrapMode value) { Label().set_verticalOverflow(value); }
  /// 0 truncate, 1 overflow.
  PROPERTY virtual int verticalOverflowNum() const { return static_cast<int>(verticalOverflow()); }
  virtual void set_verticalOverflowNum(int value);
  PROPERTY virtual bool bestFit() const { return Label().bestFit(); }
  virtual void set_bestFit(bool value) { Label().set_bestFit(value); }
  PROPERTY virtual std::optional<std::string> bestFitStr() const { return ConvertBoolToStr(bestFit()); }
  virtual void set_bestFitStr(const std::optional<std::string>& value) { set_bestFit(ConvertStrToBool(value)); }
  PROPERTY virtual float preferredWidth() const { return Label().preferredWidth(); }
  PROPERTY virtual float preferredHeight() const { return Label().preferredHeight(); }
  /// Only the UI's own text control wraps by words; on another, reading gives false and writing does nothing.
  PROPERTY virtual bool autoWordWrap() const;
  virtual void set_autoWordWrap(bool value);

  /// Also when it takes hits.
  bool needRegisterQuickFind() override;

 protected:
  explicit MText(UiTypeEnmu type) : MUIGraphicBase(type, FontUiCfgTag) {}

  void RunCreationHook() override;
  void OnAwake() override;
  Engine::Label& Label() const;

 private:
  STORED std::string m_fontType;
  STORED Weak<Engine::Label> m_uText;
  STORED bool m_bChangeTextColor = false;
  STORED Color m_normalTextColor = Color::white;
  STORED Color m_selectTextColor = Color::white;
  STORED bool m_bSelect = false;
};

/// A text over the rich-text control, whose links raise `link` and whose inline images are drawn by a shared drawer
/// group, placed against `posRelativeUI` when set. Each text paints only its own images in the group.
class MRichText : public MText, public IRichTextOwner {
 public:
  MRichText() : MText(UiTypeEnmu::richtext) {}

  PROPERTY virtual Ref<UI::UControl::URichText> uRichText() const { return m_uRichText.Lock(); }
  /// Also makes this widget the control's owner.
  virtual void set_uRichText(const Ref<UI::UControl::URichText>& value);
  PROPERTY virtual Ref<MDrawerGroup> mDrawerGroup() const;
  virtual void set_mDrawerGroup(const Ref<MDrawerGroup>& value);
  PROPERTY virtual Ref<MUIBase> posRelativeUI() const { return m_posRelativeUI.Lock(); }
  virtual void set_posRelativeUI(const Ref<MUIBase>& value) { m_posRelativeUI = value; }

  void OnURichTextLink(const Ref<Engine::PointerEventData>& data, const std::string& id,
                       const std::string& name) override;
  /// Where the text lies from its drawer group; zero without one.
  Vector3 GetSpriteDrawerDis() override;
  void AddDrawerData(const std::string& flag, const Ref<UIRes::SpriteData>& sprite,
                     const std::array<Vector2, 4>& corners) override;
  void ClearAllDrawerData() override;
  /// The drawn flags, for the scripts.
  PROPERTY const std::vector<std::string>& drawerFlags() const { return m_drawerFlags; }

  /// Of the text with its mark-up resolved.
  PROPERTY float preferredWidth() const override;
  PROPERTY float preferredHeight() const override;
  /// Marks the control released and takes this text's images out of the group.
  void Release() override;

 protected:
  void OnAwake() override;
  void DropReferences() override;

 private:
  STORED Weak<UI::UControl::URichText> m_uRichText;
  STORED Weak<MUIBase> m_mDrawerGroup;
  std::vector<std::string> m_drawerFlags;
  STORED Weak<MUIBase> m_posRelativeUI;
};

}  // namespace UI::MUI
