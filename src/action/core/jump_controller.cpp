/*
 * Turns a request for a jump into a duration, a target and a list of clips, and hands them to
 * `ActionInterface`. The length returned to scripts is the planned one; a segmented jump can last
 * slightly longer, as each segment begins on a frame.
 */
#include "action/core/jump_controller.h"

#include "action/core/action_interface.h"
#include "action/internal/helpers.h"
#include "base/text/text.h"
#include "logic/animation/animation_name.h"
#include "logic/object/creature_object.h"

namespace RoleAction::Controller {
namespace {

constexpr float kLongestJump = 1.f;
constexpr float kJumpUpTime = 0.4f;
constexpr float kSegmentTime = 0.3f;

JumpAction::ClipNames SplitClips(const std::string& names) {
  return names.empty() ? nullptr : New<List<std::string>>(Text::Split(names, ';'));
}

}  // namespace

float JumpController::TryJumpToPos(const Ref<CreatureObject>& co, const Vector3& toPos,
                                   const JumpActionEndCallBack& endcall, const std::string& actionName, int nPreEndTime,
                                   const JumpActionPreEndCallBack& preendcall,
                                   const JumpActionCurActionCallBack& jumaction) {
  if (!co) return 0.f;
  const JumpAction::ClipNames clips = SplitClips(actionName);
  const Vector3 from = co->GetPosition();
  const float speed = co->GetMoveSpeed() + (toPos.y > OnGround(from).y ? JUMP_MOVE_SPEED_ADD : JUMP_DOWN_SPEED_ADD);
  const bool jumpsUp = clips && clips->At(0) == EAnimationName::JumpUp;
  // At a move speed of 6, an upward jump over 12 units takes 12 / (6 + 18) = 0.5 s, and one over
  // 36 is cut from 1.5 s to 1 s. A jump that opens with `JumpUp` takes 0.4 s over any distance.
  const float duration = std::min(jumpsUp ? kJumpUpTime : Vector3::Distance(from, toPos) / speed, kLongestJump);
  ActionInterface::Instance().JumpTo(co, OnGround(toPos), duration, kGravity, endcall, {}, clips, nPreEndTime / 1000.0,
                                     preendcall, jumaction);
  return duration;
}

void JumpController::TryJumpFromServer(const Ref<CreatureObject>& co, const Vector3& vPos, float time, float g) {
  if (time > 0.f)
    return ActionInterface::Instance().JumpTo(co, vPos, time, g, nullptr, {}, nullptr, 0.0, nullptr, nullptr);
  ActionInterface::Instance().Idle(co);
  // Set last, so that it overrides wherever `Idle` may have left the creature.
  co->SetPosition(vPos);
}

float JumpController::TryJumpToPosBySegments(const Ref<CreatureObject>& co, const Ref<List<Vector3>>& paths,
                                             const JumpActionEndCallBack& endcall, const std::string& actionName,
                                             const JumpActionPreEndCallBack& preendcall,
                                             const JumpActionCurActionCallBack& jumaction, float groundOffset) {
  if (!co || !paths || paths->empty()) return 0.f;
  const auto segments = New<List<JumpAction::SegmentInfo>>();
  Vector3 from = co->GetPosition();
  float total = 0.f;
  for (const Vector3& to : *paths) {
    // `from` moves on to each point in turn: starting at A, the points B and C give the segments A
    // to B and B to C, 0.6 s in total. They share one ground offset, which lets their heights
    // meet.
    segments->Add({std::exchange(from, to), to, kSegmentTime, groundOffset});
    total += kSegmentTime;
  }
  ActionInterface::Instance().JumpToSegments(co, segments, SplitClips(actionName), endcall, preendcall, jumaction);
  return total;
}

}  // namespace RoleAction::Controller
