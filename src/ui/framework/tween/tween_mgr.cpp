/*
 * Keeps the list of running tweens and steps them all from one frame timer. Starting a tween
 * appends it and makes sure that the timer runs; ending one only marks and queues it. The queue is
 * cleared before and after each round of steps, which takes the marked tweens off the list and
 * returns them to their pool. Positions in the list therefore hold still while a round walks it by
 * index. The timer is dropped when the list is found empty.
 */
#include "ui/framework/tween/tween_mgr.h"

#include <algorithm>

#include "ui/framework/core/iu.h"

namespace UI::UICtrl::Tween {

TweenMgr::TweenMgr() : funcOnUpdate(this, &TweenMgr::OnTimerUpdate) {}

void TweenMgr::Add2Update(const Ref<TweenLite>& tween) {
  if (!tween) return;
  if (!tween->m_isListed) {
    tween->m_isListed = true;
    updateItems.push_back(tween);
  }
  // Runs for a tween already listed too, since the timer may have been cleared in the meantime.
  CheckUpdate();
}

void TweenMgr::RemoveFromUpdate(const Ref<TweenLite>& tween) {
  // The mark keeps a tween from being queued twice, which would recycle it twice.
  if (!tween || tween->m_isLeaving) return;
  if (!tween->m_isListed) return TweenLite::Recycle(tween);  // no step holds it
  tween->m_isLeaving = true;
  clearItems.push_back(tween);
}

void TweenMgr::DoClearItems() {
  if (clearItems.empty()) return;
  // One sweep, however many leave: a frame in which hundreds end costs no more than one.
  std::erase_if(updateItems, [](const Ref<TweenLite>& tween) { return tween->m_isLeaving; });
  // Swapped, not moved, so that both lists keep their room.
  m_leaving.swap(clearItems);
  // Whatever is queued while these are recycled lands in the now empty `clearItems` and waits for
  // the next clearing.
  for (const Ref<TweenLite>& tween : m_leaving) TweenLite::Recycle(tween);
  m_leaving.clear();
}

void TweenMgr::CheckUpdate() {
  const Ref<UIGUpdate::GUpdateMgr> timers = IU::gUpdateMgr;
  // Anyone may clear the timer, by its key or by its record: then the next tween starts it again.
  if (!HasLiveTimer()) timer = nullptr;
  if (updateItems.empty()) {
    if (!timer.empty() && timers) timers->ClearLateTimer(timer);
    timer = nullptr;
  } else if (timer.empty() && timers) {
    timer = timers->DoLateFrameLoop(1.f, funcOnUpdate, {}, 0.f, true);
  }
}

bool TweenMgr::isTimerRunning() const { return HasLiveTimer(); }

bool TweenMgr::HasLiveTimer() const {
  const Ref<UIGUpdate::GUpdateMgr> timers = IU::gUpdateMgr;
  return !timer.empty() && timers && timers->laterUpdateCtrl->HasTimer(timer);
}

void TweenMgr::OnTimerUpdate(const Ref<UIGUpdate::TimerHandler>&, const Any&) {
  // Keeps the manager alive if a callback replaces `IU::tweenMgr` during the round.
  const Ref<TweenMgr> self = this;
  DoClearItems();
  for (size_t i = 0; i < updateItems.size(); ++i) {
    // Held by a reference of its own, because a tween started by a callback may make the vector
    // reallocate.
    const Ref<TweenLite> tween = updateItems[i];
    tween->OnUpdate();
  }
  DoClearItems();
  CheckUpdate();
}

Ref<TweenObjData> TweenMgr::CreateTwObjData(const Type& type, const Ref<Object>& obj, EEaseType easeType,
                                            const Any& key) {
  if (!obj) return nullptr;
  const Ref<TweenObjData> data = TweenObjData::GetItem(type);
  data->set_obj(obj);
  data->easeType = easeType;
  // With an empty key the target generates one when it is first asked for it.
  data->set_key(key);
  return data;
}

Ref<TweenLite> TweenMgr::CreateTween(float t, float delay, const TweenCallBack& funcOnEnd, const Any& attachParamOnEnd,
                                     const TweenCallBack& funcOnUpdate, const Any& attachParamOnUpdate, bool,
                                     const TweenCallBack& funcOnLoopEnd, const Any& attachParamOnLoopEnd) {
  // The loop count and the reverting keep their reset values, one loop and true. Nothing moves
  // until the caller runs `Start`.
  const Ref<TweenLite> tween = TweenLite::GetItem();
  tween->time = t;
  tween->delay = delay;
  tween->funcOnEnd = funcOnEnd;
  tween->attachParamOnEnd = attachParamOnEnd;
  tween->funcOnUpdate = funcOnUpdate;
  tween->attachParamOnUpdate = attachParamOnUpdate;
  tween->funcOnLoopEnd = funcOnLoopEnd;
  tween->attachParamOnLoopEnd = attachParamOnLoopEnd;
  return tween;
}

Ref<TweenLine> TweenMgr::Line() { return TweenLine::GetItem(); }

void TweenMgr::DisposeAll() {
  for (size_t i = 0; i < updateItems.size(); ++i) {
    const Ref<TweenLite> tween = updateItems[i];
    tween->Dispose();
  }
  // Disposing only queued the listed tweens, so the loop could walk the whole list; this removes
  // them together, and the check after it then stops the timer.
  DoClearItems();
  CheckUpdate();
}

}  // namespace UI::UICtrl::Tween
