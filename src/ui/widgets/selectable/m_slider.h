#pragma once

#include <optional>
#include <string>

#include "engine/controls/selection/scrollbar.h"
#include "engine/controls/selection/slider.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/selectable/m_selectable.h"

namespace UI::MUI {

/// The widget over a slider control. Its parts come from the control's node tree and are looked up at each read: the
/// handle is the selectable's target image, the handle area its parent, the fill the control's fill rectangle inside
/// its area, and the background the first of several children. A change of the control's value raises `ValueChange`
/// while the widget's component is enabled; it does not bubble.
class MSlider : public MSelectable {
 public:
  /// Suffixes of the skin's background and fill parts, for the scripts.
  static constexpr const char* State_Url_Flag_SliderBg = "_bg";
  static constexpr const char* State_Url_Flag_SliderFill = "_fill";
  static constexpr const char* SliderUiCfgTag = "sliderCfgs";

  MSlider() : MSelectable(UiTypeEnmu::slider, SliderUiCfgTag) {}

  PROPERTY Ref<Engine::Slider> uSlider() const { return m_uSlider.Lock(); }
  void set_uSlider(const Ref<Engine::Slider>& value);

  /// The parts' setters do nothing: the parts are the control's.
  PROPERTY virtual Ref<MImage> mBackground();
  virtual void set_mBackground(const Ref<MImage>& /*value*/) {}
  PROPERTY virtual Ref<MRect> mFillArea();
  virtual void set_mFillArea(const Ref<MRect>& /*value*/) {}
  PROPERTY virtual Ref<MImage> mFillImage();
  virtual void set_mFillImage(const Ref<MImage>& /*value*/) {}
  PROPERTY virtual Ref<MRect> mHandleArea();
  PROPERTY virtual Ref<MImage> mHandleImage();
  virtual void set_mHandleImage(const Ref<MImage>& /*value*/) {}

  PROPERTY virtual Engine::SlideDirection direction() const { return Control().direction(); }
  virtual void set_direction(Engine::SlideDirection value) { Control().set_direction(value); }
  /// 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom.
  PROPERTY virtual int directionNum() const { return static_cast<int>(direction()); }
  virtual void set_directionNum(int value);
  PROPERTY virtual float minValue() const { return Control().minValue(); }
  virtual void set_minValue(float value) { Control().set_minValue(value); }
  PROPERTY virtual float maxValue() const { return Control().maxValue(); }
  virtual void set_maxValue(float value) { Control().set_maxValue(value); }
  PROPERTY virtual bool wholeNumbers() const { return Control().wholeNumbers(); }
  virtual void set_wholeNumbers(bool value) { Control().set_wholeNumbers(value); }
  PROPERTY virtual std::optional<std::string> wholeNumbersStr() const { return ConvertBoolToStr(wholeNumbers()); }
  virtual void set_wholeNumbersStr(const std::optional<std::string>& value) {
    set_wholeNumbers(ConvertStrToBool(value));
  }
  PROPERTY virtual float value() const { return Control().value(); }
  virtual void set_value(float value) { Control().set_value(value); }

  /// A slider has no label: this reads none, and a write is kept but never read.
  PROPERTY Ref<MText> mText() override;
  void set_mText(const Ref<MText>& value) override;

  /// The control's change: raises `ValueChange`.
  void OnValueChanged(float value);

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void DropReferences() override;

 private:
  Engine::Slider& Control() const;
  /// Listens to the control while the component runs, once whatever the calls.
  void Listen(bool listens);

  STORED Weak<Engine::Slider> m_uSlider;
  /// The control it listens to, so that it listens once.
  Weak<Engine::Slider> m_listened;
};

/// The widget over a scrollbar control. The handle is the selectable's target image and loads the scrollbar's own
/// skin; the background, the image on the scrollbar's node, shows the skin's "_bg" part.
class MScrollbar : public MSelectable {
 public:
  static constexpr const char* State_Url_Flag_ScrollbarBg = "_bg";
  static constexpr const char* ScrollbarUiCfgTag = "scrollbarCfgs";

  MScrollbar() : MSelectable(UiTypeEnmu::scrollbar, ScrollbarUiCfgTag) {}

  PROPERTY virtual Ref<Engine::Scrollbar> uScrollbar() const { return m_uScrollbar.Lock(); }
  virtual void set_uScrollbar(const Ref<Engine::Scrollbar>& value) { m_uScrollbar = value; }
  /// The image on the scrollbar's own node; the setter does nothing.
  PROPERTY virtual Ref<Engine::Image> uBackGrand() const;
  virtual void set_uBackGrand(const Ref<Engine::Image>& /*value*/) {}
  /// The handle's parent.
  PROPERTY virtual Ref<MRect> mSlidingArea();
  PROPERTY virtual Ref<MImage> mHandleImage();
  virtual void set_mHandleImage(const Ref<MImage>& /*value*/) {}

  PROPERTY virtual Engine::SlideDirection direction() const { return Control().direction(); }
  virtual void set_direction(Engine::SlideDirection value) { Control().set_direction(value); }
  PROPERTY virtual int directionNum() const { return static_cast<int>(direction()); }
  virtual void set_directionNum(int value);
  PROPERTY virtual float value() const { return Control().value(); }
  virtual void set_value(float value) { Control().set_value(value); }
  PROPERTY virtual float handleSize() const { return Control().size(); }
  virtual void set_handleSize(float value) { Control().set_size(value); }
  PROPERTY virtual int numberOfSteps() const { return Control().numberOfSteps(); }
  virtual void set_numberOfSteps(int value) { Control().set_numberOfSteps(value); }

  /// No label, as on the slider.
  PROPERTY Ref<MText> mText() override;
  void set_mText(const Ref<MText>& value) override;

  /// Also gives the handle the same skin.
  void RefreshSkin() override;

 protected:
  void OnAwake() override;
  /// The skin on the handle, then its "_bg" part on the background, which stays empty without one.
  void RefreshShowSkinResData() override;

 private:
  Engine::Scrollbar& Control() const;

  STORED Weak<Engine::Scrollbar> m_uScrollbar;
};

}  // namespace UI::MUI
