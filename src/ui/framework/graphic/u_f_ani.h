#pragma once

#include "ui/framework/core/g_update_ctrl.h"
#include "ui/framework/graphic/f_ani_ctrl.h"
#include "ui/framework/graphic/u_raw_image.h"

namespace UI::UControl::FAnimation {

/// What a frame-animation control needs of the widget that runs it: how often to tick, and where its reports go.
class FAniWidget : public Object {
 public:
  /// Seconds between ticks.
  PROPERTY virtual float updateFrequence() const = 0;
  /// The frame changed.
  virtual void OnFrameEnd() = 0;
  /// A pass finished.
  virtual void OnLoopEnd() = 0;
  /// The animation finished.
  virtual void OnAniEnd() = 0;
};

/// Shows the current frame of its player: as the frame's quads, or as the whole control with the frame's part of the
/// texture. While it plays, a UI timer advances the player at most one frame a tick and the widget hears of each
/// change. After the last pass it shows nothing until a frame index is set again.
class UFAni : public URawImage {
 public:
  /// The tick when there is no widget, in seconds.
  static constexpr float DefaultFrequence = 0.05f;

  /// Held weakly: the widget owns the control's node, not the other way round.
  PROPERTY virtual Ref<FAniWidget> mFAni() const { return m_mFAni.Lock(); }
  virtual void set_mFAni(const Ref<FAniWidget>& value);
  /// Makes the player when there is none. Runs when the control wakes and when the widget is set.
  virtual void TryInit();
  PROPERTY virtual bool isCalcFTimeByNow() const;
  virtual void set_isCalcFTimeByNow(bool value);
  PROPERTY virtual bool isPlay() const;
  /// Plays the player and ticks it on the UI timers at the widget's interval.
  virtual void Play();
  /// Stops the player and its timer.
  virtual void Stop();
  PROPERTY virtual int loop() const;
  virtual void set_loop(int value);
  PROPERTY virtual Ref<FAniData> fAniData() const;
  /// A new animation redraws the whole control.
  virtual void set_fAniData(const Ref<FAniData>& value);
  PROPERTY virtual int frameIndex() const;
  virtual void set_frameIndex(int value);
  PROPERTY virtual Ref<FAniFrameData> curFrameData() const;
  virtual void set_curFrameData(const Ref<FAniFrameData>& value);
  /// Whether the current frame is drawn as the whole control with its UV rectangle.
  PROPERTY virtual bool useUvRectDraw() const;
  /// The player looked its frame up again.
  virtual void OnVDirty(const Ref<FAniCtrl>& ctrl);
  /// One tick of the timer.
  virtual void DoUpdate(const Ref<UIGUpdate::TimerHandler>& timer, const Any& args);

  /// The animation's size, anchors joined.
  void SetNativeSize() override;

  /// None until the control wakes or is given a widget.
  PROPERTY Ref<FAniCtrl> aniCtrl() const { return m_aniCtrl; }

 protected:
  void OnPopulateMesh(Engine::VertexBuilder& mesh) override;
  void OnCreate() override;
  void OnDestroy() override;
  void DropReferences() override;

 private:
  UIGUpdate::OnTimerEvent Tick() { return {this, &UFAni::DoUpdate}; }

  Weak<FAniWidget> m_mFAni;
  Ref<FAniCtrl> m_aniCtrl;
};

}  // namespace UI::UControl::FAnimation
