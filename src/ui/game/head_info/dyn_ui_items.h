#pragma once

#include "base/math/color.h"
#include "ui/game/head_info/dyn_item_base.h"

namespace UI::MUI {
class MUIGraphicBase;
}  // namespace UI::MUI

namespace UI::DynDraw {

/// A UI item: it clones one widget from a template and moves it. A hidden item, one without a value, or one that no
/// draw has placed yet, has its widget parked far outside the canvas; widgets are never switched off. Without a
/// template it has no widget, and every widget operation does nothing.
class DynUiItemBase : public DynItemBase {
 public:
  /// Clones the template next to itself once; a later call keeps the widget. A missing template is logged.
  virtual void DoInit(const Ref<MUI::MUIGraphicBase>& uiBase);
  /// At the last draw's position when shown, with a value and placed, else parked.
  virtual void RefreshUiPos();
  PROPERTY virtual Ref<MUI::MUIGraphicBase> ui() const { return m_ui; }

  void set_IsShow(bool value) override;
  PROPERTY bool isUiItem() const override;
  /// Also turns the widget about z.
  void set_rotateAngle(float value) override;
  /// Also gives a non-empty url to the widget as its skin, which loads it.
  void SetItemUrl(const std::string& url) override;
  void DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y) override;
  void ResetData() override;
  /// Disposes the widget.
  void GiveUp() override;

 protected:
  Ref<MUI::MUIGraphicBase> m_ui;
};

/// An image widget that takes its sprite's size.
class DynImgUiItem : public DynUiItemBase {
 public:
  void Init(const Ref<MUI::MText>& txt, const Ref<MUI::MImage>& img) override;
  Ref<MUI::MImage> GetImageCom() const;
  void GiveUp() override;

 protected:
  Ref<MUI::MImage> m_img;
};

/// A 9-slice image widget whose lower left corner sits at the item's position, sized by `SetSize`.
class DynImg9PUiItem : public DynImgUiItem {
 public:
  void Init(const Ref<MUI::MText>& txt, const Ref<MUI::MImage>& img) override;
  /// Nothing without an image, or when the widget has that size already.
  void SetSize(float w, float h) override;
};

/// A text widget that fits its text. Its value is the text itself: no resource, no skin.
class DynTxtUiItem : public DynUiItemBase {
 public:
  void Init(const Ref<MUI::MText>& txt, const Ref<MUI::MImage>& img) override;
  void SetItemUrl(const std::string& url) override;
  virtual void SetText(const std::string& text);
  /// Shows the text and sizes the widget to it; the same text and size change nothing.
  virtual void RefreshText();
  /// Moves the text widget under `parent`.
  void SetParent(const Ref<MUI::MUIBase>& parent, bool worldPositionStays) override;
  void ResetData() override;
  void GiveUp() override;

  /// 0 without a text widget; the setters do nothing without one.
  PROPERTY float Width() const;
  void set_Width(float value);
  PROPERTY float Height() const;
  void set_Height(float value);
  float GetPreferredWidth() const;
  float GetPreferredHeight() const;
  void SetFontSize(int size);
  void SetFontAlpha(float alpha);
  void SetColor(const Color& color);
  void SetBold(bool isBold);
  Ref<MUI::MText> GetTextCom() const;

 protected:
  Ref<MUI::MText> m_Text;
};

/// The player head panel: a clone of `HeadInfo::HeadItemBase::PlayerHeadInfo`. Unlike the UI items it shows without a
/// value; only hiding, or no draw yet, parks it.
class DynPlayerItem : public DynItemBase {
 public:
  /// Ignores both templates: it clones the player head panel.
  void Init(const Ref<MUI::MText>& txt, const Ref<MUI::MImage>& img) override;
  PROPERTY virtual Ref<MUI::MUIBase> ui() const { return m_ui; }
  virtual void RefreshUiPos();

  void set_IsShow(bool value) override;
  void DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y) override;
  void ResetData() override;
  void GiveUp() override;

 protected:
  Ref<MUI::MUIBase> m_ui;
};

}  // namespace UI::DynDraw
