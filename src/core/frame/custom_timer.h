#pragma once

#include <vector>

#include "base/delegate.h"
#include "core/core_singleton.h"

/// One timed callback. A record is reused only once nothing holds it, so it is safe to keep one after its timer has
/// ended; it then holds neither its callback nor its parameters.
class CustomTimer final : public Object {
 public:
  Delegate<void(const Ref<CustomTimer>& timer, const Any& paramList)> TimerEvent;
  Any ParamList;
  float nextTime = 0.f;  ///< in game time
  float duration = 0.f;  ///< 0 fires every frame
  bool isLoop = true;
  bool isDestory = false;  ///< set once it is out of the run list

 private:
  friend class CustomTimerController;

  bool m_leaving = false;
};

/// Timed callbacks in game time, without engine objects. Main thread only.
///
/// A timer fires at most once a frame, and catches up over later frames when it is behind. One that a callback adds is
/// looked at in the same frame. A callback that throws is logged, and counts as having returned.
class CustomTimerController final : public CoreSingleton<CustomTimerController> {
 public:
  using OnTimerEvent = decltype(CustomTimer::TimerEvent);

  /// Registers the per-frame step.
  void Init();
  /// Ends every timer, and lets go of their callbacks, which count on what the run made. A run's end calls it.
  NATIVE void EndRun();

  /// Repeats until it is removed, or the callback's target is gone. Gives nothing without a callback.
  Ref<CustomTimer> AddListener(const OnTimerEvent& timerEvent, const Any& paramList, float duration);
  void DoOnce(const OnTimerEvent& timerEvent, const Any& paramList, float duration);
  /// Takes effect at the start of the next step, so the timer may still fire in the one that is running.
  void RemoveListener(const Ref<CustomTimer>& timer);

 private:
  friend CoreSingleton;
  CustomTimerController() = default;

  void Update();
  void DropRemoved();
  void Fire(Ref<CustomTimer> timer);
  Ref<CustomTimer> NewTimer();

  std::vector<Ref<CustomTimer>> m_RunTimerList;
  /// Those that ended, while they let go of what they held; kept for its room.
  std::vector<Ref<CustomTimer>> m_dropped;
  /// Ended ones that nothing else held, for the next timers.
  std::vector<Ref<CustomTimer>> m_idle;
  bool m_anyLeaving = false;
};
