#pragma once

#include "ui/framework/graphic/u_f_ani.h"
#include "ui/widgets/graphic/m_drawer.h"

namespace UI::MUI {

/// Plays a frame animation in the UI through the `UFAni` on its node. The skin names the animation: an animation
/// asset, or a sprite sheet whose name gives its grid and frame time. Raises `ItemIndexChange` at each frame,
/// `ValueChange` at the end of each pass and `complete` at the end; none of them goes on to the parents.
/// The node carries no `UDrawer`, so the quad operations it inherits draw nothing.
class MFAni : public MDrawer {
 public:
  /// Seconds between ticks when `updateFrequence` is not set, by timing mode.
  static inline float Default_UpdateFrequence = 0.05f;
  static inline float Default_UpdateFrequence_ClclByNow = 0.03f;

  MFAni();

  PROPERTY virtual Ref<UControl::FAnimation::UFAni> uFAni() const { return m_uFAni.Lock(); }
  virtual void set_uFAni(const Ref<UControl::FAnimation::UFAni>& value);
  /// Hands the control this widget and the timing mode, and makes sure it has a player.
  virtual void RefreshUFAni();
  /// Times each frame from the moment it is shown rather than from the end of the one before.
  PROPERTY virtual bool isCalcFTimeByNow() const { return m_isCalcFTimeByNow; }
  virtual void set_isCalcFTimeByNow(bool value);
  /// The tick interval; 0 or less reads as the class default of the timing mode. Read when `Play` starts.
  PROPERTY virtual float updateFrequence() const;
  virtual void set_updateFrequence(float value) { m_updateFrequence = value; }
  PROPERTY virtual bool isPlay() const;
  /// Plays `loop` passes (0 or less: for ever) from frame `fIndex`; the first pass counts from that frame.
  virtual void Play(int loop = 1, int fIndex = 0);
  /// Keeps the current frame on screen. Nothing without a control.
  virtual void Stop();
  /// Shows no frame, then stops.
  virtual void StopClear();
  /// -1 for none; an index outside the animation shows nothing.
  PROPERTY virtual int frameIndex() const;
  virtual void set_frameIndex(int value);
  PROPERTY virtual Ref<UControl::FAnimation::FAniData> fAniData() const;
  virtual void set_fAniData(const Ref<UControl::FAnimation::FAniData>& value);
  /// The control calls these; scripts may too.
  virtual void OnFrameEnd();
  virtual void OnLoopEnd();
  virtual void OnAniEnd();

  void Release() override;

 protected:
  void OnAwake() override;
  /// The skin's animation, and its texture, in place of the raw image's own texture look-up.
  void RefreshShowSkinResData() override;

 private:
  class Reports;

  UControl::FAnimation::UFAni& Control() const;

  STORED Weak<UControl::FAnimation::UFAni> m_uFAni;
  STORED bool m_isCalcFTimeByNow = false;
  STORED float m_updateFrequence = 0.f;
  /// What the control holds weakly to reach this widget.
  Ref<UControl::FAnimation::FAniWidget> m_reports;
};

}  // namespace UI::MUI
