#pragma once

#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/component.h"

namespace tarvek {

/// Keeps a UI rectangle clear of the screen's notch: it moves sideways by the notch's share of the canvas root, away
/// from the side the notch is on, and follows the device as it turns between the two landscape orientations.
class NotchSizeMono final : public Engine::Component {
 public:
  /// Puts the rectangle back where it was made, then moves it by the last notch size the platform reported.
  void RefreshNotchSize();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  Ref<Engine::RectTransform> rect;
  Engine::Vector2 preAnchoredPos;
  Engine::Vector2 offsetMin;
  Engine::Vector2 offsetMax;
  bool isLandscapeLeft = false;
};

}  // namespace tarvek
