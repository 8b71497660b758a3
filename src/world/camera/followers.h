#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

/// Keeps its node as far from a target as it was when the target was set.
class CameraFollow final : public Engine::Component {
 public:
  void SetTarget(const Ref<Engine::Node>& player);

  STORED Ref<Engine::Node> player;
  /// From this node to the target.
  STORED Vector3 direction;

 private:
  void OnLateUpdate() override;
  void DropReferences() override { player = nullptr; }
};

/// Puts its node where a target is. With both cameras set, it goes where `selfCamera` shows it at the place on the
/// screen at which `targetCamera` shows the target, and far away while the target is behind that camera.
class TransformFollower final : public Engine::Component {
 public:
  void ForceUpdate();

  STORED Ref<Engine::Node> target;
  STORED Ref<Engine::Camera> selfCamera;
  STORED Ref<Engine::Camera> targetCamera;
  STORED Vector3 offset;
  /// An ignored axis is set to 0.
  STORED bool ignoreX = false;
  STORED bool ignoreY = false;
  STORED bool ignoreZ = false;

 private:
  void OnCreate() override;
  void OnLateUpdate() override;
  void DropReferences() override { target = nullptr; }
};
