/*
 * Two components that move their nodes after a target in the late update, one by a stored offset,
 * the other optionally through two cameras.
 */
#include "world/camera/followers.h"

#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"

namespace {

constexpr Vector3 kOutOfSight{-10000.f, -10000.f, -10000.f};

}  // namespace

void CameraFollow::SetTarget(const Ref<Engine::Node>& player) {
  this->player = player;
  // With the target at 10 and the node at 4, this stores 6; a target at 15 then puts the node at
  // 9.
  if (player) direction = player->position() - node().position();
}

void CameraFollow::OnLateUpdate() {
  if (player) node().set_position(player->position() - direction);
}

void TransformFollower::ForceUpdate() {
  if (!target) return;
  Vector3 point = target->position() + offset;
  if (selfCamera && targetCamera) {
    const Vector3 onScreen = targetCamera->WorldToScreenPoint(point);
    // A point behind the camera would still project to a place on the screen, so it is caught by
    // its depth.
    if (onScreen.z <= 0.f) return node().set_position(kOutOfSight);
    point = selfCamera->ScreenToWorldPoint(onScreen);
  }
  node().set_position({ignoreX ? 0.f : point.x, ignoreY ? 0.f : point.y, ignoreZ ? 0.f : point.z});
}

void TransformFollower::OnCreate() { ForceUpdate(); }
void TransformFollower::OnLateUpdate() { ForceUpdate(); }
