#pragma once

#include <string>

#include "ui/framework/core/cfg/cfg_record.h"

// The record classes of the UI configuration file, from the leaves to the root. Every leaf is a text, also where it
// holds a number or a flag; the styles convert them when they bind. See `CfgRecord` for how a class names its keys.

namespace UI::UiCfg {

/// The rectangle of a widget or of one of its parts: size, anchors, pivot and anchored position, as float texts.
class BaseTransform : public CfgRecord {
 public:
  STORED std::string Width;
  STORED std::string Height;
  STORED std::string AnchorMinX;
  STORED std::string AnchorMinY;
  STORED std::string AnchorMaxX;
  STORED std::string AnchorMaxY;
  STORED std::string PivotX;
  STORED std::string PivotY;
  STORED std::string AnchoredPositionX;
  STORED std::string AnchoredPositionY;
};

/// A text style: "fontCfgs" lists them. "fontUrl" names the font resource; "uiEffectID" an effect style.
class FontCfgNote : public BaseTransform {
 public:
  STORED std::string CfgID;
  STORED std::string FontUrl;
  STORED std::string FontSize;
  STORED std::string RgbStr;
  STORED std::string UiEffectID;
};

/// The style of a selectable widget's text part.
class TextCfg : public FontCfgNote {
 public:
  STORED std::string OffsetMinX;
  STORED std::string OffsetMinY;
  STORED std::string OffsetMaxX;
  STORED std::string OffsetMaxY;
  STORED std::string AlignmentNum;
  STORED std::string SupportRichTextStr;
};

/// The style of an input field's placeholder text.
class PlaceholderCfg : public FontCfgNote {
 public:
  STORED std::string FontType;
  STORED std::string FontStyleStr;
  STORED std::string GraphicAlpha;
  STORED std::string OffsetMinX;
  STORED std::string OffsetMinY;
  STORED std::string OffsetMaxX;
  STORED std::string OffsetMaxY;
  STORED std::string Text;
};

/// A mesh effect's style. "compType" names the effect component that it binds onto ("MOutline", "MShadow").
class UiEffectCfgNote : public CfgRecord {
 public:
  STORED std::string CfgID;
  STORED std::string CompType;
  STORED std::string EffectRGBStr;
  STORED std::string EffectDisX;
  STORED std::string EffectDisY;
  STORED std::string EffectAlpha;
  STORED std::string UseGraphicAlphaStr;
};

/// A selectable widget's colour for each state, and the colour multiplier of its tint.
class ColorState : public CfgRecord {
 public:
  STORED std::string Normal;
  STORED std::string Highlighted;
  STORED std::string Pressed;
  STORED std::string Disabled;
  STORED std::string ColorMultiplier;
};

/// A button style, and the base of every selectable style. "transitionNum" is an integer text in every record of
/// this class and its subclasses: 0 none, 1 colour tint, 2 sprite swap (with the skin URL "uiStr"), 3 animation.
class ButtonCfgNote : public CfgRecord {
 public:
  STORED std::string CfgID;
  STORED std::string TransitionNum;
  STORED std::string UiStr;
  STORED std::string ImageTypeNum;
  STORED std::string Width;
  STORED std::string Height;
  STORED std::string ScaleOnDown;
  STORED Ref<UiCfg::ColorState> ColorState = New<UiCfg::ColorState>();
  STORED Ref<UiCfg::TextCfg> TextCfg = New<UiCfg::TextCfg>();
};

/// A toggle's check mark.
class CheckMarkCfg : public BaseTransform {
 public:
  STORED std::string ImageTypeNum;
};

class ToggleCfgNote : public ButtonCfgNote {
 public:
  STORED Ref<UiCfg::BaseTransform> BackgroundCfg = New<UiCfg::BaseTransform>();
  STORED Ref<UiCfg::CheckMarkCfg> CheckMarkCfg = New<UiCfg::CheckMarkCfg>();
};

class InputFieldCfgNote : public ButtonCfgNote {
 public:
  STORED Ref<UiCfg::PlaceholderCfg> PlaceholderCfg = New<UiCfg::PlaceholderCfg>();
};

/// A scroll view's viewport, with its content.
class ViewportCfg : public BaseTransform {
 public:
  STORED std::string ImageTypeNum;
  STORED Ref<UiCfg::BaseTransform> ContentCfg = New<UiCfg::BaseTransform>();
};

class ScrollviewCfgNote : public ButtonCfgNote {
 public:
  STORED std::string HorizontalScrollbarSpacing;
  STORED std::string VerticalScrollbarSpacing;
  STORED std::string HorizontalScrollbarVisibilityNum;
  STORED std::string VerticalScrollbarVisibilityNum;
  STORED Ref<UiCfg::ViewportCfg> ViewportCfg = New<UiCfg::ViewportCfg>();
  STORED Ref<UiCfg::BaseTransform> HScrollbarCfg = New<UiCfg::BaseTransform>();
  STORED Ref<UiCfg::BaseTransform> VScrollbarCfg = New<UiCfg::BaseTransform>();
};

/// A scroll bar's handle image.
class HandleCfg : public CfgRecord {
 public:
  STORED std::string ImageTypeNum;
  STORED std::string Width;
  STORED std::string Height;
};

/// The area a scroll bar's handle slides in.
class SlidingAreaCfg : public BaseTransform {
 public:
  STORED Ref<UiCfg::HandleCfg> HandleCfg = New<UiCfg::HandleCfg>();
};

class ScrollbarCfgNote : public ScrollviewCfgNote {
 public:
  STORED std::string ImageTypeNum1;
  STORED Ref<UiCfg::SlidingAreaCfg> SlidingAreaCfg = New<UiCfg::SlidingAreaCfg>();
};

/// A list's style: the scroll view's fields and a viewport, with no scroll bars.
class ListCfgNote : public CfgRecord {
 public:
  STORED std::string CfgID;
  STORED std::string HorizontalScrollbarSpacing;
  STORED std::string VerticalScrollbarSpacing;
  STORED std::string HorizontalScrollbarVisibilityNum;
  STORED std::string VerticalScrollbarVisibilityNum;
  STORED std::string ImageTypeNum;
  STORED Ref<UiCfg::ViewportCfg> ViewportCfg = New<UiCfg::ViewportCfg>();
};

class PanelCfgNote : public CfgRecord {
 public:
  STORED std::string CfgID;
  STORED std::string AutoBringTopStr;
  STORED std::string DragHeight;
};

class CFontCfg : public CfgRecord {
 public:
  STORED Ref<List<Ref<FontCfgNote>>> FontCfg = New<List<Ref<FontCfgNote>>>();
};

class CUiEffectCfg : public CfgRecord {
 public:
  STORED Ref<List<Ref<UiEffectCfgNote>>> UiEffectCfg = New<List<Ref<UiEffectCfgNote>>>();
};

class CButtonCfg : public CfgRecord {
 public:
  STORED Ref<List<Ref<ButtonCfgNote>>> ButtonCfg = New<List<Ref<ButtonCfgNote>>>();
};

class CToggleCfg : public CfgRecord {
 public:
  STORED Ref<List<Ref<ToggleCfgNote>>> ToggleCfg = New<List<Ref<ToggleCfgNote>>>();
};

/// The file has no slider styles: the record has no keys.
class SliderCfg : public CfgRecord {
 public:
};

/// One style, not a list; as are the four sections after it.
class CScrollbarCfg : public CfgRecord {
 public:
  STORED Ref<UiCfg::ScrollbarCfgNote> ScrollbarCfg = New<UiCfg::ScrollbarCfgNote>();
};

class CInputFieldCfg : public CfgRecord {
 public:
  STORED Ref<UiCfg::InputFieldCfgNote> InputFieldCfg = New<UiCfg::InputFieldCfgNote>();
};

class CScrollviewCfg : public CfgRecord {
 public:
  STORED Ref<UiCfg::ScrollviewCfgNote> ScrollviewCfg = New<UiCfg::ScrollviewCfgNote>();
};

/// Its field keeps the key's own spelling: scripts read it as `listCfg`.
class CListCfg : public CfgRecord {
 public:
  STORED Ref<UiCfg::ListCfgNote> listCfg = New<UiCfg::ListCfgNote>();
};

class CPanelCfg : public CfgRecord {
 public:
  STORED Ref<UiCfg::PanelCfgNote> PanelCfg = New<UiCfg::PanelCfgNote>();
};

/// The widget styles, a section for each kind.
class UiTypeOption : public CfgRecord {
 public:
  STORED Ref<UiCfg::CFontCfg> FontCfgs = New<UiCfg::CFontCfg>();
  STORED Ref<UiCfg::CUiEffectCfg> UiEffectCfgs = New<UiCfg::CUiEffectCfg>();
  STORED Ref<UiCfg::CButtonCfg> ButtonCfgs = New<UiCfg::CButtonCfg>();
  STORED Ref<UiCfg::CToggleCfg> ToggleCfgs = New<UiCfg::CToggleCfg>();
  STORED Ref<UiCfg::SliderCfg> SliderCfgs = New<UiCfg::SliderCfg>();
  STORED Ref<UiCfg::CScrollbarCfg> ScrollbarCfgs = New<UiCfg::CScrollbarCfg>();
  STORED Ref<UiCfg::CInputFieldCfg> InputFieldCfgs = New<UiCfg::CInputFieldCfg>();
  STORED Ref<UiCfg::CScrollviewCfg> ScrollviewCfgs = New<UiCfg::CScrollviewCfg>();
  STORED Ref<UiCfg::CListCfg> ListCfgs = New<UiCfg::CListCfg>();
  STORED Ref<UiCfg::CPanelCfg> PanelCfgs = New<UiCfg::CPanelCfg>();
};

// The default values: read with the file and kept, though nothing in the UI uses them.

class CMText : public CfgRecord {
 public:
  STORED std::string FontType;
  STORED std::string Text;
  STORED std::string RaycastTargetStr;
};

class CMImage : public CfgRecord {
 public:
  STORED std::string RaycastTargetStr;
};

class CBaseID : public CfgRecord {
 public:
  STORED std::string UiCfgID;
};

class CMButton : public CBaseID {
 public:
  STORED std::string Text;
};

class CMRichText : public CfgRecord {
 public:
  STORED std::string FontType;
  STORED std::string UiEffectID;
  STORED std::string Text;
  STORED std::string PivotX;
  STORED std::string PivotY;
};

class CChatText : public BaseTransform {
 public:
  STORED std::string FontType;
  STORED std::string RgbStr;
  STORED std::string Text;
};

/// One cell of a nine-grid container.
class CFS9GConGrid : public BaseTransform {
 public:
  STORED std::string OffsetLeft;
  STORED std::string OffsetRight;
  STORED std::string OffsetTop;
  STORED std::string OffsetBottom;
};

/// Its field keeps the key's own spelling: scripts read it as `clearFlagsNum`.
class CMModelCamera : public CfgRecord {
 public:
  STORED std::string clearFlagsNum;
};

class UiDefaultValue : public CfgRecord {
 public:
  STORED Ref<UiCfg::CMText> MText = New<UiCfg::CMText>();
  STORED Ref<UiCfg::CMImage> MImage = New<UiCfg::CMImage>();
  STORED Ref<UiCfg::CMButton> MButton = New<UiCfg::CMButton>();
  STORED Ref<UiCfg::CMButton> MToggle = New<UiCfg::CMButton>();
  STORED Ref<UiCfg::CBaseID> MSlider = New<UiCfg::CBaseID>();
  STORED Ref<UiCfg::CBaseID> MScrollbar = New<UiCfg::CBaseID>();
  STORED Ref<UiCfg::CBaseID> MInputField = New<UiCfg::CBaseID>();
  STORED Ref<UiCfg::CMRichText> MRichText = New<UiCfg::CMRichText>();
  STORED Ref<UiCfg::BaseTransform> MDrawerGroupItem = New<UiCfg::BaseTransform>();
  STORED Ref<UiCfg::CChatText> ChatText = New<UiCfg::CChatText>();
  STORED Ref<UiCfg::BaseTransform> ChatDrawGroup = New<UiCfg::BaseTransform>();
  STORED Ref<UiCfg::BaseTransform> ChatDrawItem = New<UiCfg::BaseTransform>();
  STORED Ref<UiCfg::BaseTransform> MPanel = New<UiCfg::BaseTransform>();
  STORED Ref<UiCfg::BaseTransform> MFSCon = New<UiCfg::BaseTransform>();
  STORED Ref<UiCfg::BaseTransform> FS9GCon = New<UiCfg::BaseTransform>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_TopLeft = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_TopCenter = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_TopRight = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_MidLeft = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_MidCenter = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_MidRight = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_BotLeft = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_BotCenter = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CFS9GConGrid> FS9GConGrid_BotRight = New<UiCfg::CFS9GConGrid>();
  STORED Ref<UiCfg::CBaseID> ScrollView = New<UiCfg::CBaseID>();
  STORED Ref<UiCfg::CBaseID> List = New<UiCfg::CBaseID>();
  STORED Ref<UiCfg::CMModelCamera> MModelCamera = New<UiCfg::CMModelCamera>();
};

/// The safe-area margins of the UI on one device model, as float texts. The game's layer reads them.
class DeviceCfgNote : public CfgRecord {
 public:
  STORED std::string DeviceFlag;
  STORED std::string UiMargrinLeft;
  STORED std::string UiMargrinRight;
  STORED std::string UiMargrinTop;
  STORED std::string UiMargrinBottom;
};

class CDeviceCfg : public CfgRecord {
 public:
  STORED Ref<List<Ref<DeviceCfgNote>>> DeviceCfg = New<List<Ref<DeviceCfgNote>>>();
};

/// A UI bundle: its URL, whether it is never released ("1") and the URL of the bundle it takes its assets from.
class UiBundleNote : public CfgRecord {
 public:
  STORED std::string BundleName;
  STORED std::string NeverRelease;
  STORED std::string ParentName;
};

class CUiBundleCfg : public CfgRecord {
 public:
  STORED Ref<List<Ref<UiBundleNote>>> UiBundleCfg = New<List<Ref<UiBundleNote>>>();
};

/// An image that rich text may embed. "size", "width", "offX" and "offY" are integer texts, in pixels.
class EmojiCfgNote : public CfgRecord {
 public:
  STORED std::string Id;
  STORED std::string TextureUrl;
  STORED std::string ImgName;
  STORED std::string Size;
  STORED std::string Width;
  STORED std::string OffX;
  STORED std::string OffY;
};

class CEmojiCfg : public CfgRecord {
 public:
  STORED Ref<List<Ref<EmojiCfgNote>>> EmojiCfg = New<List<Ref<EmojiCfgNote>>>();
};

class UICfg : public CfgRecord {
 public:
  STORED Ref<UiCfg::CDeviceCfg> DeviceCfgs = New<UiCfg::CDeviceCfg>();
  STORED Ref<UiCfg::CUiBundleCfg> UiBundleCfgs = New<UiCfg::CUiBundleCfg>();
  STORED Ref<UiCfg::UiTypeOption> UiTypeOptions = New<UiCfg::UiTypeOption>();
  STORED Ref<UiCfg::UiDefaultValue> UiDefaultValues = New<UiCfg::UiDefaultValue>();
  STORED Ref<UiCfg::CEmojiCfg> EmojiCfgs = New<UiCfg::CEmojiCfg>();
};

/// The root of the file. `CfgRecord::ReadFile` reads one.
class JsonCfgs : public CfgRecord {
 public:
  STORED Ref<UiCfg::UICfg> UiCfgs = New<UiCfg::UICfg>();
};
}  // namespace UI::UiCfg
