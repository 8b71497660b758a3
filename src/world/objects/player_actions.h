#pragma once

// What a creature does on a script's say-so, besides moving and fighting.

#include "action/core/creature_action.h"
#include "core/core_singleton.h"
#include "logic/message/subscriptions.h"

/// Gathers until anything else is offered.
class PickAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "CaiJiAct"; }
  void Begin() override;
  bool Run() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;
};

/// Sits down, and stays. What is offered waits until the creature has got up, unless that cannot be shown.
class SitAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "Sit"; }
  void Begin() override;
  bool Run() override;
  void End() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  void AnimationEnd(const Any& value, const Any& attachParam);
  void AnimationChanged(const Any& value, const Any& attachParam);

 private:
  enum class State { NotBegun, GoingDown, Seated, GettingUp };

  bool IsSeenGettingUp() const;

  State m_State = State::NotBegun;
  bool m_Runing = false;
  Subscriptions m_subscriptions;
};

/// Struggles for a time. Only death interrupts it; anything else waits.
class StruggleAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "Struggle"; }
  /// In game time.
  void SetData(float beginTime, float duration);
  void Begin() override;
  bool Run() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

 private:
  float m_BeginTime = 0.f;
  float m_Duration = 0.f;
};

/// Gestures once, then stands. It gives way to anything but idling.
class TalkAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "Talk"; }
  void Begin() override;
  bool Run() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  void OnAttackAnimEnd(const Any& value, const Any& attachParam);

 private:
  Subscriptions m_OnAttackAnimEnd;
};

/// A blank that a script fills in. It posts "TempActionBegin", "TempActionEnd" and "TempActionRecover" on its own bus.
class TempAction final : public IObjectAction {
 public:
  /// From the pool.
  static Ref<TempAction> GetNewAction();

  PROPERTY std::string __Type() const override { return m_type; }
  void set___Type(const std::string& type) { m_type = type; }
  /// Made anew by `Init`.
  PROPERTY const Ref<NotifyBase>& ActionNotify() const { return m_notify; }
  void set_ActionNotify(const Ref<NotifyBase>& bus) { m_notify = bus; }

  void Init(const Ref<CreatureObject>& owner) override;
  void Begin() override;
  bool Run() override;
  void End() override;
  void Release() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  /// What `Cancel` and `Run` answer.
  EActionCancelType CurActionType = EActionCancelType::Cancel;
  bool RunState = false;
  Weak<CreatureObject> Owner;

 private:
  void Post(std::string_view message);

  std::string m_type;
  Ref<NotifyBase> m_notify;
};

namespace ActionLua {

/// Offers a creature one of those actions. Whether it is accepted is not reported.
class ActionLuaController final : public CoreSingleton<ActionLuaController> {
 public:
  void Pick(CreatureObject& gameObject);
  void Struggle(CreatureObject& gameObject, float beginTime, float duration);
  void Talk(CreatureObject& gameObject);
  void Sit(CreatureObject& gameObject);
};

}  // namespace ActionLua
