#pragma once

#include <unordered_map>
#include <vector>

#include "base/delegate.h"

namespace UI::UIGUpdate {

class TimerHandler;

using OnTimerEvent = Delegate<void(const Ref<TimerHandler>& timer, const Any& paramList)>;

/// One timer. Once it is cleared, its list uses the record for another.
class TimerHandler final : public Object {
 public:
  PROPERTY bool isDisposed() const { return m_isDisposed; }
  void Reset();
  /// Ends the timer.
  void Clear();

  /// The interval of a repeating timer.
  float delay = 0.f;
  bool repeat = false;
  /// It counts passes, not seconds.
  bool userFrame = false;
  /// When it is next due.
  double exeTime = 0.;
  OnTimerEvent method;
  Any args;
  /// It fires while its list is stopped.
  bool forceRun = false;
  /// Its place in the firing order at the last pass; -1 once it is cleared.
  int listIndex = -1;

 private:
  friend class GUpdateCtrl;

  /// Counts every clear of any timer, so that a list with nothing to purge need not look.
  static inline uint64_t s_clears = 0;

  Any m_key;
  bool m_isDisposed = false;
};

/// A list of timers, which fire in the order in which they were made. It starts stopped. Callbacks may make and clear
/// timers; one that is due at once still fires in the same pass.
class GUpdateCtrl final : public Object {
 public:
  /// The timer is first due `frequence` + `delay` after the last pass. The result is its key: with `cover` the callback
  /// itself, whose timer is replaced if it has one, else a number that no other timer of any list has.
  Any Create(bool useFrame, bool repeat, float frequence, const OnTimerEvent& method, const Any& args, float delay,
             bool cover, bool forceRun);
  void ClearTimer(const Any& key);
  void ClearTimerFunc(const OnTimerEvent& method);
  /// Whether a timer made under that key is still live: not cleared, whoever cleared it.
  NATIVE bool HasTimer(const Any& key) const;
  /// The number of live timers.
  PROPERTY int count() const;

  void StartUpdate();
  /// Passes go on counting, so repeating timers catch up afterwards.
  void StopUpdate();
  /// Clears every timer and goes back to how a new list starts: stopped, with no pass yet, so that the first timer of
  /// a client started again counts from that client's game time, which begins anew, and not from the last one's.
  NATIVE void EndRun();
  /// One pass. A repeating timer fires once for each interval that it owes.
  void DoUpdate();
  /// Pools the records of cleared timers. During a pass that waits for its end.
  void DoClearHandler();

 private:
  Ref<TimerHandler> Append(const Any& key);
  void FireDueTimers();
  void FireOnce(const Ref<TimerHandler>& timer);
  void FireRepeatedly(const Ref<TimerHandler>& timer, double clock);

  static inline int64_t _index = 0;

  std::vector<Ref<TimerHandler>> _hanlerList;
  std::unordered_map<Any, Ref<TimerHandler>> _handlerDic;
  std::vector<Ref<TimerHandler>> _pool;
  double _currTimer = 0.;
  double _currFrame = 0.;
  bool _isRun = false;
  bool m_isInPass = false;
  uint64_t m_purgedAt = 0;
};

}  // namespace UI::UIGUpdate
