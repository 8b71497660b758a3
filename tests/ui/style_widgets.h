#pragma once

#include "engine/controls/events/selectable.h"
#include "ui/framework/core/cfg/cfg_data.h"

namespace UiTest {

/// Stand-ins for the widgets, with the properties that styles set by name. Each keeps the order of its writes. They are
/// registered under names of their own (`TextStyle::kWidgetClass`, `ButtonStyle::kWidgetClass`), and only the styles
/// below bind onto them.
class StyleRect : public Object {
 public:
  PROPERTY float width() const { return m_width; }
  void set_width(float value) { Write("width", m_width = value); }
  PROPERTY float height() const { return m_height; }
  void set_height(float value) { Write("height", m_height = value); }
  PROPERTY float anchorMinX() const { return m_anchorMinX; }
  void set_anchorMinX(float value) { Write("anchorMinX", m_anchorMinX = value); }
  PROPERTY float offsetMinX() const { return m_offsetMinX; }
  void set_offsetMinX(float value) { Write("offsetMinX", m_offsetMinX = value); }
  PROPERTY int imageTypeNum() const { return m_imageTypeNum; }
  void set_imageTypeNum(int value) { Write("imageTypeNum", m_imageTypeNum = value); }

  PROPERTY const std::string& writes() const { return m_writes; }

 protected:
  void Write(std::string_view name, auto) { m_writes.append(m_writes.empty() ? "" : " ").append(name); }

 private:
  float m_width = -1.f;
  float m_height = -1.f;
  float m_anchorMinX = -1.f;
  float m_offsetMinX = -1.f;
  int m_imageTypeNum = -1;
  std::string m_writes;
};

class StyleText : public StyleRect, public UI::UiCfg::IUiCfgTarget {
 public:
  PROPERTY int fontSize() const { return m_fontSize; }
  void set_fontSize(int value) { Write("fontSize", m_fontSize = value); }
  PROPERTY const std::string& rgbStr() const { return m_rgbStr; }
  void set_rgbStr(std::string value) { Write("rgbStr", m_rgbStr = std::move(value)); }
  PROPERTY bool supportRichTextStr() const { return m_supportRichText; }
  void set_supportRichTextStr(bool value) { Write("supportRichTextStr", m_supportRichText = value); }

  /// As a widget does once it is awake.
  void BindUiCfgData(const Ref<UI::UiCfg::UiCfgData>& data) override {
    boundData = data;
    if (data) data->BindUiPro(this);
  }
  NATIVE Ref<UI::UiCfg::UiCfgData> boundData;

 private:
  int m_fontSize = -1;
  std::string m_rgbStr = "unset";
  bool m_supportRichText = false;
};

class StyleButton : public StyleRect {
 public:
  PROPERTY int transitionNum() const { return m_transition; }
  void set_transitionNum(int value) { m_transition = value; }
  PROPERTY int transition() const { return m_transition; }
  void set_transition(int value) { m_transition = value; }
  PROPERTY bool scaleOnDown() const { return m_scaleOnDown; }
  void set_scaleOnDown(bool value) { Write("scaleOnDown", m_scaleOnDown = value); }
  PROPERTY const std::string& uiSkin() const { return m_uiSkin; }
  void set_uiSkin(std::string value) { m_uiSkin = std::move(value); }
  PROPERTY const Engine::ColorBlock& colors() const { return m_colors; }
  void set_colors(const Engine::ColorBlock& value) { m_colors = value; }
  PROPERTY const UI::StateBlock& textState() const { return m_textState; }
  void set_textState(const UI::StateBlock& value) { m_textState = value; }
  PROPERTY Ref<StyleText> mText() const { return m_text; }

  NATIVE Ref<StyleText> m_text = New<StyleText>();

 private:
  int m_transition = -1;
  bool m_scaleOnDown = false;
  std::string m_uiSkin;
  Engine::ColorBlock m_colors;
  UI::StateBlock m_textState;
};

/// A text style as the client's data makes it, for the text stand-in.
class TextStyle : public UI::UiCfg::UiCfgData {
 public:
  static constexpr const char* kWidgetClass = "TestText";
  TextStyle() : UiCfgData(kWidgetClass) {}
};

/// A button style as the client's data makes it, for the button stand-in.
class ButtonStyle : public UI::UiCfg::SelectableCfgData {
 public:
  static constexpr const char* kWidgetClass = "TestButton";
  ButtonStyle() : SelectableCfgData(kWidgetClass) {}
};

}  // namespace UiTest
