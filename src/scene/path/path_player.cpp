/*
 * Moves the bound node by turning elapsed time into eased progress and progress into a point on a
 * spline. Start only stores the route and the start time; the control points are built in the
 * first Update after the delay. At the end of a pass the loop type decides whether the player
 * completes, starts over or turns round.
 */
#include "scene/path/path_player.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/camera/camera_shake_controller.h"

namespace Logic::Others::Path {

using Engine::Time;

void PathPlayer::Start(bool isFlash, const Ref<List<Vector3>>& rawPath, const Ref<List<Vector3>>& path, float delay,
                       float duration) {
  m_bIsFlash = isFlash;
  m_bIsRun = true;
  rawnodes = rawPath;
  nodes = path;
  m_fDuration = duration;
  m_fStartTime = Time::time() + delay;
}

void PathPlayer::SetCompleted(const PathRunCompleted& callback, const Any& attachParam) {
  m_completedFunc = callback;
  m_completedParam = attachParam;
}

void PathPlayer::SetBindObject(const Ref<Engine::Node>& node) { BindObject = node; }

// Remembers the present rotation as the start of the turn, so the node must be bound before this
// call. Without one no turn takes place.
void PathPlayer::TurnOnTheWay(const Quaternion& rotation) {
  m_turns = BindObject != nullptr;
  if (m_turns) m_turnFrom = BindObject->rotation();
  m_turnTo = rotation;
}

void PathPlayer::Stop() { m_bIsRun = false; }

void PathPlayer::Completed() {
  m_bIsRun = false;
  // Passes a copy of the parameter, because the callback may reset this player and clear the
  // member while it is still in use.
  m_completedFunc.TryInvoke(Any(m_completedParam));
}

void PathPlayer::Update() {
  float elapsed = Time::time() - m_fStartTime;
  // Covers the delay too: until it is over the elapsed time is negative.
  if (elapsed < 0.f || !m_bIsRun || !BindObject) return;
  if (!nodes && !rawnodes) return Completed();
  if (!nodes) BuildControlPoints();

  if (elapsed >= m_fDuration) {
    if (LoopType == PathLoopType::Once) return Completed();
    // With a linear ease and a duration of 2, a frame at 2.1 flips the direction and restarts the
    // clock. Progress is then 1 - 0 = 1, so the way back begins at the route's end. The surplus
    // 0.1 is dropped.
    if (LoopType == PathLoopType::PingPong) m_isInvert = !m_isInvert;
    m_fStartTime = Time::time();
    elapsed = 0.f;
  }
  const float progress = ProgressAt(elapsed);
  MoveTo(PathUtils::Interp(nodes, progress));
  if (m_turns) BindObject->set_rotation(Quaternion::Slerp(m_turnFrom, m_turnTo, progress));
}

// Runs once for each Start with a raw route, since `nodes` is set afterwards; otherwise the node's
// position would be inserted every frame.
void PathPlayer::BuildControlPoints() {
  if (!m_bIsFlash) rawnodes->Insert(0, BindObject->position());
  nodes = PathUtils::PathControlPointGenerator(rawnodes->items());
}

float PathPlayer::ProgressAt(float elapsed) const {
  // Avoids a division by zero and also catches NaN. Such a path stays at its start in either
  // direction.
  if (!(m_fDuration > 0.f)) return 0.f;
  const float eased = EaseUtils::Instance().GetValue(0.f, 1.f, elapsed / m_fDuration, EaseType);
  return m_isInvert ? 1.f - eased : eased;
}

void PathPlayer::MoveTo(Vector3 position) {
  const Ref<Engine::Node> node = BindObject;
  // Along the path the node looks ahead from where it stood; at a target it looks from where it now stands, since
  // the first move may carry it from anywhere to the path's start.
  if (LookType == PathLookType::FollowPath) node->LookAt(position);
  CameraShakeController::Instance().Update(position, nullptr);
  node->set_position(position);
  if (LookType == PathLookType::LookAt && LookTarget) node->LookAt(LookTarget->position());
}

void PathPlayer::Destory() {
  BindObject = LookTarget = nullptr;
  nodes = rawnodes = nullptr;
  m_completedFunc = nullptr;
  m_completedParam = {};
  m_isInvert = m_bIsRun = m_bIsFlash = m_turns = false;
  m_fDuration = 0.f;
  m_fStartTime = -FLT_MAX;
  LoopType = PathLoopType::Once;
  LookType = PathLookType::FollowPath;
  EaseType = EEaseType::linear;
}

}  // namespace Logic::Others::Path
