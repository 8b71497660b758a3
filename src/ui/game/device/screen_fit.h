#pragma once

#include "engine/render/camera/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

// Scripts that fit a layout made for one screen to the device's: they act once and then have no further part.
namespace tarvek {

/// Lifts a rectangle clear of the home-indicator bar at the bottom of the screen. A stretched one keeps its top.
class HomeSizeMono final : public Engine::Component {
 public:
  /// In UI units.
  STORED float homeSize = 0.f;

 private:
  void OnCreate() override;
};

/// Keeps an orthographic camera's visible width that of a 9:16 portrait design.
class CameraPingMuShiPei final : public Engine::Component {
 public:
  STORED Ref<Engine::Camera> mainCamera;

 private:
  void OnStart() override;
};

/// Shrinks an object on screens narrower than a 9:16 portrait design.
class GOPingMuShiPei final : public Engine::Component {
 public:
  STORED Ref<Engine::Node> main;

 private:
  void OnStart() override;
};

/// Scales a UI root for screens whose aspect differs from its design's.
class UIPingMuShiPei final : public Engine::Component {
 public:
  /// The ratio of the screen's aspect to the design's.
  float GetBiLi() const { return bili; }

  STORED Ref<Engine::Node> main;
  STORED float width = 720.f;
  STORED float height = 1280.f;
  /// The design keeps its width and lets its height follow.
  STORED bool isMatchWidth = true;

 private:
  void OnCreate() override;

  float bili = 0.f;
};

}  // namespace tarvek
