#pragma once

#include <cstdint>

#include "ui/widgets/number/m_sprites_drawer.h"

namespace UIEditor::MUI {

/// A sprite-string number that rolls from the value given before to a new one over a time that grows with the
/// distance, then raises `complete`, which goes on to the parents. A new value cancels a roll in progress and starts
/// from the value given before it, not from the number on screen.
class MScrollNumber : public UI::MUI::MSpritesDrawer {
 public:
  /// The shortest and longest rolls, in seconds.
  static inline float TWEEN_TIME_MIN = 0.2f;
  static inline float TWEEN_TIME_MAX = 1.5f;

  /// Shows `value`: rolled with `needUpData`, at once otherwise. A `tweenTime` of -1 takes the time from the distance.
  virtual void setValue(int value, bool needUpData = false, float tweenTime = -1.f);
  /// Writing rolls to the value; reading gives the latest value.
  PROPERTY virtual int number() const { return _curValue; }
  virtual void set_number(int value) { setValue(value, true, -1.f); }
  /// Writing shows the value at once; reading gives the latest value.
  PROPERTY virtual int startNumber() const { return _curValue; }
  virtual void set_startNumber(int value) { setValue(value, false, -1.f); }
  /// One frame of the roll.
  virtual void DoUpdate(const Ref<UI::UIGUpdate::TimerHandler>& timer, const Any& paramList);
  /// Shows the final value, then ends the roll.
  void Release() override;

  /// The duration of the current roll, and how far into it the number is.
  NATIVE float tweenTime() const { return _tweenTime; }
  NATIVE bool isRolling() const { return m_rolling; }

 protected:
  /// Moves the roll on by `seconds`.
  void Advance(float seconds);
  void DropReferences() override;

 private:
  UI::UIGUpdate::OnTimerEvent Tick() { return {this, &MScrollNumber::DoUpdate}; }
  void start();
  /// Shows the latest value, ends the roll and raises `complete`.
  void timeOut();
  void CancelRoll();

  int64_t _disValue = 0;
  int _preValue = 0;
  int _curValue = 0;
  float _tweenTime = 0.6f;
  float _updataTime = 0.f;
  /// The roll counts down to the new value from below.
  bool m_rising = true;
  bool m_rolling = false;
};

}  // namespace UIEditor::MUI
