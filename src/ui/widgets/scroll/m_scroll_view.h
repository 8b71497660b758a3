#pragma once

#include <optional>
#include <string>

#include "engine/controls/scrolling/scroll_rect.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/selectable/m_slider.h"

namespace UI::MUI {

/// The widget over a scroll-rect control, on a node with a background image. It measures how far the content's edges
/// stand out of the viewport, keeps the set of directions the content can still move in (raising a bubbling
/// `StateChange` when that set changes), and turns the control's value changes into a `ValueChange` that waits for a
/// change of more than `changeEventRateValue` on an axis. Movement, elasticity and inertia are the control's own.
///
/// The content is a direct child of the viewport, so its local position is in the viewport's space.
class MScrollView : public MImage {
 public:
  static constexpr const char* ScrollviewUiCfgTag = "scrollviewCfgs";
  /// Bits of the direction set.
  static constexpr int MoveLeft = 1, MoveRight = 2, MoveTop = 4, MoveBottom = 8;

  MScrollView() : MScrollView(UiTypeEnmu::scrollview, ScrollviewUiCfgTag) {}

  PROPERTY virtual Ref<Engine::ScrollRect> uScrollRect() const { return m_uScrollRect.Lock(); }
  virtual void set_uScrollRect(const Ref<Engine::ScrollRect>& value);

  /// Takes the viewport's present rectangle; the scripts call it again after resizing the viewport.
  virtual void ResetRect();
  /// The viewport's local rectangle as `ResetRect` last took it; the view's size and the content's offsets use it.
  STORED Engine::Rect viewportRect;
  /// The control's value change: the throttled `ValueChange`. Not for the scripts.
  NATIVE virtual void OnScrollRectChange(Engine::Vector2 position);
  /// Recomputes the direction set and raises `StateChange` when it changed.
  virtual void CheckContentCanMoveDir();
  virtual int CalcContentCanMoveDir();
  /// Each bit of the set, from the offsets; an edge exactly on the viewport's gives none.
  virtual int CalcContentCanMoveLeft();
  virtual int CalcContentCanMoveRight();
  virtual int CalcContentCanMoveTop();
  virtual int CalcContentCamMoveBotton();

  /// The image widget on the viewport, looked up at each read.
  PROPERTY virtual Ref<MImage> mViewport();
  /// The widget on the content, cached while its node lives.
  PROPERTY virtual Ref<MRect> mContent();
  PROPERTY virtual Ref<MScrollbar> mHorizontalScrollbar();
  PROPERTY virtual Ref<MScrollbar> mVerticalScrollbar();

  /// Signed distances of the content's edges from the viewport's, positive to the right and upwards.
  PROPERTY virtual float contentOffLeft();
  PROPERTY virtual float contentOffRight();
  PROPERTY virtual float contentOffTop();
  PROPERTY virtual float contentOffBotton();
  /// The stored direction set, bit by bit.
  PROPERTY virtual bool contentCanMoveLeft() const { return (m_contentCamMoveDir & MoveLeft) != 0; }
  PROPERTY virtual bool contentCanMoveRight() const { return (m_contentCamMoveDir & MoveRight) != 0; }
  PROPERTY virtual bool contentCanMoveTop() const { return (m_contentCamMoveDir & MoveTop) != 0; }
  PROPERTY virtual bool contentCamMoveBotton() const { return (m_contentCamMoveDir & MoveBottom) != 0; }
  NATIVE int contentCamMoveDir() const { return m_contentCamMoveDir; }
  /// The viewport's size when it was last taken.
  PROPERTY virtual float viewWidth() const { return viewportRect.width; }
  PROPERTY virtual float viewHeight() const { return viewportRect.height; }

  PROPERTY float changeEventRateValue() const { return _changeEventRateValue; }
  void set_changeEventRateValue(float value) { _changeEventRateValue = value; }

  PROPERTY virtual Engine::Vector2 contentAnchoredPos();
  virtual void set_contentAnchoredPos(const Engine::Vector2& value);
  PROPERTY virtual float contentAnchoredPosX() { return contentAnchoredPos().x; }
  virtual void set_contentAnchoredPosX(float value);
  PROPERTY virtual float contentAnchoredPosY() { return contentAnchoredPos().y; }
  virtual void set_contentAnchoredPosY(float value);
  PROPERTY virtual Engine::Vector2 normalizedPosition() const { return Control().normalizedPosition(); }
  virtual void set_normalizedPosition(const Engine::Vector2& value) { Control().set_normalizedPosition(value); }
  PROPERTY virtual float normalizedPositionX() const { return Control().horizontalNormalizedPosition(); }
  virtual void set_normalizedPositionX(float value) { Control().set_horizontalNormalizedPosition(value); }
  PROPERTY virtual float normalizedPositionY() const { return Control().verticalNormalizedPosition(); }
  virtual void set_normalizedPositionY(float value) { Control().set_verticalNormalizedPosition(value); }

  PROPERTY virtual bool horizontal() const { return Control().horizontal; }
  virtual void set_horizontal(bool value) { Control().horizontal = value; }
  PROPERTY virtual std::optional<std::string> horizontalStr() const { return ConvertBoolToStr(horizontal()); }
  virtual void set_horizontalStr(const std::optional<std::string>& value) { set_horizontal(ConvertStrToBool(value)); }
  PROPERTY virtual bool vertical() const { return Control().vertical; }
  virtual void set_vertical(bool value) { Control().vertical = value; }
  PROPERTY virtual std::optional<std::string> verticalStr() const { return ConvertBoolToStr(vertical()); }
  virtual void set_verticalStr(const std::optional<std::string>& value) { set_vertical(ConvertStrToBool(value)); }
  PROPERTY virtual Engine::MovementType movementType() const { return Control().movementType; }
  virtual void set_movementType(Engine::MovementType value) { Control().movementType = value; }
  /// 0 unrestricted, 1 elastic, 2 clamped.
  PROPERTY virtual int movementTypeNum() const { return static_cast<int>(movementType()); }
  virtual void set_movementTypeNum(int value);
  PROPERTY virtual float elasticity() const { return Control().elasticity; }
  virtual void set_elasticity(float value) { Control().elasticity = value; }
  PROPERTY virtual bool inertia() const { return Control().inertia; }
  virtual void set_inertia(bool value) { Control().inertia = value; }
  PROPERTY virtual std::optional<std::string> inertiaStr() const { return ConvertBoolToStr(inertia()); }
  virtual void set_inertiaStr(const std::optional<std::string>& value) { set_inertia(ConvertStrToBool(value)); }
  PROPERTY virtual float decelerationRate() const { return Control().decelerationRate; }
  virtual void set_decelerationRate(float value) { Control().decelerationRate = value; }
  PROPERTY virtual float scrollSensitivity() const { return Control().scrollSensitivity; }
  virtual void set_scrollSensitivity(float value) { Control().scrollSensitivity = value; }
  PROPERTY virtual Engine::ScrollbarVisibility horizontalScrollbarVisibility() const {
    return Control().horizontalScrollbarVisibility;
  }
  virtual void set_horizontalScrollbarVisibility(Engine::ScrollbarVisibility value) {
    Control().horizontalScrollbarVisibility = value;
  }
  /// 0 permanent, 1 auto-hide, 2 auto-hide and expand the viewport.
  PROPERTY virtual int horizontalScrollbarVisibilityNum() const {
    return static_cast<int>(horizontalScrollbarVisibility());
  }
  virtual void set_horizontalScrollbarVisibilityNum(int value);
  PROPERTY virtual float horizontalScrollbarSpacing() const { return Control().horizontalScrollbarSpacing; }
  virtual void set_horizontalScrollbarSpacing(float value) { Control().horizontalScrollbarSpacing = value; }
  PROPERTY virtual Engine::ScrollbarVisibility verticalScrollbarVisibility() const {
    return Control().verticalScrollbarVisibility;
  }
  virtual void set_verticalScrollbarVisibility(Engine::ScrollbarVisibility value) {
    Control().verticalScrollbarVisibility = value;
  }
  PROPERTY virtual int verticalScrollbarVisibilityNum() const {
    return static_cast<int>(verticalScrollbarVisibility());
  }
  virtual void set_verticalScrollbarVisibilityNum(int value);
  PROPERTY virtual float verticalScrollbarSpacing() const { return Control().verticalScrollbarSpacing; }
  virtual void set_verticalScrollbarSpacing(float value) { Control().verticalScrollbarSpacing = value; }
  /// Whether the control is enabled.
  PROPERTY virtual bool canScroll() const { return Control().enabled(); }
  virtual void set_canScroll(bool value) { Control().set_enabled(value); }

  /// Stops listening to the control and forgets it; a released scroll view no longer follows scrolling.
  void Release() override;

 protected:
  MScrollView(UiTypeEnmu type, std::string cfgTag);

  void OnAwake() override;
  void DropReferences() override;

  Engine::ScrollRect& Control() const;
  /// The content's rectangle in the viewport's space.
  Engine::Rect ContentRectInView();

  STORED Weak<Engine::ScrollRect> m_uScrollRect;
  STORED int m_contentCamMoveDir = 0;
  STORED float _changeEventRateValue = 0.05f;
  STORED float _lastXPos = -100000.f;
  STORED float _lastYPos = -100000.f;
  Weak<MRect> m_mContent;

 private:
  /// Listens to one control at most, once.
  void Listen(const Ref<Engine::ScrollRect>& control);
  void OnControlValueChanged(Engine::Vector2 position) { OnScrollRectChange(position); }
  bool IsShownForEvents();

  Weak<Engine::ScrollRect> m_listened;
};

}  // namespace UI::MUI
