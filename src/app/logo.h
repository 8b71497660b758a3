#pragma once

#include "engine/scene/component.h"

namespace Engine {
class RawImage;
}

/// The first scene: it shows the logo, fades it and moves on to the start-up scene.
class Logo final : public Engine::Component {
 public:
  /// May be absent.
  STORED Ref<Engine::RawImage> logo;

 private:
  void OnStart() override;
  Engine::Routine FadeOut();
  void ChangeScene();
};
