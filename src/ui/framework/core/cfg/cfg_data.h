#pragma once

#include <string>
#include <vector>

#include "base/dictionary.h"
#include "base/type.h"
#include "engine/controls/events/selectable.h"
#include "ui/framework/core/cfg/cfg_records.h"
#include "ui/framework/core/state_block.h"

namespace Engine {
class Font;
}

namespace UI::UiCfg {

class UiCfgData;

/// What a widget offers so that a style can be bound onto it and onto its parts. A widget keeps the data and binds
/// it once it is awake; a part that does not implement this is bound at once.
class NATIVE IUiCfgTarget {
 public:
  virtual void BindUiCfgData(const Ref<UiCfgData>& data) = 0;

 protected:
  ~IUiCfgTarget() = default;
};

/// The values of one style record, kept for the widget class they bind to. Each text key of the record that names a
/// writable property of that class is kept with its text, in the record's key order (size before anchors before
/// offsets, as they must be applied); binding converts each text to its property's type and sets it by name.
///
/// A key that the file left out binds nothing, and neither does an empty text for a number or a flag: a style gives
/// only what it says.
class CfgDataBase : public Object {
 public:
  PROPERTY virtual const std::string& uiCfgID() const { return m_uiCfgID; }
  /// None until the widget class that it binds to is registered.
  PROPERTY virtual Ref<const Type> objType() const { return m_objType; }

  virtual void Init(const std::string& cfgID, const Ref<CfgRecord>& obj);
  /// Does nothing unless `obj` is an `objType`. A text that does not convert fails there, with `FormatError`; the
  /// properties set before it keep their values.
  virtual void BindObjPro(const Ref<Object>& obj);
  NATIVE virtual void SetObjPro(Object& obj, const Type::Member& pi, const std::string& proValue);

  /// "CfgID" gives "cfgID"; none gives the empty text.
  static std::string StrFirstCharToLower(const std::optional<std::string>& str);
  /// The text converted for a property: texts stay, numbers are read whatever the locale (a float for an integer
  /// rounds half to even), flags are "1", "0", "true" or "false" in any case, enumerations a number or a name.
  NATIVE static Any ConvertText(const std::string& text, const Shape& shape);

  /// Widget classes by name ("MText", "MButton", ...), which the widgets register at start-up. Data made before its
  /// class is registered binds nothing.
  PROPERTY static Dictionary<std::string, Ref<const Type>>& widgetTypes();
  static void RegisterWidgetType(const std::string& className, const Type& type);

  /// What `Init` kept.
  PROPERTY int proValueCount() const { return static_cast<int>(m_proValues.size()); }
  /// The kept text of a property; none when the style does not set it.
  std::optional<std::string> GetProValue(const std::string& propertyName) const;

 protected:
  explicit CfgDataBase(std::string_view widgetClass);
  /// Sets on `obj`, in the kept order, each kept value whose property `binds` accepts.
  template <class Binds>
  void SetKept(Object& obj, Binds binds);

  std::string m_uiCfgID;
  Ref<const Type> m_objType;
  std::vector<std::pair<const Type::Member*, std::string>> m_proValues;
};

/// Data that binds onto a widget.
class UiCfgData : public CfgDataBase {
 public:
  virtual void BindUiPro(const Ref<Object>& ui);
  NATIVE virtual void SetUiPro(Object& ui, const Type::Member& pi, const std::string& proValue) {
    SetObjPro(ui, pi, proValue);
  }

 protected:
  using CfgDataBase::CfgDataBase;
  /// Binds `data` onto the widget's part named by `partProperty`, when the widget has that part and there is data.
  static void BindPart(Object& ui, std::string_view partProperty, const Ref<UiCfgData>& data);
  /// Sets a property by name when the widget has it.
  static void SetNamed(Object& ui, std::string_view property, const Any& value);
};

class FontCfgData : public UiCfgData {
 public:
  FontCfgData() : UiCfgData("MText") {}
  /// Also takes the font that "fontUrl" names, when it is loaded.
  void Init(const std::string& cfgID, const Ref<CfgRecord>& obj) override;
  void BindUiPro(const Ref<Object>& ui) override;

  Ref<Engine::Font> font;
};

class ImageCfgData : public UiCfgData {
 public:
  ImageCfgData() : UiCfgData("MImage") {}

 protected:
  using UiCfgData::UiCfgData;
};

/// The placement of a part. Its values are ones that every widget has, so it binds onto a part of any widget class: a
/// scroll view's scroll bars take it too.
class RectCfgData : public UiCfgData {
 public:
  RectCfgData() : UiCfgData("MRect") {}
  /// Sets each kept value that `ui` has as the same property as a rect.
  void BindUiPro(const Ref<Object>& ui) override;
};

/// A scroll view and its parts: viewport, content and the two scroll bars.
class ScrollviewCfgData : public ImageCfgData {
 public:
  ScrollviewCfgData() : ImageCfgData("MScrollView") {}
  void Init(const std::string& cfgID, const Ref<CfgRecord>& obj) override;
  void BindUiPro(const Ref<Object>& ui) override;

  Ref<ImageCfgData> viewportCfg;
  Ref<RectCfgData> contentCfg;
  Ref<RectCfgData> hScrollbarCfg;
  Ref<RectCfgData> vScrollbarCfg;

 protected:
  using ImageCfgData::ImageCfgData;
};

/// A list reads its own record: the scroll view's fields and a viewport, and no scroll bars.
class ListCfgData : public ScrollviewCfgData {
 public:
  ListCfgData() : ScrollviewCfgData("MList") {}
};

class PanelCfgData : public ImageCfgData {
 public:
  PanelCfgData() : ImageCfgData("MPanel") {}
};

/// The styles of selectable widgets: the transition with its colours or skin, the text of each state and the text
/// part's style.
class SelectableCfgData : public UiCfgData {
 public:
  /// The record is a `ButtonCfgNote` or of a subclass (else `InvalidArgument`), whose "transitionNum" is an integer
  /// (else `FormatError`).
  void Init(const std::string& cfgID, const Ref<CfgRecord>& obj) override;
  void BindUiPro(const Ref<Object>& ui) override;
  virtual Engine::ColorBlock ParseColorBlock(const Ref<ColorState>& colorState);
  virtual StateBlock ParseStateBlock(const Ref<ColorState>& colorState);

  int transition = 0;
  Engine::ColorBlock colors;
  std::string uiStr;
  StateBlock textState;
  Ref<FontCfgData> textCfg;

 protected:
  using UiCfgData::UiCfgData;
};

class ButtonCfgData : public SelectableCfgData {
 public:
  ButtonCfgData() : SelectableCfgData("MButton") {}
};

class ToggleCfgData : public SelectableCfgData {
 public:
  ToggleCfgData() : SelectableCfgData("MToggle") {}
  void Init(const std::string& cfgID, const Ref<CfgRecord>& obj) override;
  void BindUiPro(const Ref<Object>& ui) override;

  Ref<ImageCfgData> backgroundCfg;
  Ref<ImageCfgData> checkMarkCfg;
};

/// The file has no slider styles; the parts are for a game that makes its own.
class SliderCfgData : public SelectableCfgData {
 public:
  SliderCfgData() : SelectableCfgData("MSlider") {}
  void BindUiPro(const Ref<Object>& ui) override;

  Ref<ImageCfgData> backgroundCfg;
  Ref<RectCfgData> fillAreaCfg;
  Ref<ImageCfgData> fillCfg;
  Ref<RectCfgData> handleAreaCfg;
  Ref<ImageCfgData> handleCfg;
};

class ScrollbarCfgData : public SelectableCfgData {
 public:
  ScrollbarCfgData() : SelectableCfgData("MScrollbar") {}
  void Init(const std::string& cfgID, const Ref<CfgRecord>& obj) override;
  void BindUiPro(const Ref<Object>& ui) override;

  Ref<RectCfgData> slidingAreaCfg;
  Ref<ImageCfgData> handleCfg;
};

class InputFieldCfgData : public SelectableCfgData {
 public:
  InputFieldCfgData() : SelectableCfgData("MInputField") {}
  void Init(const std::string& cfgID, const Ref<CfgRecord>& obj) override;
  void BindUiPro(const Ref<Object>& ui) override;

  Ref<FontCfgData> placeholderCfg;
};

/// A mesh effect's style: it binds onto the effect component that its "compType" names.
class CompCfgData : public CfgDataBase {
 public:
  CompCfgData() : CfgDataBase("") {}
  void Init(const std::string& cfgID, const Ref<CfgRecord>& obj) override;

  /// Effect component classes by their configuration names ("MShadow", "MOutline"), which the components register.
  PROPERTY static Dictionary<std::string, Ref<const Type>>& compNameTypeDic();
};

}  // namespace UI::UiCfg
