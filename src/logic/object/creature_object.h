#pragma once

#include "logic/action/object_action.h"
#include "logic/object/animation_object.h"

/// An animated object that acts. It has a current action and at most one that waits. An action that becomes current
/// begins in the next `Update`, and each one that the creature was offered goes back to `ActionPool` exactly once.
///
/// Actions and listeners may offer or stop actions at any point. What is accepted then stands.
class CreatureObject : public AnimationObject {
 public:
  static constexpr float kDefaultRotateSpeed = 1080.f;

  /// Slots for the action library: each takes an action of its kind from the pool. While they are empty, a creature
  /// with nothing to do has no current action.
  NATIVE static inline Delegate<Ref<IObjectAction>()> TakeEmptyAction;
  NATIVE static inline Delegate<Ref<IObjectAction>()> TakeIdleAction;

  CreatureObject();

  /// The current action survives a release: it is initialised and begun again here.
  void Init() override;
  void Release() override;
  void Destory() override;
  void Update() override;

  virtual float GetMoveSpeed() const;
  virtual void SetMoveSpeed(float speed);
  /// The walker's own list, or nothing.
  const Ref<List<Vector3>>& GetMovePath() const { return m_MovePath; }
  void SetMovePath(const Ref<List<Vector3>>& path) { m_MovePath = path; }

  /// Offers an action that has had its `Init`. False when it was refused, and given back.
  virtual bool AddAction(const Ref<IObjectAction>& action);
  /// Offers it, then refuses every other until `UnlockAction`.
  virtual void LockAction(const Ref<IObjectAction>& action);
  virtual void UnlockAction();
  PROPERTY bool IsLockAction() const { return m_bLockAction; }
  /// Ends the current action. The waiting one follows, or else an idle one.
  virtual void StopNowAction();
  Ref<IObjectAction> GetNowAction() const { return m_nowAction; }
  Ref<IObjectAction> GetWaitAction() const { return m_waitAction; }

  /// Makes it the action whose `Begin` is due.
  void ActionBegin(const Ref<IObjectAction>& action);
  void TryStartBeginAction();
  /// Gives an action back to the pool; one that is in the middle of a call, when that has returned.
  void FinishAction(const Ref<IObjectAction>& action);

  /// Degrees a second.
  float fRotateSpeed = kDefaultRotateSpeed;

 protected:
  static constexpr float kDefaultMoveSpeed = 4.f;

  /// Gives back the waiting action, and perhaps the current one, without `End`. Clears the lock.
  void DropActions(bool currentToo);

  Ref<IObjectAction> m_nowAction;
  Ref<IObjectAction> m_waitAction;
  Ref<IObjectAction> m_beginAction;
  Ref<List<Vector3>> m_MovePath;
  float m_fMoveSpeed = kDefaultMoveSpeed;
  bool m_bLockAction = false;

 private:
  struct ActionCall;

  template <class F>
  bool CallAction(Ref<IObjectAction> action, F call);
  void RunNowAction();
  void EndNowAction();
  void SwitchTo(Ref<IObjectAction> next);

  ActionCall* m_innermostCall = nullptr;
  /// Raised whenever the current action changes. Comparing actions would not do: the pool may hand the same one back.
  uint32_t m_switches = 0;
  Ref<IObjectAction> m_endingAction;
};
