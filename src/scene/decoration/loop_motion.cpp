/*
 * Moves, turns or scrolls a node by speed times the fixed time step. The two swings share a helper
 * that sums signed steps and flips the speed at a bound; the spin and the scroll have no bound.
 */
#include "scene/decoration/loop_motion.h"

#include "engine/render/material/material.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

using Engine::Time;

namespace {

/// Counts a step of a swing, and turns the swing back at either bound.
void Swing(float step, float bound, float& counter, float& speed) {
  counter += step;
  // Tested after the step was taken, so a swing can pass its bound by a fraction of a step.
  if (counter >= bound || counter <= -bound) speed = -speed;
}

}  // namespace

void PingPongPosAnim::OnFixedStep() {
  ForEachAxis([&](const Vector3& axis) {
    // Worked out per axis, because the swing of an earlier axis may just have flipped the speed.
    const float step = Time::fixedDeltaTime() * speed;
    node().Translate(axis * step, false);
    Swing(step, distance, m_fdistance, speed);
  });
}

void PingPongRotateAnim::OnStart() { m_fAngle = 0.f; }

void PingPongRotateAnim::OnFixedStep() {
  ForEachAxis([&](const Vector3& axis) {
    const float step = Time::fixedDeltaTime() * speed;
    node().set_localRotation(node().localRotation() * Quaternion::AngleAxis(step, axis));
    Swing(step, angle, m_fAngle, speed);
  });
}

void RotateAnimation::OnFixedStep() {
  const float step = Time::fixedDeltaTime() * speed;
  const auto turn = [&](const Vector3& axis) {
    node().set_localRotation(node().localRotation() * Quaternion::AngleAxis(step, axis));
  };
  if (X) turn(Vector3(-1.f, 0.f, 0.f));
  if (Y) turn(Vector3::up);
  if (Z) turn(Vector3::forward);
}

void UvAnimation::OnEnable() { v2 = Vector2(); }

void UvAnimation::OnFixedStep() {
  if (!render) return;
  if (!_material) _material = render->material();
  if (!_material) return;
  v2 += Vector2(xspeed, yspeed) * Time::fixedDeltaTime();
  _material->set_mainTextureOffset(v2);
}
