#pragma once

#include "ui/framework/tween/tw_pro_data.h"

namespace UI::UICtrl::Tween {

/// Makes pooled property tweens. Those for layout act on the target's node: its `RectTransform` (nothing without one),
/// its local pose, or its `CanvasGroup`, which a write of alpha adds when it is missing.
class TwProDataCtrl {
 public:
  TwProDataCtrl() = delete;

  static Ref<Vector2TwProData> CreateAnchoredPositionTwData();
  /// Reads x and y, and writes (x, y, 0): scripts rely on a flat z.
  static Ref<Vector2TwProData> CreateLocalPositionTwData();
  static Ref<FloatTwProData> CreateAnchoredPositionXTwData();
  static Ref<FloatTwProData> CreateAnchoredPositionYTwData();
  /// The size delta, and its two parts.
  static Ref<Vector2TwProData> CreateSizeTwData();
  static Ref<FloatTwProData> CreateWidthTwData();
  static Ref<FloatTwProData> CreateHeightTwData();
  static Ref<FloatTwProData> CreateAlphaTwData();
  static Ref<FloatTwProData> CreateScaleXTwData();
  static Ref<FloatTwProData> CreateScaleYTwData();
  static Ref<FloatTwProData> CreateScaleZTwData();
  /// Reads x, writes all three.
  static Ref<FloatTwProData> CreateScaleXYZTwData();
  static Ref<FloatTwProData> CreateFloatTwData(const FloatTwProGetFunc& getFunc, const FloatTwProSetFunc& setFunc);
  static Ref<Vector2TwProData> CreateVector2TwData(const Vector2TwProGetFunc& getFunc, const Vct2TwProSetFunc& setFunc);
  static Ref<TweenProData> CreateTweenProData();
};

}  // namespace UI::UICtrl::Tween
