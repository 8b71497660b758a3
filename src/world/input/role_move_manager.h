#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/dictionary.h"
#include "base/list.h"
#include "base/math/vector.h"
#include "core/core_singleton.h"

class CreatureObject;
namespace RoleAction::SubAction {
class MovementAction;
}

/// Moves the local player by a joystick. It plans a few steps in the stick's direction, round blocked cells, walks and
/// reports them as a path, and plans again near their end. In flight the stick steers `FlyingController` instead.
///
/// It also keeps the clips that take the place of a role's own while it rides or flies.
class RoleMoveManager final : public CoreSingleton<RoleMoveManager> {
 public:
  // ----- The stick. Scripts set its direction, call `CheckContinue` each frame while it is held, and stop it.

  /// In world space.
  void SetRockerDirection(Vector3 rd);
  void CheckContinue();
  void StopRockerMove();
  /// Plans a path and starts it.
  void RockerMove();
  void FindRockerPath();
  /// Works the stick from the arrow keys and W, A, S, D. Nothing schedules it: a game that wants it calls it each
  /// frame.
  void LateUpdate();

  /// Of unit length or zero; (1, 1, 1) while the stick is idle.
  PROPERTY const Vector3& RockerDirection() const { return m_RockerDirection; }
  /// The last path that was planned, from where the player stood.
  PROPERTY const Ref<List<Vector3>>& RockerPath() const { return m_RockerPath; }
  /// The length of a step.
  PROPERTY float Step() const { return m_Step; }
  void set_Step(float step) { m_Step = step; }
  /// How far each point keeps from blocked cells.
  PROPERTY float Step2() const { return m_clearance; }
  void set_Step2(float clearance) { m_clearance = clearance; }

  // ----- A path that is put together point by point, for any creature

  void AddMovePos(float x, float y, float z);
  /// The index counts from 1.
  void UpdateMovePosY(int index, float value);
  /// A single point is walked or flown to from where the creature is.
  void StartMove(const Ref<CreatureObject>& creatureObject, bool tellServer);

  // ----- Clips

  /// In that mode the clip `modelName` stands for `name`.
  void SetModeAniName(int mode, const std::string& name, const std::string& modelName);
  std::optional<std::string> GetModeAniName(int mode, const std::string& name) const;
  /// The first name that `aniName` stands for in any mode; itself when there is none.
  std::string GetAniName(const std::string& aniName) const;
  /// Raised by every change of the tables, so that an answer worked out from them can be kept until the next.
  NATIVE std::uint32_t ModeAniNamesRevision() const { return m_modeAniNamesRevision; }

  bool CanMove = true;
  bool CanUseKeyMove = true;
  /// While the camera's pitch is between these, flight by the stick is level.
  float FlyMinEulerX = -10.f;
  float FlyMaxEulerX = 40.f;
  /// Whether a walker may stand there: its cell and the cells a step's clearance to either side are free.
  bool CanUsePos(const Vector3& pos) const;
  /// The nearest place within `reach` metres, on the grid's cells, where a walker may stand; `pos` itself when it is
  /// such a place or there is none.
  NATIVE Vector3 NearestStandingPlace(const Vector3& pos, float reach) const;

  /// Seconds between two `KeyMove` messages while the keys move the player.
  float NoticeKeyMoveTimes = 2.f;
  /// It plans again this many steps before the path's end.
  float MinCalDis = 1.5f;
  /// Kept for scripts.
  float MinAngle = 10.f;
  /// The number of steps that are planned.
  float MaxCheckNum = 5.f;
  /// The least seconds between two continuation checks.
  float CheckTimes = 0.1f;

 private:
  bool RockerCheckCanMove() const;
  bool IsSteering() const;
  /// How many of a standing place's probes, its cell and one to each side, are blocked.
  int BlockedProbes(const Vector3& pos) const;
  /// A step to a free place, or one that goes no deeper into what blocks the walker than where it stands.
  bool CanStep(const Vector3& from, const Vector3& to) const;
  /// The neighbour that lies best in the stick's direction, gains ground along it and can be stepped to; without one,
  /// the point itself.
  Vector3 FindPos(const Vector3& startPos) const;
  void SimpleRockerPath();

  Vector3 m_RockerDirection = Vector3::one;
  const Ref<List<Vector3>> m_RockerPath = New<List<Vector3>>();
  Ref<RoleAction::SubAction::MovementAction> m_MoveAction;
  tsl::ordered_map<int, tsl::ordered_map<std::string, std::string>> modeAniName;
  std::uint32_t m_modeAniNamesRevision = 0;
  float m_Step = 1.f;
  float m_clearance = 0.5f;
  float m_ContinueTimes = 0.f;
  float m_NoticeTimes = 0.f;
  bool m_InputMove = false;
};
