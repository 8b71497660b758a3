#pragma once

#include <string>
#include <vector>

#include "ui/framework/graphic/drawer_data.h"
#include "ui/framework/graphic/u_text.h"
#include "ui/widgets/graphic/m_drawer.h"
#include "ui/widgets/graphic/m_text.h"

namespace UI::MUI {

/// Shows a text as a row of sprites of its skin's atlas: each character, or each group of two or three, names a
/// sprite (the prefix plus the group). The row is laid out left to right with `padding` between sprites, placed about
/// the widget's pivot by `alignment` and `spriteAlignment`, and may have a text label beside, above, below or over it.
/// Nothing is drawn before the skin has loaded; the row is built then. Quad records are kept for reuse up to
/// `itemNumWhenClear` (16 unless the template sets more), so a number redrawn every frame takes nothing from the pools.
class MSpritesDrawer : public MDrawer {
 public:
  /// Vertical place of sprites of different heights.
  enum class Anchor { Top = 0, Center = 1, Bottom = 2 };
  /// Where the label stands.
  enum class LayoutType {
    None = 0,
    LeftTextRightSprite = 1,
    LeftSpriteRightText = 2,
    TopTextBottomSprite = 3,
    TopSpriteBottomText = 4,
    CenterTextOnSprite = 5
  };
  /// Characters per sprite name.
  enum class Digit { One = 1, Two = 2, Three = 3 };
  /// Where the row stands about the pivot, as text alignments count: left 0, center 1, right 2.
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  MSpritesDrawer();

  PROPERTY virtual LayoutType layoutType() const { return m_LayoutType; }
  virtual void set_layoutType(LayoutType value);
  PROPERTY virtual const std::string& labelText() const { return m_text; }
  /// An empty text hides the label.
  virtual void set_labelText(const std::string& value);
  PROPERTY virtual Ref<Engine::Font> labelFont() const { return m_font; }
  virtual void set_labelFont(const Ref<Engine::Font>& value);
  /// A font style of "fontCfgs", applied through a text widget on the label.
  PROPERTY virtual const std::string& labelFontType() const { return m_fontType; }
  virtual void set_labelFontType(const std::string& value);
  PROPERTY virtual int labelSize() const { return m_fontSize; }
  virtual void set_labelSize(int value);
  PROPERTY virtual const Color& labelColor() const { return m_color; }
  /// Does not redraw the row.
  virtual void set_labelColor(const Color& value);
  PROPERTY virtual bool labelOutlineEnable() const { return m_outlineEnable; }
  virtual void set_labelOutlineEnable(bool value);
  PROPERTY virtual int labelOutlineSize() const { return m_outlineSize; }
  virtual void set_labelOutlineSize(int value);
  PROPERTY virtual const Color& labelOutlineColor() const { return m_outlineColor; }
  virtual void set_labelOutlineColor(const Color& value);
  /// Both redraw the same sprites at their new place.
  PROPERTY virtual Alignment alignment() const { return m_Alignment; }
  virtual void set_alignment(Alignment value);
  PROPERTY virtual Anchor spriteAlignment() const { return m_SpriteAlignment; }
  virtual void set_spriteAlignment(Anchor value);
  PROPERTY virtual const std::string& prefix() const { return m_Prefix; }
  virtual void set_prefix(const std::string& value);
  PROPERTY virtual const std::string& content() const { return m_Content; }
  virtual void set_content(const std::string& value);
  PROPERTY virtual Digit digit() const { return m_Digit; }
  /// A value outside `Digit` is refused.
  virtual void set_digit(Digit value);
  PROPERTY virtual int padding() const { return m_Padding; }
  virtual void set_padding(int value);
  /// The last row's width, gaps and a side label included.
  PROPERTY virtual float totalWidth() const { return m_TotalWidth; }
  /// The height of the tallest sprite drawn.
  NATIVE float maxHeight() const { return m_MaxHeight; }
  /// Ready sprite names, drawn as they are, without the prefix; none is ignored. `prefix` and `content` stay.
  /// Reading gives a copy of the names in use.
  PROPERTY virtual Ref<List<std::string>> contentArray() const;
  virtual void set_contentArray(const Ref<List<std::string>>& value);

  /// The record after the last in use, reused when the list has one.
  virtual Ref<UControl::DrawerData> GetNextData();
  /// Finds or makes the label, unless there is no layout.
  virtual void EnsureLabel();
  virtual void SyncOutline();
  virtual void SyncLabelProperties();
  /// Applies `labelFontType` (not `url`) through the label's text widget; nothing for an empty `url`.
  virtual void LoadFontByUrl(const std::string& url);
  /// Clears, builds the row and repaints.
  virtual void DrawContent();
  /// The sprite names of `prefix` and `content`.
  virtual void CalContents();
  /// The label shows exactly when there is a layout.
  virtual void SyncLabelActive();
  virtual void DoDrawContent();
  /// Places the label and hands the quads in use to the drawer.
  virtual void Reposition();

  /// Records below `itemNumWhenClear` are kept, the others go back to their pool.
  void ClearData() override;
  void DrawCacheItems() override;
  void Release() override;

  /// The sprite names in use, for those who check what is drawn.
  NATIVE std::vector<std::string> contents() const;
  /// The label, once there is one.
  NATIVE Ref<UI::UControl::UText> label() const { return m_Label.Lock(); }

 protected:
  void OnAwake() override;
  void DropReferences() override;

 private:
  UI::UControl::UText& Label() const;
  /// Sets the names' count and grows the list to hold it.
  void UseContents(int count);
  /// The sprite name of the content's bytes [`from`, `to`).
  void NameGroup(std::string& name, size_t from, size_t to) const;
  void MoveLabel(float centreX, float centreY) const;
  /// Draws the same records again at their new place.
  void PlaceAgain();
  static bool SameColor(const Color& a, const Color& b);

  std::vector<Ref<UControl::DrawerData>> m_drawerDatas;
  int m_drawerDataNum = 0;
  std::vector<std::string> m_Contents;
  int m_ContentsNum = 0;
  STORED Alignment m_Alignment = Alignment::Left;
  STORED Anchor m_SpriteAlignment = Anchor::Center;
  STORED std::string m_Prefix;
  STORED std::string m_Content;
  STORED int m_Padding = 0;
  float m_TotalWidth = 0.f;
  float m_MaxHeight = 0.f;
  STORED Digit m_Digit = Digit::One;
  STORED Weak<UI::UControl::UText> m_Label;
  STORED Weak<MText> m_MLabel;
  STORED LayoutType m_LayoutType = LayoutType::None;
  STORED std::string m_text;
  STORED Ref<Engine::Font> m_font;
  STORED std::string m_fontType = "font_default";
  STORED int m_fontSize = 32;
  // Kept as it always was: drawn as opaque white.
  STORED Color m_color{255.f, 255.f, 255.f, 1.f};
  STORED bool m_outlineEnable = false;
  STORED int m_outlineSize = 1;
  STORED Color m_outlineColor{0.f, 0.f, 0.f, 1.f};
};

}  // namespace UI::MUI
