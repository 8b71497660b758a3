#pragma once

#include "base/delegate.h"
#include "base/math/geometry.h"
#include "ui/framework/graphic/f_ani_data.h"

class TextImageAnimation;

namespace UI::UIRes {
class SpriteData;
}
namespace UI::UControl {
class TextImageCfgData;
}

namespace UI::UControl::FAnimation {

class FAniCtrl;

/// Told whenever the player's current frame is looked up again.
using FAniVerticesDirtyFunc = Delegate<void(const Ref<FAniCtrl>& ctrl)>;

/// Plays a frame animation: holds the current frame, decides from real time when the next one is due, counts passes
/// and reports what its last advance did. Something outside drives it by calling `DoUpdate`; each call advances at
/// most one frame, so a player driven less often than its frames last falls behind, unless it times frames from the
/// moment they change (`isCalcFTimeByNow`). Frames are the animation's shared data; the player keeps only indices
/// and times.
class FAniCtrl : public Object {
 public:
  explicit FAniCtrl(FAniVerticesDirtyFunc onVDirty = {}) : m_funcOnVDirty(std::move(onVDirty)) {}

  /// The clock of frames, in real seconds: `IU::gameTime` unless set.
  NATIVE static inline Delegate<float()> clock;
  static float Now();

  PROPERTY virtual bool isPlay() const { return m_isPlay; }
  /// From the first pass; the current frame ends its full duration from now.
  virtual void Play();
  /// Keeps the frame and its times.
  virtual void Stop();
  /// The passes to play; 0 or less plays for ever.
  PROPERTY virtual int loop() const { return m_loop; }
  virtual void set_loop(int value) { m_loop = value; }
  PROPERTY virtual Ref<FAniData> fAniData() const { return m_fAniData; }
  /// A different animation looks its frame up again.
  virtual void set_fAniData(const Ref<FAniData>& value);
  /// -1 for no frame.
  PROPERTY virtual int frameIndex() const { return m_frameIndex; }
  /// A different index looks its frame up again.
  virtual void set_frameIndex(int value);
  /// None outside the animation's frames.
  PROPERTY virtual Ref<FAniFrameData> curFrameData() const { return m_curFrameData; }
  /// Only stores it.
  virtual void set_curFrameData(const Ref<FAniFrameData>& value) { m_curFrameData = value; }
  /// Takes the frame at the index, then tells the callback.
  virtual void RefreshFrameIndex();
  /// The UI resource of the current frame's own image; none without one.
  virtual Ref<UIRes::SpriteData> GetCurSpriteData() const;
  /// The part of `rect` that the current frame covers, from its first and third corners; `rect` itself without a
  /// frame or with fewer than three corners.
  virtual Engine::Rect CalcCurPos(const Engine::Rect& rect) const;
  /// The current frame's gathered corner lists; empty without a frame.
  virtual const std::vector<Engine::Vector2>& GetCurFrameUVs() const;
  virtual const std::vector<Engine::Vector2>& GetCurFramePOffs() const;
  /// What the last `DoUpdate` did.
  PROPERTY virtual bool frameChanged() const { return m_frameChanged; }
  PROPERTY virtual bool isLoopEnd() const { return m_isLoopEnd; }
  /// The animation has played its passes: the player stopped and shows no frame.
  PROPERTY virtual bool isAniEnd() const { return m_isAniEnd; }
  /// Moves on one frame when the current one is over; true when it did.
  virtual bool DoUpdate();

  /// A player of an animated rich-text image: it finds the image's animation once it is there and plays it for ever
  /// from the first frame. `IU::InstMgrs` makes it the rich text's maker of players.
  static Ref<TextImageAnimation> MakeTextImagePlayer(const Ref<UControl::TextImageCfgData>& image);

  PROPERTY const FAniVerticesDirtyFunc& funcOnVDirty() const { return m_funcOnVDirty; }
  void set_funcOnVDirty(const FAniVerticesDirtyFunc& value) { m_funcOnVDirty = value; }

  /// Time the next frame from the change rather than from the end of the previous frame.
  bool isCalcFTimeByNow = false;

 private:
  /// Past the last frame: the next pass, or the end.
  void FinishPass();

  Ref<FAniData> m_fAniData;
  int m_frameIndex = -1;
  Ref<FAniFrameData> m_curFrameData;
  float m_fEndTime = 0.f;
  bool m_isPlay = false;
  int m_loop = 1;
  int m_curLoop = -1;
  bool m_frameChanged = false;
  bool m_isLoopEnd = false;
  bool m_isAniEnd = false;
  FAniVerticesDirtyFunc m_funcOnVDirty;
};

}  // namespace UI::UControl::FAnimation
