#pragma once

// The state of a running skill that outlives single commands. Commands switch it on and off; the skill updates it every
// frame, and lasts while any of it is active. A component whose creature has been released does nothing.

#include <array>

#include "action/core/move_controller.h"
#include "core/core_singleton.h"
#include "core/memory/object_poll.h"
#include "logic/animation/skill_ani_speed_curve_manage.h"

namespace SkillComponents {

enum class ESkillCompType { Interrupt, Join, Approach, Rush, Move, AnimationSpeed, Count };
inline constexpr int kComponentKinds = static_cast<int>(ESkillCompType::Count);

class SkillCompBase : public Object {
 public:
  /// It is handed out by the pool.
  virtual void Init();
  /// True while it is active.
  virtual bool Update();
  /// It goes back to the pool.
  virtual void Recovery();
  virtual ESkillCompType GetCompType() const = 0;
};

/// Fills the slots that a skill has not used.
class SkillCompStatic final : public CoreSingleton<SkillCompStatic, SkillCompBase> {
 public:
  ESkillCompType GetCompType() const override;
};

class SkillCompInterrupt final : public SkillCompBase {
 public:
  static constexpr auto kType = ESkillCompType::Interrupt;
  ESkillCompType GetCompType() const override;
  void Init() override;

  /// Despite its name, true means that the cancel window is open. Scripts read it so.
  bool DisableCancel = false;
};

/// The show ids that may continue this skill in a combo. One may be listed twice, and then has to be removed twice.
class SkillCompJoin final : public SkillCompBase {
 public:
  static constexpr auto kType = ESkillCompType::Join;
  ESkillCompType GetCompType() const override;
  void Recovery() override;

  void AddJoinShowID(int showID);
  void RemoveJoinShowID(int showID);
  bool canJoin(int showID) const;

  const Ref<List<int>> CanJoinShowIDLis = New<List<int>>();
};

/// Keeps the owner near its target, and reports every step. It is active while it has both.
class SkillCompApproach final : public SkillCompBase {
 public:
  static constexpr auto kType = ESkillCompType::Approach;
  ESkillCompType GetCompType() const override;
  bool Update() override;
  void Recovery() override;

  void SetData(const Ref<CreatureObject>& owner, const Ref<CreatureObject>& target, float speed, float distance);

 private:
  void Report(const Ref<CreatureObject>& owner, const Vector3& next);

  Lease<CreatureObject> m_Owner;
  Lease<CreatureObject> m_Target;
  float m_fSpeed = 0.f;
  float m_fDistance = 0.f;
  const MoveController::Path m_Paths = New<List<Vector3>>();
};

/// A dash along the ground. Afterwards it holds the owner on the end point for as long as the skill runs.
class SkillCompRush final : public SkillCompBase {
 public:
  static constexpr auto kType = ESkillCompType::Rush;
  ESkillCompType GetCompType() const override;
  bool Update() override;
  void Recovery() override;

  void SetData(const Ref<CreatureObject>& owner, float duration, const Vector3& startPoint, const Vector3& endPoint);

  /// How much of a dash lies behind after that time. One without a duration is over at once.
  NATIVE static float Progress(float passed, float duration);

 private:
  Lease<CreatureObject> m_Owner;
  Vector3 m_vStartPoint;
  Vector3 m_vEndPoint;
  float m_fStartTime = 0.f;
  float m_fDuration = 0.f;
};

/// Lets the owner walk while the skill goes on. It is active during a walk.
class SkillCompMove final : public SkillCompBase {
 public:
  static constexpr auto kType = ESkillCompType::Move;
  ESkillCompType GetCompType() const override;
  /// With a new move controller.
  void Init() override;
  bool Update() override;
  void Recovery() override;

  /// Allows walking, or without an owner forbids it. A negative speed means the owner's own.
  void SetData(const Ref<CreatureObject>& owner, float speed);
  /// False when walking is not allowed; true even when no way is found.
  bool StartMove(const std::vector<Vector3>& paths, int iPathLength, bool bTellServer);
  bool StartMove(const Vector3& vTargetPos, bool bFindPath, bool bTellServer);
  void StopMove();
  bool IsMove() const;

 private:
  void Start(bool findPath, bool tellServer);

  Lease<CreatureObject> m_Owner;
  Ref<MoveController> m_MoveController = New<MoveController>();
};

/// Changes the owner's animation speed for a time. Afterwards the speed is 1.
class SkillCompAnimationSpeed final : public SkillCompBase {
 public:
  static constexpr auto kType = ESkillCompType::AnimationSpeed;
  ESkillCompType GetCompType() const override;
  bool Update() override;
  void Recovery() override;

  /// From `speed`, changing by `acceleration` each second.
  void SetData(const Ref<CreatureObject>& owner, float duration, float speed, float acceleration);
  NATIVE void SetData(const Ref<CreatureObject>& owner, float duration, const SpeedCurve& curve);
  void SetData(const Ref<CreatureObject>& owner, float duration, const Engine::AnimationCurve& curve);

  /// Seconds from the start to the last update.
  PROPERTY float m_fPassTime() const { return m_passTime; }
  /// The factor that the last update applied.
  PROPERTY float m_fCurSpeed() const { return m_curSpeed; }

 private:
  Lease<CreatureObject> m_Owner;
  SpeedCurve m_ac;  ///< takes the place of the next two
  float m_fSpeed = 0.f;
  float m_fASpeed = 0.f;
  float m_fStartTime = 0.f;
  float m_fDuringTime = 0.f;
  float m_passTime = 0.f;
  float m_curSpeed = 0.f;
};

/// Keeps up to 100 idle components of each type.
class SkillCompPool final : public CoreSingleton<SkillCompPool> {
 public:
  /// Throws for `Count`.
  Ref<SkillCompBase> GetComponent(ESkillCompType type);
  void RecoveryComponent(const Ref<SkillCompBase>& comp);
  void ClearPool();

 private:
  std::array<Detail::IdleStack<SkillCompBase>, kComponentKinds> m_idle;
};

}  // namespace SkillComponents

using SkillComponents::ESkillCompType;
using SkillComponents::SkillCompPool;
