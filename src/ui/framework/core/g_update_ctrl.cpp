/*
 * Runs timers in passes, measured either in seconds or in passes. `DoUpdate` purges cleared
 * records, moves both clocks on, fires what is due in list order and purges again. Clearing a
 * timer only marks its record; `DoClearHandler` later moves it to the pool for `Append` to reuse,
 * so the list never shrinks during a pass.
 */
#include "ui/framework/core/g_update_ctrl.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/scope_exit.h"
#include "engine/platform/log.h"
#include "engine/scene/time.h"

namespace UI::UIGUpdate {

namespace {

/// Of the timers that are made during a pass, so that a callback which keeps arming itself cannot hold up the frame.
constexpr size_t kMostNewTimersInAPass = 1000;

// Tests in `float` whether the interval still makes a difference. It is false for zero, and for 1
// added to 16777216, where the sum rounds back.
bool CanAdvance(double point, float interval) {
  return static_cast<float>(point) + interval > static_cast<float>(point);
}

}  // namespace

void TimerHandler::Reset() { m_isDisposed = false; }

void TimerHandler::Clear() {
  // The key stays in the record, because the purge needs it to remove the dictionary entry.
  ++s_clears;
  m_isDisposed = true;
  listIndex = -1;
  method = nullptr;
  args = nullptr;
}

Any GUpdateCtrl::Create(bool useFrame, bool repeat, float frequence, const OnTimerEvent& method, const Any& args,
                        float delay, bool cover, bool forceRun) {
  if (!method) throw InvalidArgument("a timer needs a callback");
  const Any key = cover ? Any::Of(method) : Any(_index++);
  // Before the first pass there is no time to count from, so it is read now. At 100 seconds, a
  // `frequence` of 0.5 and a `delay` of 2 make the timer due at 102.5.
  if (_currTimer <= 0.) _currTimer = Engine::Time::preciseTime();
  const auto found = _handlerDic.find(key);
  // A covered callback keeps its record and its place in the order. This also revives one that was
  // cleared but not yet purged.
  const Ref<TimerHandler> timer = found == _handlerDic.end() ? Append(key) : found->second;
  timer->method = method;
  timer->args = args;
  timer->userFrame = useFrame;
  timer->repeat = repeat;
  timer->delay = frequence;
  timer->forceRun = forceRun;
  timer->exeTime = (useFrame ? _currFrame : _currTimer) + frequence + delay;
  timer->Reset();
  return key;
}

Ref<TimerHandler> GUpdateCtrl::Append(const Any& key) {
  if (_pool.empty()) _pool.push_back(New<TimerHandler>());
  const Ref<TimerHandler> timer = std::move(_pool.back());
  _pool.pop_back();
  timer->m_key = key;
  timer->listIndex = static_cast<int>(_hanlerList.size());
  _hanlerList.push_back(timer);
  _handlerDic.emplace(key, timer);
  return timer;
}

void GUpdateCtrl::ClearTimer(const Any& key) {
  if (const auto found = _handlerDic.find(key); found != _handlerDic.end()) found->second->Clear();
}

void GUpdateCtrl::ClearTimerFunc(const OnTimerEvent& method) { ClearTimer(Any::Of(method)); }

bool GUpdateCtrl::HasTimer(const Any& key) const {
  const auto found = _handlerDic.find(key);
  return found != _handlerDic.end() && !found->second->isDisposed();
}

int GUpdateCtrl::count() const {
  return static_cast<int>(std::ranges::count_if(_hanlerList, [](const auto& timer) { return !timer->isDisposed(); }));
}

void GUpdateCtrl::StartUpdate() { _isRun = true; }
void GUpdateCtrl::StopUpdate() { _isRun = false; }

void GUpdateCtrl::EndRun() {
  for (const Ref<TimerHandler>& timer : _hanlerList) timer->Clear();
  DoClearHandler();
  // Zero makes the next `Create` read the time afresh.
  _currTimer = _currFrame = 0.;
  _isRun = false;
}

void GUpdateCtrl::DoUpdate() {
  if (m_isInPass) return;
  DoClearHandler();
  _currFrame += 1.;
  _currTimer = Engine::Time::preciseTime();
  FireDueTimers();
  DoClearHandler();
}

void GUpdateCtrl::DoClearHandler() {
  // The counter is shared by all lists, so a clear elsewhere merely costs one extra look.
  if (m_isInPass || m_purgedAt == TimerHandler::s_clears) return;
  m_purgedAt = TimerHandler::s_clears;
  std::erase_if(_hanlerList, [this](const Ref<TimerHandler>& timer) {
    if (!timer->isDisposed()) return false;
    // Also empties the key, so that a pooled record does not hold on to a callback.
    _handlerDic.erase(std::exchange(timer->m_key, nullptr));
    timer->MarkRecycled();
    _pool.push_back(timer);
    return true;
  });
}

void GUpdateCtrl::FireDueTimers() {
  const ScopedValue inPass(m_isInPass, true);
  // The size is read again at each step, so new timers get their turn in this pass. Starting with
  // 5, it stops after 1005 records and leaves the rest to the next pass.
  const size_t limit = _hanlerList.size() + kMostNewTimersInAPass;
  for (size_t i = 0; i < std::min(_hanlerList.size(), limit); ++i) {
    // The list keeps every record until the purge after the pass, so a plain pointer will do until one fires.
    TimerHandler& record = *_hanlerList[i];
    if (!record.method) record.Clear();  // its target is gone
    if (record.isDisposed()) continue;
    record.listIndex = static_cast<int>(i);
    const double clock = record.userFrame ? _currFrame : _currTimer;
    if (!(_isRun || record.forceRun) || !(clock >= record.exeTime)) continue;
    // A reference of its own is needed, since a callback that adds timers may move the list's
    // elements.
    const Ref<TimerHandler> timer = _hanlerList[i];
    timer->repeat ? FireRepeatedly(timer, clock) : FireOnce(timer);
  }
}

void GUpdateCtrl::FireOnce(const Ref<TimerHandler>& timer) {
  const OnTimerEvent method = timer->method;
  const Any args = timer->args;
  // Cleared before the call, so the callback can arm itself again under the same key without that
  // being undone afterwards.
  timer->Clear();
  // A failing callback costs only itself: the timers after it still fire.
  Engine::Guarded([&] { method(timer, args); });
}

// With a due point of 10, an interval of 2 and a clock of 15, three firings are owed, and the due
// point moves to 12, 14 and 16. An interval too small to advance the clock fires once per pass
// instead, which also avoids dividing by zero.
void GUpdateCtrl::FireRepeatedly(const Ref<TimerHandler>& timer, double clock) {
  const OnTimerEvent method = timer->method;
  const Any args = timer->args;
  if (!CanAdvance(clock, timer->delay) || !CanAdvance(timer->exeTime, timer->delay)) {
    timer->exeTime = clock;
    Engine::Guarded([&] { method(timer, args); });
    return;
  }
  // Counted beforehand, since the callback may move the due point back.
  double owed = std::floor((clock - timer->exeTime) / timer->delay) + 1.;
  // Checked before each firing, because the callback may clear the timer, end its repetition or
  // move it to a later time.
  for (; owed > 0. && clock >= timer->exeTime && timer->repeat && !timer->isDisposed(); --owed) {
    timer->exeTime += timer->delay;
    if (!Engine::Guarded([&] { method.TryInvoke(timer, args); })) break;  // it would fail again for each owed
  }
}

}  // namespace UI::UIGUpdate
