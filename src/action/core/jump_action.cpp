/*
 * Flies a creature to a point by setting its position from the time passed. `SetData` or
 * `SetSegmentData` comes before `Begin`, where an empty segment list selects the single arc. `Run`
 * then follows the curve, starts the next clip of an arc or the next segment, and sends the
 * callbacks; when the time is up it lands the creature and returns false. `End` makes the final
 * callback. Both kinds of jump share the fields for start, end, control point and duration, which
 * each segment overwrites as it begins.
 */
#include "action/core/jump_action.h"

#include "action/core/movement_action.h"
#include "action/core/rotate_controller.h"
#include "action/internal/helpers.h"
#include "engine/platform/log.h"
#include "engine/scene/time.h"
#include "logic/animation/animation_name.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {
namespace {

using Engine::Time;

constexpr float kFadeTime = 0.01f;
constexpr float kJumpUpClipTime = 0.2f;
constexpr float kSegmentPreEndTime = 0.2f;
constexpr float kSegmentClearance = 0.1f;

Vector3 Bezier(const Vector3& from, const Vector3& control, const Vector3& to, float t) {
  // Halfway the weights are 0.25, 0.5 and 0.25, so between two ends at height 0 a control point at
  // height 2 lifts the curve to 1.
  const float rest = 1.f - t;
  return from * (rest * rest) + control * (2.f * t * rest) + to * (t * t);
}

}  // namespace

void JumpAction::SetData(const Vector3& vPos, float time, float g, const ClipNames& actionNames, double nPreEndTime) {
  SetClips(actionNames);
  if (m_actionNames.size() == 2 && m_actionNames[1] == EAnimationName::JumpLoop) {
    m_JumpActionType = JUMP_SPEED_TYPE::JUMP_SPEED_2;
  }
  m_toPos = vPos;
  m_flyDuration = time;
  m_g = g;
  m_PreEndTime = nPreEndTime;
  IsPreEnd = false;
  m_segments.clear();
  m_currentSegmentIndex = 0;
}

void JumpAction::SetSegmentData(const Ref<List<SegmentInfo>>& segments, const ClipNames& actionNames) {
  m_segments = segments->items();
  SetClips(actionNames);
  m_currentSegmentIndex = 0;
  m_JumpActionType = JUMP_SPEED_TYPE::JUMP_SPEED_0;
  // The sum holds until `Begin`; `BeginSegment` then replaces it, and `m_toPos`, with the values
  // of one segment.
  m_flyDuration = 0.f;
  for (const SegmentInfo& segment : m_segments) m_flyDuration += segment.duration;
  if (!m_segments.empty()) m_toPos = m_segments.back().toPos;
}

void JumpAction::SetEndCallBack(const JumpActionEndCallBack& endfunc, const Any& param,
                                const JumpActionPreEndCallBack& preendcall,
                                const JumpActionCurActionCallBack& jumaction) {
  m_endCall = endfunc;
  m_endCallParam = param;
  m_preendCall = preendcall;
  m_jumactionCall = jumaction;
}

void JumpAction::Begin() {
  m_ended = false;
  if (m_segments.empty()) return BeginArc();
  IsMultiSegmentJumping = true;
  BeginSegment(0);
}

bool JumpAction::Run() {
  const float passed = Time::time() - m_fBeginTime;
  // Catches a duration of zero too, so the division further down is never by zero. The next
  // segment starts at the time of this frame, not at the planned end of the last one, so the
  // excess is not made up.
  if (!(passed < m_flyDuration)) {
    const bool goesOn = HasNextSegment();
    goesOn ? BeginNextSegment() : Land();
    return goesOn;
  }

  const float left = m_fBeginTime + m_flyDuration - Time::time();
  if (m_PreEndTime > 0.0 && left < m_PreEndTime && !std::exchange(IsPreEnd, true)) PreEnd();
  if (HasNextSegment() && left < kSegmentPreEndTime && !std::exchange(m_segmentPreEndTriggered, true)) CallPreEnd();
  m_Owner->SetPosition(PositionAt(passed / m_flyDuration));
  if (m_segments.empty()) AdvanceClip(passed);
  return true;
}

void JumpAction::End() {
  m_ended = true;
  IsMultiSegmentJumping = false;
  PlayStand();
  // Taken out before the call, so that nothing here overwrites what the callback itself may set
  // for another jump. `m_ended` must be set by then, as `Cancel` answers a move by it.
  const JumpActionEndCallBack callback = std::exchange(m_endCall, nullptr);
  const Any param = std::exchange(m_endCallParam, {});
  Engine::Guarded([&] { callback.TryInvoke(m_Owner.Lock(), param); });
}

void JumpAction::Recover() {
  CreatureAction::Recover();
  IsMultiSegmentJumping = false;
  SetEndCallBack(nullptr, {}, nullptr, nullptr);
  m_segments.clear();
  m_actionNames.clear();
  m_vStartPos = m_toPos = PosConter = Vector3::zero;
  m_JumpTime = m_fBeginTime = m_flyDuration = 0.f;
  m_PreEndTime = 0.0;
  nActionId = m_currentSegmentIndex = 0;
  IsPreEnd = m_segmentPreEndTriggered = m_ended = false;
  m_JumpActionType = JUMP_SPEED_TYPE::JUMP_SPEED_0;
}

EActionCancelType JumpAction::Cancel(const Ref<IObjectAction>& newAction) {
  if (!Cast<MovementAction>(newAction)) return EActionCancelType::DontCancel;
  // The landing callback may walk on, but not in place of an action that has waited for the landing.
  const bool mayFollow = m_ended && !m_Owner->GetWaitAction();
  return mayFollow ? EActionCancelType::DontCancel : EActionCancelType::DontCancelAndNoWait;
}

void JumpAction::BeginSegment(int segmentIndex) {
  if (segmentIndex < 0 || segmentIndex >= std::ssize(m_segments)) return;
  const SegmentInfo segment = m_segments[segmentIndex];
  const bool first = segmentIndex == 0;
  // A lone segment counts as the first, and so ends at its ground offset.
  const bool last = !first && segmentIndex + 1 == std::ssize(m_segments);
  const Vector3 from = first ? segment.startPos : m_segments[segmentIndex - 1].toPos;

  m_currentSegmentIndex = segmentIndex;
  m_segmentPreEndTriggered = false;
  m_fBeginTime = Time::time();
  m_flyDuration = segment.duration;
  // The height comes from the ground under the previous end plus this segment's own offset, so
  // neighbours need the same offset to meet. With 0.5 for three segments, the heights above ground
  // run from 0 to 0.5, 0.5 to 0.5 and 0.5 to 0.
  m_vStartPos = {segment.startPos.x, OnGround(from, first ? 0.f : segment.groundOffset).y, segment.startPos.z};
  m_toPos = OnGround(segment.toPos, last ? 0.f : segment.groundOffset);
  // A control point in the middle turns the curve into a straight line at an even pace.
  PosConter = (m_vStartPos + m_toPos) * 0.5f;

  const Vector3 forward = Level(m_toPos - m_vStartPos).normalized();
  if (forward != Vector3::zero) RotateController::Instance().SetObjectForward(m_Owner.Lock(), forward, false);
  if (first) PlayClip(0);
}

void JumpAction::PreEnd() {
  PlayStand();
  CallPreEnd();
}

Vector3 JumpAction::Parabola(const Vector3& a, const Vector3& b, float height, float s) const {
  return Bezier(a, (a + b) * 0.5f + Vector3::up * height, b, s);
}

float JumpAction::EaseInOutPow(float t, float p) const {
  // With `p` at 4, a `t` of 0.25 gives about 0.03, 0.5 gives 0.5 and 0.75 gives about 0.97. `t`
  // has to lie between 0 and 1, and `PositionAt` clamps it for that.
  return t < 0.5f ? std::pow(2.f * t, p) / 2.f : 1.f - std::pow(2.f * (1.f - t), p) / 2.f;
}

void JumpAction::SetClips(const ClipNames& names) {
  m_actionNames.clear();
  if (names) m_actionNames = names->items();
}

void JumpAction::BeginArc() {
  m_fBeginTime = Time::time();
  m_vStartPos = OnGround(m_Owner->GetPosition());
  IsPreEnd = false;
  const Vector3 span = Level(m_toPos - m_vStartPos);
  RotateController::Instance().SetObjectForward(m_Owner.Lock(), span.normalized(), false);

  const float startGround = m_vStartPos.y;
  const float endGround = OnGround(m_toPos).y;
  PosConter = (m_vStartPos + m_toPos) * 0.5f;
  if (!m_actionNames.empty() && m_actionNames.front() == EAnimationName::JumpUp) {
    PosConter.y = (startGround + endGround) / 2.f;
  } else {
    // A level distance of 10 gives a lift of 2, and one of 40 stops at 6. If the ground at the end
    // is 4 higher, a quarter of that is added, so for the distance of 10 the control point is 3
    // above the start.
    const float lift = Engine::Math::Clamp(0.2f * span.magnitude(), 1.f, 6.f);
    PosConter.y = startGround + lift + std::max(endGround - startGround, 0.f) * 0.25f;
  }

  if (m_actionNames.empty()) return;
  m_JumpTime = FirstClipTime();
  PlayClip(0);
}

float JumpAction::FirstClipTime() const {
  const std::string& clip = m_actionNames.at(0);
  if (clip == EAnimationName::JumpUp) return kJumpUpClipTime;
  if (clip == EAnimationName::JumpRoll) return m_flyDuration / static_cast<float>(m_actionNames.size());
  return m_Owner->GetClipLength(clip);
}

void JumpAction::PlayClip(int index) {
  if (index < 0 || index >= std::ssize(m_actionNames)) return;
  nActionId = index;
  // Copied, because the callback may replace the list.
  const std::string clip = m_actionNames[index];
  Engine::Guarded([&] { m_jumactionCall.TryInvoke(m_Owner.Lock(), index, clip); });
  m_Owner->PlayAnimation(clip, kFadeTime, Engine::WrapMode::Loop, false);
}

void JumpAction::AdvanceClip(float passed) {
  if (passed < m_JumpTime || nActionId + 1 >= std::ssize(m_actionNames)) return;
  const float rest = m_flyDuration - m_JumpTime;
  const bool rolling = m_actionNames[nActionId] == EAnimationName::JumpRoll;
  // With three clips, a jump of 1 s and a first clip time of 0.2, the second starts at 0.2 and the
  // third at 0.2 + 0.8 / 2 = 0.6. The clip after a roll gets three quarters of the remaining time
  // instead. If the first clip's time is not shorter than the jump, no other is played.
  m_JumpTime += rolling ? rest * 0.75f : rest / static_cast<float>(m_actionNames.size() - 1);
  PlayClip(nActionId + 1);
}

bool JumpAction::HasNextSegment() const { return m_currentSegmentIndex + 1 < std::ssize(m_segments); }

void JumpAction::BeginNextSegment() {
  const int next = m_currentSegmentIndex + 1;
  const Vector3 to = m_segments.at(next).toPos;
  CallPreEnd();
  if (m_jumactionCall) {
    const std::string text = ShortFloatText(to.x) + "," + ShortFloatText(to.y) + "," + ShortFloatText(to.z);
    Engine::Guarded([&] { m_jumactionCall(m_Owner.Lock(), next, text); });
  }
  BeginSegment(next);
}

void JumpAction::CallPreEnd() {
  Engine::Guarded([&] { m_preendCall.TryInvoke(m_Owner.Lock()); });
}

Vector3 JumpAction::PositionAt(float t) const {
  // The eased arc takes its height from the control point's world y, so it grows with the altitude. Games are tuned so.
  Vector3 position =
      m_JumpActionType == JUMP_SPEED_TYPE::JUMP_SPEED_2
          ? Parabola(m_vStartPos, m_toPos, PosConter.y / 12.f, EaseInOutPow(Engine::Math::Clamp01(t), 4.f))
          : Bezier(m_vStartPos, PosConter, m_toPos, t);
  // Lifts the straight path over ground that rises between the two ends, to at least 0.1 above it.
  if (!m_segments.empty()) position.y = std::max(position.y, OnGround(position, kSegmentClearance).y);
  return position;
}

void JumpAction::Land() {
  IsMultiSegmentJumping = false;
  m_Owner->PlayAnimation(EAnimationName::Stand1, kFadeTime, Engine::WrapMode::Once, false);
  // `Run` follows the curve to just short of its end, so the exact point is set here.
  m_Owner->SetPosition(m_toPos);
}

}  // namespace RoleAction::SubAction
