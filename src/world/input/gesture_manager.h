#pragma once

#include "base/math/vector.h"
#include "core/core_singleton.h"

/// Reports a vertical swipe of one finger that began in the middle of the screen. Every frame in which the finger moves
/// beyond the threshold posts both `MountHorse` and `SwordHorse`, with the direction; the scripts rely on that.
class GestureManager final : public CoreSingleton<GestureManager> {
 public:
  static constexpr int kNoSwipe = 0;
  static constexpr int kSwipeUp = 1;
  static constexpr int kSwipeDown = 2;

  /// Whether a screen point is at least a fifth of the width away from the left and right edges.
  static bool IsInSceneScaleArea(const Vector2& position);

  /// Making the instance is what starts it.
  void Init() {}
  void Update();

  /// This frame's swipe. All four are the same reader.
  int MountMobileTouch();
  int SwordMobileTouch() { return MountMobileTouch(); }
  int IsMount() { return MountMobileTouch(); }
  int IsSword() { return SwordMobileTouch(); }
  /// A drag with the left or the right button, answered at its release.
  int MountWindowsTouch() { return ReadButton(0, m_fMountStarPos); }
  int SwordWindowsTouch() { return ReadButton(1, m_fSwordStarPos); }

 private:
  friend CoreSingleton;
  GestureManager();

  static int ReadButton(int button, Vector2& start);
  static int Direction(const Vector2& start, const Vector2& end);

  Vector2 m_fMountStarPos;
  Vector2 m_fSwordStarPos;
};
