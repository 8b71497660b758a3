#pragma once

#include "action/core/creature_action.h"
#include "base/delegate.h"
#include "base/list.h"

namespace RoleAction::SubAction {

enum class JUMP_SPEED_TYPE {
  JUMP_SPEED_0 = 0,  ///< an arc at an even pace
  JUMP_SPEED_1 = 1,  ///< the same
  JUMP_SPEED_2 = 2,  ///< an arc that is slow at both ends
};

using JumpActionEndCallBack = Delegate<void(const Ref<CreatureObject>& co, const Any& value)>;
using JumpActionPreEndCallBack = Delegate<void(const Ref<CreatureObject>& co)>;
/// A clip starts: its index and name. For a later segment: that one's index, and its end point as "x,y,z".
using JumpActionCurActionCallBack =
    Delegate<void(const Ref<CreatureObject>& co, int nID, const std::string& szActionID)>;

/// Carries a creature through the air in a fixed time: along one arc, or along straight segments above the ground.
/// Until it has landed, a move is dropped and anything else waits.
class JumpAction final : public CreatureAction {
 public:
  struct SegmentInfo {
    Vector3 startPos;
    Vector3 toPos;
    float duration = 0.f;
    float groundOffset = 0.f;
  };
  /// Played in order. Nothing stands for an empty list.
  using ClipNames = Ref<List<std::string>>;

  /// These three are for scripts to read. The last jump to start or end decides the first two.
  static inline bool IsMultiSegmentJumping = false;
  static inline float m_g = -9.8f;
  static inline float JUMP_5_DEFALUT_TIME = 0.1f;

  PROPERTY std::string __Type() const override { return "_Jump"; }
  void Begin() override;
  bool Run() override;
  void End() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  /// One arc; `g` does not shape it. `PreEnd` runs `nPreEndTime` seconds before the landing, if that is above 0.
  void SetData(const Vector3& vPos, float time, float g, const ClipNames& actionNames, double nPreEndTime);
  /// Only the first clip is played.
  void SetSegmentData(const Ref<List<SegmentInfo>>& segments, const ClipNames& actionNames);
  /// Between two segments `preendcall` comes twice: 0.2 s before the change, and at it.
  void SetEndCallBack(const JumpActionEndCallBack& endfunc, const Any& param,
                      const JumpActionPreEndCallBack& preendcall, const JumpActionCurActionCallBack& jumaction);

  /// In a segmented jump, the end of the segment that is being flown.
  PROPERTY Vector3 ToPos() const { return m_toPos; }
  void BeginSegment(int segmentIndex);
  /// Plays the stand animation, and calls back.
  void PreEnd();

  /// The point at `s` of the curve from `a` to `b` whose control point is `height` above their middle.
  Vector3 Parabola(const Vector3& a, const Vector3& b, float height, float s) const;
  float EaseInOutPow(float t, float p) const;

  JUMP_SPEED_TYPE m_JumpActionType = JUMP_SPEED_TYPE::JUMP_SPEED_0;
  /// The curve's control point.
  Vector3 PosConter;

 private:
  void SetClips(const ClipNames& names);
  void BeginArc();
  float FirstClipTime() const;
  void PlayClip(int index);
  void AdvanceClip(float passed);
  bool HasNextSegment() const;
  void BeginNextSegment();
  void CallPreEnd();
  Vector3 PositionAt(float t) const;
  void Land();

  std::vector<SegmentInfo> m_segments;
  std::vector<std::string> m_actionNames;
  JumpActionEndCallBack m_endCall;
  Any m_endCallParam;
  JumpActionPreEndCallBack m_preendCall;
  JumpActionCurActionCallBack m_jumactionCall;

  // Of the arc, or of the segment that is being flown.
  Vector3 m_vStartPos;
  Vector3 m_toPos;
  float m_fBeginTime = 0.f;
  float m_flyDuration = 0.f;

  double m_PreEndTime = 0.0;
  float m_JumpTime = 0.f;  ///< when the next clip starts
  int nActionId = 0;
  int m_currentSegmentIndex = 0;
  bool IsPreEnd = false;
  bool m_segmentPreEndTriggered = false;
  bool m_ended = false;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::JumpAction;
using RoleAction::SubAction::JumpActionCurActionCallBack;
using RoleAction::SubAction::JumpActionEndCallBack;
using RoleAction::SubAction::JumpActionPreEndCallBack;
