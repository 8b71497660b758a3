#include "core/frame/custom_timer.h"

#include "core/log/log_system.h"
#include "core/logic_base_global.h"
#include "engine/platform/log.h"
#include "engine/scene/time.h"

namespace {

/// Ended timers kept for reuse at most: about as many as a busy game starts in a frame.
constexpr size_t kIdleTimers = 64;

}  // namespace

void CustomTimerController::Init() {
  LogicBaseGlobal::RegisterUpdate({this, &CustomTimerController::Update}, "CustomTimerController");
}

void CustomTimerController::EndRun() {
  for (const Ref<CustomTimer>& timer : m_RunTimerList) timer->m_leaving = true;
  m_anyLeaving = false;
  DropRemoved();
}

Ref<CustomTimer> CustomTimerController::AddListener(const OnTimerEvent& timerEvent, const Any& paramList,
                                                    float duration) {
  if (!timerEvent) {
    LogSystem::Log("Timer add listen event is null.");
    return nullptr;
  }
  const Ref<CustomTimer> timer = NewTimer();
  timer->TimerEvent = timerEvent;
  timer->ParamList = paramList;
  timer->duration = duration;
  timer->nextTime = Engine::Time::time() + duration;
  m_RunTimerList.push_back(timer);
  return timer;
}

void CustomTimerController::DoOnce(const OnTimerEvent& timerEvent, const Any& paramList, float duration) {
  if (!timerEvent) return LogSystem::Log("Timer do once event is null.");
  AddListener(timerEvent, paramList, duration)->isLoop = false;
}

void CustomTimerController::RemoveListener(const Ref<CustomTimer>& timer) {
  if (timer) m_anyLeaving = timer->m_leaving = true;
}

void CustomTimerController::Update() {
  if (std::exchange(m_anyLeaving, false)) DropRemoved();
  const float now = Engine::Time::time();
  for (size_t i = 0; i < m_RunTimerList.size(); ++i) {
    if (now >= m_RunTimerList[i]->nextTime) Fire(m_RunTimerList[i]);
  }
}

void CustomTimerController::DropRemoved() {
  // Freed after the list is whole again: what a timer holds may add timers as it goes.
  std::erase_if(m_RunTimerList, [&](const Ref<CustomTimer>& timer) {
    if (!timer->m_leaving) return false;
    timer->isDestory = true;
    m_dropped.push_back(timer);
    return true;
  });
  // An ended timer never fires again, so it lets go of what it was given. A callback may hold its own timer, as a
  // script's closure that kept its arguments does, and neither would ever be freed.
  // One that nothing else holds any longer, once its callback is gone, is kept for reuse.
  for (Ref<CustomTimer>& timer : m_dropped) {
    timer->TimerEvent = nullptr;
    timer->ParamList = {};
    if (timer->useCount() == 1 && m_idle.size() < kIdleTimers) m_idle.push_back(std::move(timer));
  }
  m_dropped.clear();
}

Ref<CustomTimer> CustomTimerController::NewTimer() {
  if (m_idle.empty()) return New<CustomTimer>();
  Ref<CustomTimer> timer = std::move(m_idle.back());
  m_idle.pop_back();
  timer->MarkRecycled();
  timer->isLoop = true;
  timer->isDestory = false;
  timer->m_leaving = false;
  return timer;
}

void CustomTimerController::Fire(Ref<CustomTimer> timer) {
  Engine::Guarded([&] { timer->TimerEvent.TryInvoke(timer, Any(timer->ParamList)); });
  timer->nextTime += timer->duration;
  if (!timer->isLoop || !timer->TimerEvent) RemoveListener(timer);
}
