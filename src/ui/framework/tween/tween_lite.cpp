/*
 * Runs single tweens and lines of tweens played in turn. Starting a tween lists it with the
 * manager, which then steps it each frame: a step works out the progress, passes it to the
 * targets, runs the callbacks, and then begins another loop or disposes the tween. Disposal gives
 * up the targets at once, but a listed tween reaches its pool only at the manager's next clearing.
 * A line puts its own handler in place of the playing tween's end callback to learn when to go on.
 * Callbacks may dispose or release what is running, so the code holds references to itself and
 * tests the disposed flag again after them.
 */
#include "ui/framework/tween/tween_lite.h"

#include "engine/platform/log.h"
#include "engine/scene/time.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/tween/tween_mgr.h"

namespace UI::UICtrl::Tween {

namespace {

constexpr int kMostFreeTweens = 128;

ObjPool::ObjPool<TweenLite>& FreeTweens() {
  // Never deleted, so the pool remains valid for anything recycled while static objects are
  // destroyed at exit.
  static auto* const pool = new ObjPool::ObjPool<TweenLite>(kMostFreeTweens);
  return *pool;
}

ObjPool::ObjPool<TweenLine>& FreeLines() {
  static auto* const pool = new ObjPool::ObjPool<TweenLine>(kMostFreeTweens);
  return *pool;
}

TweenMgr& Manager() {
  // Made on first use. If `IU::tweenMgr` is emptied, the next call makes a new manager with an
  // empty list.
  if (!IU::tweenMgr) IU::tweenMgr = New<TweenMgr>();
  return *IU::tweenMgr;
}

}  // namespace

// ----- TweenLite

Ref<TweenLite> TweenLite::GetItem() { return FreeTweens().GetObj(); }

void TweenLite::Recycle(const Ref<TweenLite>& tween) { FreeTweens().RecycleObj(tween); }

void TweenLite::ResetData() {
  m_isDisposed = false;
  m_isListed = m_isLeaving = false;
  time = delay = 0.f;
  loopNum = 1;
  funcOnEnd = funcOnLoopEnd = funcOnUpdate = nullptr;
  attachParamOnEnd = attachParamOnLoopEnd = attachParamOnUpdate = nullptr;
  revertOnLoopEnd = true;
  // `Dispose` has already emptied the map for a tween that ended, so this serves a reset that
  // comes without it.
  for (const auto& [key, data] : m_tods) data->Recover();
  m_tods.clear();
  m_clearTods.clear();
  st = 0.;
  dt = pct = 0.f;
  objStarted = false;
  curLoopNum = 0;
  isLoopEnd = isEnd = false;
}

void TweenLite::GiveUp() {}

int TweenLite::objDataNum() const { return static_cast<int>(m_tods.size()); }

Ref<TweenLite> TweenLite::AddObjData(const Ref<TweenObjData>& data) {
  if (!data) return this;
  // Asking for the key also generates one for a target that has none, so unnamed targets do not
  // replace each other.
  const Any key = data->key();
  if (const auto found = m_tods.find(key); found != m_tods.end()) {
    // Held and erased before it is recycled, because recycling clears its key. Adding the same
    // target twice does not recycle it; it only moves to the end of the step order.
    const Ref<TweenObjData> replaced = found->second;
    m_tods.erase(found);
    if (replaced != data) replaced->Recover();
  }
  data->m_tweenLite = Ref<TweenLite>(this);
  m_tods.insert({key, data});
  return this;
}

void TweenLite::RemoveObjData(const Ref<TweenObjData>& data) {
  if (!data) return;
  const auto found = m_tods.find(data->key());
  // Another target may have taken over the key since, and that one must stay.
  if (found == m_tods.end() || found->second != data) return;
  m_tods.erase(found);
  data->Recover();
}

void TweenLite::RemoveObjDataKey(const Any& key) {
  const auto found = m_tods.find(key);
  if (found == m_tods.end()) return;
  const Ref<TweenObjData> data = found->second;
  m_tods.erase(found);
  data->Recover();
}

void TweenLite::SetObjDataEnd(const Ref<TweenObjData>& data) {
  // Removing it here would shift the targets under the index in `StepTargets`. With A, B and C,
  // removing A at index 0 moves B to 0, and the loop would go on with C.
  if (data) m_clearTods.push_back(data->key());
}

Ref<TweenLite> TweenLite::Start() {
  ReStart();
  // Listed before the first step, so that a tween which ends in that step waits for the manager's
  // clearing instead of being recycled while `Start` still has to return it.
  Manager().Add2Update(this);
  OnUpdate();
  return this;
}

void TweenLite::ReStart() {
  pct = dt = 0.f;
  // The delay puts the start in the future: at 10 s with a delay of 0.5, `st` is 10.5, and
  // `OnUpdate` returns early on a negative `dt` until then. `curLoopNum` is left alone, since this
  // also runs between loops.
  st = Engine::Time::preciseTime() + delay;
}

void TweenLite::OnUpdate() {
  if (m_isDisposed) return;
  // Subtracted as double and narrowed afterwards, so that long game times do not cost the small
  // difference its precision.
  dt = static_cast<float>(Engine::Time::preciseTime() - st);
  if (dt < 0.f) return;
  const Ref<TweenLite> self = this;  // a callback may drop the last reference
  isLoopEnd = isEnd = false;
  if (!(dt < time)) {  // a loop of no number of seconds ends at once
    // Exactly 1 however late the frame comes: a loop of 1 s seen at 1.02 s does not give 1.02.
    pct = 1.f;
    ++curLoopNum;
    isLoopEnd = true;
    // With `loopNum` 3 the third loop end sets this; with 0 or less it stays false and the tween
    // runs until it is disposed.
    isEnd = loopNum > 0 && curLoopNum >= loopNum;
  } else {
    pct = dt / time;
  }
  // Drops what was queued since the last step, so that it is not stepped again; the second call
  // drops what this step queues.
  DoClearTods();
  StepTargets();
  if (m_isDisposed) return;
  DoClearTods();
  Call(funcOnUpdate, attachParamOnUpdate);
  objStarted = true;
  // A callback that disposed the tween has ended it: it hears nothing more.
  if (isLoopEnd && !m_isDisposed) Call(funcOnLoopEnd, attachParamOnLoopEnd);
  if (m_isDisposed) return;
  if (isEnd) {
    // Called before the disposal, so the callback still finds the targets in place.
    Call(funcOnEnd, attachParamOnEnd);
    Dispose();
  } else if (isLoopEnd) {
    // The next loop counts from now, so the overshoot is not carried over: a 1 s loop that ended
    // at 1.02 s is followed by one starting at 1.02 s, plus the delay.
    ReStart();
  }
}

void TweenLite::StepTargets() {
  // By index over the present targets: a step may only queue removals, but a script may break that rule.
  for (size_t i = 0; i < m_tods.size() && !m_isDisposed; ++i) {
    const Ref<TweenObjData> data = (m_tods.begin() + static_cast<ptrdiff_t>(i))->second;
    Engine::Guarded([&] { data->OnUpdate(); });
  }
}

void TweenLite::Call(const TweenCallBack& callback, const Any& parameter) {
  if (!callback) return;
  // Copied because the callback may replace the field it was called from, as
  // `TweenLine::OnTweenEnd` does, and that would destroy the delegate while it runs.
  const TweenCallBack call = callback;
  const Any argument = parameter;
  Engine::Guarded([&] { call(this, argument); });
}

void TweenLite::DoClearTods() {
  for (size_t i = 0; i < m_clearTods.size(); ++i) RemoveObjDataKey(Any(m_clearTods[i]));
  m_clearTods.clear();
}

void TweenLite::Dispose() {
  if (m_isDisposed) return;
  // Set first, so that a nested call returns at once and a step in progress stops at its next
  // check.
  m_isDisposed = true;
  const Ref<TweenLite> self = this;
  while (!m_tods.empty()) {
    const Ref<TweenObjData> data = m_tods.back().second;
    m_tods.pop_back();
    data->Recover();
  }
  m_clearTods.clear();
  // Must stay last: a tween that was never listed is recycled within this call.
  Manager().RemoveFromUpdate(this);
}

// ----- TweenLine

Ref<TweenLine> TweenLine::GetItem() { return FreeLines().GetObj(); }

void TweenLine::ResetData() {
  m_isDisposed = false;
  m_tls.clear();
  m_curIndex = -1;
  m_curTweenLite = nullptr;
  m_funcOnEnd = nullptr;
  m_attachParamOnEnd = nullptr;
}

void TweenLine::GiveUp() {}

Ref<TweenLine> TweenLine::AddTweenLite(const Ref<TweenLite>& tween) {
  if (tween) m_tls.push_back({tween, tween});
  return this;
}

void TweenLine::Start() {
  m_curIndex = -1;
  PlayNext();
}

void TweenLine::PlayNext() {
  const Ref<TweenLine> self = this;
  while (!m_isDisposed) {
    // The index starts at -1, so the first call plays slot 0. With two tweens it reaches 2 after
    // the second, and the line disposes itself; an empty line does so straight from `Start`.
    if (++m_curIndex >= static_cast<int>(m_tls.size())) return Dispose();
    const Ref<TweenLite> tween = m_tls[m_curIndex].Get();
    if (!tween || tween->isDisposed()) continue;  // an emptied slot, or a tween that somebody ended
    m_curTweenLite = tween;
    m_funcOnEnd = tween->funcOnEnd;
    m_attachParamOnEnd = tween->attachParamOnEnd;
    // Owning: nobody else need keep the line while its tweens play.
    tween->funcOnEnd = TweenCallBack::Owning(this, &TweenLine::OnTweenEnd);
    tween->attachParamOnEnd = nullptr;
    // Everything must be in place before this: a tween of zero length and no delay ends inside the
    // call and comes back through `OnTweenEnd` into a nested `PlayNext`. Nothing may follow it but
    // the return.
    tween->Start();
    return;
  }
}

void TweenLine::OnTweenEnd(const Ref<TweenLite>& tween, const Any&) {
  const Ref<TweenLine> self = this;
  // Ends when the line goes back to its pool, which resets it at once: a line that the callback below disposed is
  // fresh by the time it returns, and must not step on.
  const Lease<TweenLine> playing = self;
  // Emptied so that disposing the line from the callback below leaves this tween alone; its own
  // `OnUpdate` disposes it after the callback.
  if (m_curIndex >= 0 && m_curIndex < static_cast<int>(m_tls.size())) m_tls[m_curIndex] = {};
  m_curTweenLite = nullptr;
  // The tween gets its own callback back before that runs, and the exchange leaves the line
  // holding nothing of it.
  tween->funcOnEnd = std::exchange(m_funcOnEnd, nullptr);
  tween->attachParamOnEnd = std::exchange(m_attachParamOnEnd, nullptr);
  const TweenCallBack ownEnd = tween->funcOnEnd;
  if (ownEnd) Engine::Guarded([&] { ownEnd(tween, tween->attachParamOnEnd); });
  if (playing) PlayNext();
}

void TweenLine::Dispose() {
  if (m_isDisposed) return;
  m_isDisposed = true;
  const Ref<TweenLine> self = this;
  // Moved out first, so the loop walks a list that nothing called from it can change.
  const std::vector<Slot> tweens = std::move(m_tls);
  m_tls.clear();
  for (const Slot& slot : tweens) {
    if (const Ref<TweenLite> tween = slot.Get()) {
      // The playing one carries the line's callback; give it back its own before it goes.
      if (Lease<TweenLite>(tween) == m_curTweenLite) {
        tween->funcOnEnd = std::exchange(m_funcOnEnd, nullptr);
        tween->attachParamOnEnd = std::exchange(m_attachParamOnEnd, nullptr);
      }
      tween->Dispose();
    }
  }
  FreeLines().RecycleObj(this);
}

}  // namespace UI::UICtrl::Tween
