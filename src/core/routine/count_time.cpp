/*
 * Runs each count as an engine routine on a shared host component, waiting one step, adding it and
 * reporting the new time. While a count plays, Pause and Stop only leave a request in _operation,
 * which the routine reads between steps. Begin and Continue both start a new routine through Run.
 */
#include "core/routine/count_time.h"

#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace tarvek {

using enum CountTimeStateType;

void CountTimeGameObject::PrintT(const std::string& msg) { Engine::Log::Info(msg); }

CountTimeModel::CountTimeModel(float aimTime, UpdateLevel level, bool isRealTime)
    : _aimTime(aimTime), _isRealTime(isRealTime) {
  setUpdateLevel(level);
}

void CountTimeModel::setUpdateLevel(UpdateLevel level) {
  constexpr float kSteps[] = {1.f, 0.1f, 0.01f};
  // A level outside the table leaves the step as it was.
  if (static_cast<size_t>(level) < std::size(kSteps)) _updateValue = kSteps[static_cast<size_t>(level)];
}

Ref<CountTimeModel> CountTimeModel::OnBegin(const Action& callback) {
  _beginAction = callback;
  return this;
}

Ref<CountTimeModel> CountTimeModel::OnUpdate(const Delegate<void(float)>& callback) {
  _updateAction = callback;
  return this;
}

Ref<CountTimeModel> CountTimeModel::OnEnd(const Action& callback) {
  _endAction = callback;
  return this;
}

Ref<CountTimeModel> CountTimeModel::OnStop(const Action& callback) {
  _stopAction = callback;
  return this;
}

// The host is held weakly: once it is gone, the count reads as stopped whatever _state says, and
// can begin again.
CountTimeStateType CountTimeModel::state() const { return m_host ? _state : STOPED; }

void CountTimeModel::Begin() {
  if (state() != STOPED) return;
  _beginAction.TryInvoke();
  // Only Begin goes back to 0; Continue carries on from the time reached.
  _currentTime = 0.f;
  Run();
}

void CountTimeModel::Pause() {
  if (state() == PLAYING) _operation = OperationType::PAUSED;
}

void CountTimeModel::Continue() {
  if (state() == PAUSED) Run();
}

void CountTimeModel::Stop() {
  if (state() == PLAYING) _operation = OperationType::STOP;
  // A playing count reports its stop from the routine. A paused one has no routine left, so it is
  // settled here.
  if (state() != PAUSED) return;
  _state = STOPED;
  _stopAction.TryInvoke();
}

void CountTimeModel::Run() {
  // Clears the earlier request, which would otherwise end the new routine before its first step.
  _operation = OperationType::NORMAL;
  m_host = CountTimeMgr::checkCountTimeObject();
  m_host->StartRoutine(updateTime(this));
}

Engine::Routine CountTimeModel::updateTime([[maybe_unused]] Ref<CountTimeModel> keepAlive) {
  _state = PLAYING;
  // However the routine ends, by a throwing callback too, the count is not left playing.
  ScopeExit settle([this, host = m_host] {
    // The host is compared so that a routine of an old host cannot stop a count already running on
    // a new one.
    if (_state == PLAYING && m_host == host) _state = STOPED;
  });

  // An aim of 0.25 with steps of 0.1 reports about 0.1, 0.2 and 0.3, then ends.
  while (_currentTime < _aimTime && _operation == OperationType::NORMAL) {
    if (_isRealTime) {
      co_await Engine::RealSeconds{_updateValue};
    } else {
      co_await Engine::GameSeconds{_updateValue};
    }
    _currentTime += _updateValue;
    _updateAction.TryInvoke(_currentTime);
  }

  // A pause asked for during the last step wins over the end; Continue then takes no step and
  // calls the end callback.
  if (_operation == OperationType::PAUSED) {
    _state = PAUSED;
  } else {
    (_operation == OperationType::STOP ? _stopAction : _endAction).TryInvoke();
  }
}

Ref<CountTimeModel> CountTimeMgr::Count(float time, UpdateLevel level, bool isRealTime) {
  if (!checkTimeAvailable(time)) return nullptr;
  checkCountTimeObject();
  return New<CountTimeModel>(time, level, isRealTime);
}

Ref<CountTimeGameObject> CountTimeMgr::checkCountTimeObject() {
  static Weak<CountTimeGameObject> host;
  if (!host) host = New<Engine::Node>("【CountTimeObject】")->AddComponent<CountTimeGameObject>();
  return host.Lock();
}

}  // namespace tarvek
