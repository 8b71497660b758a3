/*
 * Rolls a whole number from the value given before to the latest one by writing each step as the
 * drawer's content. setValue cancels a running roll, then either starts a new one, which the
 * update timer moves on frame by frame, or goes straight to timeOut. A roll that runs out ends
 * there too, with the exact value and `complete`; a cancelled one raises nothing.
 */
#include "ui/widgets/number/m_scroll_number.h"

#include <cmath>
#include <limits>

#include "engine/scene/time.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"

namespace UIEditor::MUI {

void MScrollNumber::setValue(int value, bool needUpData, float tweenTime) {
  _curValue = value;
  _tweenTime = tweenTime;
  CancelRoll();
  const int previous = _preValue;
  // Stored before anything is shown: a `complete` listener may give the next value at once.
  _preValue = value;
  if (needUpData) {
    // Widened before the subtraction, as two ints can lie further apart than an int holds.
    _disValue = std::llabs(static_cast<int64_t>(value) - previous);
    m_rising = value >= previous;
    start();
  } else {
    timeOut();
  }
}

void MScrollNumber::start() {
  if (_tweenTime == -1.f) {
    // With the default times a distance of 100 rolls for 0.4 s, 5000 for 0.6 s and 5001 for 1.5 s.
    if (_disValue < 50)
      _tweenTime = TWEEN_TIME_MIN;
    else if (_disValue < 500)
      _tweenTime = TWEEN_TIME_MIN * 2.f;
    else if (_disValue > 5000)
      _tweenTime = TWEEN_TIME_MAX;
    else
      _tweenTime = TWEEN_TIME_MIN * 3.f;
  }
  _updataTime = 0.f;
  m_rolling = true;
  if (IU::gUpdateMgr) IU::gUpdateMgr->DoFrameLoop(1.f, Tick(), Any(), 0.f, true);
}

void MScrollNumber::DoUpdate(const Ref<UI::UIGUpdate::TimerHandler>& /*timer*/, const Any& /*paramList*/) {
  Advance(Engine::Time::deltaTime());
}

void MScrollNumber::Advance(float seconds) {
  if (!m_rolling) return;
  _updataTime += seconds;
  // Also ends a roll of zero length before the division below.
  if (!(_updataTime < _tweenTime)) {
    timeOut();
    return;
  }
  // Rounded up, so the final value waits for timeOut: from 0 to 100, half the time leaves 50, and
  // the last moment still leaves 1 and shows 99.
  const double left = std::ceil((1.0 - static_cast<double>(_updataTime) / _tweenTime) * static_cast<double>(_disValue));
  const int64_t remaining = static_cast<int64_t>(left);
  const int64_t shown = m_rising ? _curValue - remaining : _curValue + remaining;
  set_content(std::to_string(shown));
}

void MScrollNumber::timeOut() {
  CancelRoll();
  _preValue = _curValue;
  set_content(std::to_string(_curValue));
  DispatchEvent(UI::UiEvent::UiEvtEnum::complete, true);
}

void MScrollNumber::CancelRoll() {
  m_rolling = false;
  if (IU::gUpdateMgr) IU::gUpdateMgr->ClearUpdateTimerFunc(Tick());
}

// Raises `complete` even when no roll is running.
void MScrollNumber::Release() {
  timeOut();
  UI::MUI::MSpritesDrawer::Release();
}

// Ends a roll without `complete`.
void MScrollNumber::DropReferences() {
  CancelRoll();
  UI::MUI::MSpritesDrawer::DropReferences();
}

}  // namespace UIEditor::MUI
