#pragma once

#include "engine/scene/component.h"

/// Spins its node about its own axes.
class Kyv_Tool_Rotate final : public Engine::Component {
 public:
  /// Degrees a second.
  STORED float x_speed = 10.5f;
  STORED float y_speed = 10.5f;
  STORED float z_speed = 10.5f;

 private:
  void OnUpdate() override;
};
