#pragma once

#include "engine/scene/component.h"

/// The first scene: it shows the logo, fades it and moves on to the start-up scene.
class Logo final : public Engine::Component {
 private:
  void OnStart() override;
  void ChangeScene();
};
