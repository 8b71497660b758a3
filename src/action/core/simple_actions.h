#pragma once

#include "action/core/creature_action.h"
#include "logic/message/subscriptions.h"

namespace RoleAction::SubAction {

/// The placeholder of a fresh creature. It gives way to anything.
class EmptyAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "_Empty"; }
  bool Run() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;
};

/// Stands, and now and then plays an idle clip. It never ends, and gives way to anything but another of its kind.
class IdleAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "_Idle"; }
  void Begin() override;
  bool Run() override;
  void End() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

 private:
  void StartInterval(float shortest, float longest);
  void OnFightChanged(const Any& value, const Any& attachParam);

  Subscriptions m_FightChangeNotify;
  float m_lastPlayIdleAniTime = 0.f;
  /// 0 until the first is drawn. It is kept from use to use.
  float m_randomIdleTime = 0.f;
};

/// Lasts until a `ReviveAction` is offered, and refuses everything else.
class DieAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "_Die"; }
  /// The direction is not used.
  void SetData(const Vector3& direction);
  void Begin() override;
  bool Run() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  bool m_isPlayDeathAni = true;
};

/// Gets up for a second. It gives way to anything.
class ReviveAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "_Revive"; }
  void Begin() override;
  bool Run() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

 private:
  float startTime = 0.f;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::DieAction;
using RoleAction::SubAction::EmptyAction;
using RoleAction::SubAction::IdleAction;
using RoleAction::SubAction::ReviveAction;
