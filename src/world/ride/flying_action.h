#pragma once

#include "logic/object/creature_object.h"

class FlyingComponent;

enum class FlyingState { None = 0, Up = 1, Move = 2, Down = 3 };

/// A flight: the rise, travel along paths, and the descent. It refuses every other action, death included. Heights are
/// world heights; `RideMessage` has what it posts.
class FlyingAction final : public IObjectAction {
 public:
  PROPERTY std::string __Type() const override;
  void Init(const Ref<CreatureObject>& owner) override;
  /// An owner that has a fly height already skips the rise.
  void Begin() override;
  bool Run() override;
  /// Puts the owner on the ground.
  void End() override;
  void Release() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  FlyingState GetNowState() const;
  bool CanMove() const;
  /// The local player cannot land on a blocked cell.
  bool CanDown() const;
  /// Starts the descent; false unless it is in the air.
  bool DownFloor();
  /// Ends the flight in the next update, without a descent.
  void RemoveAction();

  void AddMovePos(const Vector3& pos);
  /// Shares the list, and starts.
  void SetTargetPos(const Ref<List<Vector3>>& list);
  /// From the path's first point. A path whose first two points coincide is emptied.
  void StartMove();
  /// Empties the path.
  void StopMove();
  bool NeedChangeForward(const Vector3& a, const Vector3& b) const;
  float GetGroundHeight(const Vector3& pos) const;

  /// Whether it travels.
  PROPERTY bool Move() const { return m_move; }
  void set_Move(bool moving);
  PROPERTY bool isMove() const { return m_move; }
  PROPERTY bool IsSpeedUp() const { return isSpeedUp; }
  void set_IsSpeedUp(bool fast);

  /// Plays the mode's replacement of it on the owner, and its counterpart on the model.
  std::string PlayAni(const std::string& aniName, float fadeTime, Engine::WrapMode wrapMode);
  void RefreshAni();
  /// Plays what fits `Move` and `IsSpeedUp`.
  void AnimationChange();
  PROPERTY Ref<FlyingComponent> FComp() const;
  void ShowModel();

  Weak<CreatureObject> m_Object;
  FlyingState nowState = FlyingState::None;
  /// Selects the table of replacement animations in `RoleMoveManager`.
  int flyMode = 0;
  /// Where the rise ends; 0 is the controller's start height.
  float entryHeight = 0.f;
  /// Where the descent starts; 0 is wherever it is.
  float exitHeight = 0.f;
  Ref<List<Vector3>> targetPos;
  /// Of the current segment.
  Vector3 forward;

  /// Of the phase; 0 until its first frame.
  float startTime = 0.f;
  // In seconds: the clip's length, the wait before the owner moves, and how long that takes.
  float up_duration = 1.f;
  float up_readinessTime = kUpReadinessTime;
  float up_jumpTime = kUpJumpTime;
  float down_duration = 1.f;
  float down_readinessTime = kDownReadinessTime;
  float down_jumpTime = kDownJumpTime;

 private:
  static constexpr float kUpReadinessTime = 0.14f, kUpJumpTime = 0.14f;
  static constexpr float kDownReadinessTime = 0.45f, kDownJumpTime = 0.15f;

  void Enter(FlyingState state);
  /// Both are false once their phase is over.
  bool RunUp(CreatureObject& owner);
  bool RunDown(CreatureObject& owner);
  void BeginDown(CreatureObject& owner);
  void RunMove(CreatureObject& owner);
  bool HasSegment() const;
  void MeasureSegment();
  void FaceSegmentUnlessVertical();
  void FaceSegment();

  std::string curAniName;  ///< before the mode's replacement
  int index = 0;           ///< of the point at which the current segment starts
  float secDistance = 0.f;
  float nowHeight = 0.f;  ///< where the rise or the descent started
  float floorHeight = 0.f;
  /// Where the descent starts and where it sets the walker down, beside what would hold it fast.
  Vector3 landFrom;
  Vector3 landAt;
  bool landing = false;
  bool m_move = false;
  bool isSpeedUp = false;
};
