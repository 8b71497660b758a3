#pragma once

#include "action/core/creature_action.h"

namespace RoleAction::SubAction {

/// The base of the moves that a hit forces on its victim. A local one was worked out by this client, and holds its
/// victim to the end; a remote one came from the server, and gives way to a walk.
class DamageAction : public CreatureAction {
 public:
  /// Throws: only the subclasses have a tag.
  PROPERTY std::string __Type() const override;
  /// With no time, the victim has already arrived.
  virtual void SetData(bool isLocal, const Vector3& vPos, float time);
  void Begin() override;
  bool Run() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  PROPERTY Vector3 ToPos() const { return m_vToPos; }

 protected:
  NATIVE float Elapsed() const;
  NATIVE void PlayInjured() const;
  /// One frame of a move along the ground. False once its time is over.
  NATIVE bool Slide();
  NATIVE void PlaceAtDestination();
  /// The answer of a move along the ground: another hit or a death takes over.
  NATIVE EActionCancelType AnswerWhileSliding(const Ref<IObjectAction>& newAction) const;
  /// The answer to an action that no hit caused.
  NATIVE EActionCancelType AnswerToOwnWill(const Ref<IObjectAction>& newAction) const;

  Vector3 m_vToPos;
  Vector3 m_vStartPos;
  float m_fDuration = 0.f;
  float m_fBeginTime = 0.f;
  bool m_bisLocal = false;
};

/// Knocks the victim back along the ground, and then holds its pose for 0.1 s.
class DamageBeatBackAction final : public DamageAction {
 public:
  PROPERTY std::string __Type() const override { return "_DBB"; }
  void Begin() override;
  bool Run() override;
  void End() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

 private:
  void Thaw();

  bool m_bIsFiexd = false;
};

/// Pulls the victim along the ground.
class DamageConvergeAction final : public DamageAction {
 public:
  PROPERTY std::string __Type() const override { return "_DC"; }
  void Begin() override;
  bool Run() override;
  void End() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;
};

/// Throws the victim, which falls, lies and gets up. A death waits for the landing, and needs no animation of its own
/// then. Another throw carries on from wherever this one is.
class DamageFlyAction final : public DamageAction {
 public:
  static inline float m_g = -9.8f;

  PROPERTY std::string __Type() const override { return "_DF"; }
  /// A flight without any time on the ground.
  void SetData(bool isLocal, const Vector3& vPos, float time) override;
  /// It flies for `time` plus `timeOffset`, and lies for `layTime`. With the last flag it faces where it came from,
  /// turned by `yAngleOffset`. `fHeight` is not used.
  void SetData(bool isLocal, const Vector3& vPos, float time, float timeOffset, float layTime, float yAngleOffset,
               float fHeight, bool isForceBackToTargetPos);
  void Begin() override;
  bool Run() override;
  void End() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  /// Where to start instead of at the victim; zero for nowhere else.
  PROPERTY Vector3 lastCancelPos() const { return m_lastCancelPos; }
  void set_lastCancelPos(const Vector3& position) { m_lastCancelPos = position; }

 private:
  void PlayFall();
  void FaceBack();
  void Launch();
  void Fly();
  void Settle();

  float m_flyTime = 0.f;
  float m_layTime = 0.f;  ///< when it starts to get up
  float m_yAngleOffset = 0.f;
  float m_passTime = 0.f;
  float lastFrameTime = 0.f;
  Vector3 m_lastCancelPos;
  Vector3 m_speed;  ///< at the start
  Vector3 tempPos;  ///< where it has put the victim; zero before `Begin`
  Vector3 flyEndPos;
  bool m_isForceBackToTargetPos = false;
  bool m_needGetUp = true;
  bool m_isGetUp = false;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::DamageAction;
using RoleAction::SubAction::DamageBeatBackAction;
using RoleAction::SubAction::DamageConvergeAction;
using RoleAction::SubAction::DamageFlyAction;
