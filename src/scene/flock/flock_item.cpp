/*
 * Flies one boid. In each frame OnUpdate adds up the pull of the head, a random push and the
 * influence of the other boids, turns the velocity toward the sum, moves the node and holds it
 * between the heights. The random push and the turn rate come from a routine that StartMove
 * launches and that runs on its own clock. TakeSteering has to precede StartMove, and a boid
 * without a living head stays where it is.
 */
#include "scene/flock/flock_item.h"

#include "base/math/random.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "scene/flock/flock_control.h"

namespace Flock {
namespace {

using Engine::Random;

/// How far from the ceiling or the floor a boid begins to brake.
constexpr float kBrakingZone = 2.f;
// Applies to each frame, as it is not multiplied by the frame time.
constexpr float kMaxSpeedChange = 100.f;

}  // namespace

void FlockItem::SetHeadControl(const Ref<FlockControl>& control) { headControl = control; }

void FlockItem::TakeSteering(const FlockControl& control) {
  // A new steering value in FlockMember must be added here to reach the boids. The heights are
  // handed over separately.
  for (const auto value : {&FlockMember::minSpeed, &FlockMember::maxSpeed, &FlockMember::minTurnSpeed,
                           &FlockMember::randomFreq, &FlockMember::randomForce, &FlockMember::toHeadForce,
                           &FlockMember::toHeadRange, &FlockMember::gravity, &FlockMember::avoidRadius,
                           &FlockMember::avoidForce, &FlockMember::followVelocity, &FlockMember::followRadius}) {
    this->*value = control.*value;
  }
  MaxturnSpeed = control.maxturnSpeed;
}

void FlockItem::SetItemObject(const Ref<Engine::Node>& model) {
  // A boid from the pool keeps the model it has.
  if (ItemObejct || !model) return;
  ItemObejct = model->Clone(&node());
  ItemObejct->SetLocalPose(Vector3::zero, Quaternion::identity, Vector3::one * m_ItemScale);
  ItemObejct->SetActive(true);
  PlayDefaultAnimation();
}

void FlockItem::set_ItemScale(float scale) {
  m_ItemScale = scale;
  if (ItemObejct) ItemObejct->set_localScale(Vector3::one * scale);
}

void FlockItem::StartMove() {
  if (std::exchange(isMove, true)) return;
  // From pushes a second to seconds between pushes: 4 becomes 0.25, and PushAtRandom then waits
  // 0.125 to 0.375 s.
  randomFreq = 1.f / randomFreq;
  // Ends the routine of an earlier start, so that two never run side by side.
  StopRoutines();
  StartRoutine(PushAtRandom());
  PlayDefaultAnimation();
}

void FlockItem::StopMove() { isMove = false; }

void FlockItem::Free() {
  // Also lets the next StartMove take effect, as it returns at once while this is set.
  isMove = false;
  headControl = nullptr;
}

void FlockItem::Release() {
  Free();
  node().Destroy();
}

void FlockItem::DropReferences() { ItemObejct = nullptr; }

Engine::Routine FlockItem::PushAtRandom() {
  for (;;) {
    randomPush = Random::insideUnitSphere() * randomForce;
    co_await Engine::GameSeconds{randomFreq * Random::Range(0.5f, 1.5f)};
    // Picked only after the first wait; until then a new boid has a turn rate of zero.
    randomTrunSpeed = Random::Range(minTurnSpeed, MaxturnSpeed);
  }
}

/// From a random point, so that the flock does not flap in step.
void FlockItem::PlayDefaultAnimation() {
  const auto player = ItemObejct ? ItemObejct->GetComponentInChildren<Engine::ClipPlayer>() : nullptr;
  const auto state = player ? player->GetState(DEFAULT_SWIM_ANIMATION) : nullptr;
  // Without a model, a player or this clip, the boid flies unanimated.
  if (!state) return;
  state->set_speed(1.f);
  state->set_time(Random::Range(0.f, state->length()));
  state->set_wrapMode(Engine::WrapMode::Loop);
  player->Play(DEFAULT_SWIM_ANIMATION);
}

void FlockItem::OnUpdate() {
  const Ref<FlockControl> head = headControl.Lock();
  if (!isMove || !head) return;
  const float deltaTime = Engine::Time::deltaTime();
  const Vector3 toHead = head->node().position() - node().position();
  // Grows with distance: with a force of 10 and a range of 5, the pull is 10 at 5 units and 20 at
  // 10.
  if (toHead.sqrMagnitude() > 0.f) originPush = toHead * (toHeadForce / toHeadRange);

  LimitSpeed();
  // Subtracting the velocity acts as drag. At speed 5 with pushes of 15 the same way, 0.02 s adds
  // (15 - 5) * 0.02 = 0.2.
  const Vector3 wanted = velocity + (originPush + randomPush + PullOfOthers(*head) - velocity) * deltaTime;
  velocity = Vector3::RotateTowards(velocity, wanted, randomTrunSpeed * deltaTime, kMaxSpeedChange);
  normalizedVelocity = velocity.normalized();
  node().set_forward(velocity);
  node().Translate(velocity * deltaTime, /*inWorld=*/true);
  // Braking changes the velocity for the next frame; the clamp after it corrects the position in
  // this one.
  BrakeNearLimits(deltaTime);
  KeepWithinHeights();
}

Vector3 FlockItem::PullOfOthers(const FlockControl& head) const {
  const Vector3 position = node().position();
  Vector3 steer, positionSum;
  float count = 0.f;
  for (const Ref<FlockItem>& other : *head.ItemList()) {
    if (!other || other == this) continue;
    const Vector3 otherPosition = other->node().position();
    positionSum += otherPosition;
    // Counts the others at any distance, so the average below thins out the effect of a few close
    // neighbours in a large flock.
    ++count;
    const Vector3 away = position - otherPosition;
    const float distance = away.magnitude();
    if (distance >= followRadius) continue;
    // Fades out toward avoidRadius: at 1 of 2 units, half of avoidForce. Two boids on the same
    // spot have no direction apart, and dividing by zero is avoided.
    if (distance < avoidRadius && distance > 0.f)
      steer += away / distance * (1.f - distance / avoidRadius) * avoidForce;
    steer += other->normalizedVelocity * (distance / followRadius) * followVelocity;
  }
  if (count == 0.f) return Vector3::zero;
  // Normalized, so cohesion has the strength of gravity however far the middle is.
  return steer / count + (positionSum / count - position).normalized() * gravity;
}

void FlockItem::LimitSpeed() {
  const float speed = velocity.magnitude();
  // A boid at rest has no direction to scale, and waits for a push.
  if (speed > 0.f) velocity *= Engine::Math::Clamp(speed, minSpeed, maxSpeed) / speed;
}

void FlockItem::BrakeNearLimits(float deltaTime) {
  const float y = node().position().y;
  for (const float depth : {y - MaxHeight + kBrakingZone, MinHeight - std::min(y, MaxHeight) + kBrakingZone}) {
    // Damps vertical speed more the deeper the boid is in the zone. With a ceiling of 20 and y at
    // 19, depth is 1; an avoidForce of 15 over 0.02 s then takes off 15%.
    if (depth > 0.f) velocity.y -= avoidForce * deltaTime * velocity.y * depth * 0.5f;
  }
}

}  // namespace Flock
