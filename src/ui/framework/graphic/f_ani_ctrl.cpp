/*
 * Steps a frame animation by the clock. `DoUpdate` compares the time with the end of the current
 * frame, moves the index on, lets `FinishPass` wrap or stop after the last frame, and has
 * `RefreshFrameIndex` look the frame up and tell the callback. Setting the animation or the index
 * goes through the same lookup. The text image player wraps one such player and starts it once its
 * animation can be found.
 */
#include "ui/framework/graphic/f_ani_ctrl.h"

#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/res_data.h"
#include "ui/framework/graphic/sprite_tag_info.h"

namespace UI::UControl::FAnimation {
namespace {

/// Plays one animated image of a text each time the text redraws.
class TextImagePlayer final : public TextImageAnimation {
 public:
  explicit TextImagePlayer(std::string aniUrl) : m_aniUrl(std::move(aniUrl)) {}

  void DoUpdate() override {
    if (!m_ctrl->isPlay()) {
      // A sheet can be built only once its sprite has loaded, so keep asking until it is there.
      if (!m_ctrl->fAniData()) m_ctrl->set_fAniData(FAniData::TryGetFAniData(m_aniUrl, true));
      if (!m_ctrl->fAniData()) return;
      m_ctrl->set_loop(0);
      // The frame has to be set before `Play`, which reads its duration to work out the end time.
      m_ctrl->set_frameIndex(0);
      m_ctrl->Play();
    }
    m_ctrl->DoUpdate();
  }

  Ref<UIRes::SpriteData> GetCurSpriteData() override { return m_ctrl->GetCurSpriteData(); }

 private:
  const std::string m_aniUrl;
  const Ref<FAniCtrl> m_ctrl = New<FAniCtrl>();
};

}  // namespace

Ref<TextImageAnimation> FAniCtrl::MakeTextImagePlayer(const Ref<UControl::TextImageCfgData>& image) {
  if (!image || !image->isAnimation()) return nullptr;
  return New<TextImagePlayer>(image->aniUrl());
}

float FAniCtrl::Now() { return clock ? clock() : IU::gameTime(); }

void FAniCtrl::Play() {
  m_isPlay = true;
  m_curLoop = 0;
  // Without a frame the end time is now, so the next `DoUpdate` moves from index -1 to frame 0.
  m_fEndTime = Now();
  if (m_curFrameData) m_fEndTime += m_curFrameData->duration();
}

void FAniCtrl::set_fAniData(const Ref<FAniData>& value) {
  if (value == m_fAniData) return;
  m_fAniData = value;
  RefreshFrameIndex();
}

void FAniCtrl::set_frameIndex(int value) {
  if (value == m_frameIndex) return;
  m_frameIndex = value;
  RefreshFrameIndex();
}

void FAniCtrl::RefreshFrameIndex() {
  const bool inside = m_fAniData && m_frameIndex >= 0 && m_frameIndex < m_fAniData->frameNum();
  m_curFrameData = inside ? m_fAniData->GetFrameData(m_frameIndex) : nullptr;
  if (m_funcOnVDirty) {
    // Called through a copy, so the callback may replace `funcOnVDirty` while it runs.
    const FAniVerticesDirtyFunc call = m_funcOnVDirty;
    call(Ref<FAniCtrl>(this));
  }
}

Ref<UIRes::SpriteData> FAniCtrl::GetCurSpriteData() const {
  return m_curFrameData ? m_curFrameData->spriteData() : nullptr;
}

Engine::Rect FAniCtrl::CalcCurPos(const Engine::Rect& rect) const {
  if (!m_curFrameData || m_curFrameData->pointNum() < 3) return rect;
  const Engine::Vector3& p0 = m_curFrameData->GetPointData(0)->pos();
  const Engine::Vector3& p2 = m_curFrameData->GetPointData(2)->pos();
  // With a rect of (10, 20, 100, 50) and corners (0.25, 0) and (0.75, 1) the result starts at (35,
  // 20) and measures 50 by 50.
  return {rect.x + p0.x * rect.width, rect.y + p0.y * rect.height, rect.width * (p2.x - p0.x),
          rect.height * (p2.y - p0.y)};
}

namespace {
// The two getters below return references, so they need a list that exists when there is no frame.
const std::vector<Engine::Vector2> kNoCorners;
}

const std::vector<Engine::Vector2>& FAniCtrl::GetCurFrameUVs() const {
  return m_curFrameData ? m_curFrameData->pointUVs() : kNoCorners;
}

const std::vector<Engine::Vector2>& FAniCtrl::GetCurFramePOffs() const {
  return m_curFrameData ? m_curFrameData->pointPOffs() : kNoCorners;
}

bool FAniCtrl::DoUpdate() {
  m_frameChanged = false;
  if (!m_isPlay || !m_fAniData) return false;
  const float now = Now();
  if (now < m_fEndTime) return false;
  m_frameChanged = true;
  m_isLoopEnd = false;
  m_isAniEnd = false;
  if (++m_frameIndex >= m_fAniData->frameNum()) FinishPass();
  RefreshFrameIndex();
  // With frames of 0.1, an end at 1.0 and a call at 1.25, the next end is 1.1, so the following
  // call moves on again at once; timed by now it is 1.35.
  if (m_curFrameData) m_fEndTime = (isCalcFTimeByNow ? now : m_fEndTime) + m_curFrameData->duration();
  return true;
}

void FAniCtrl::FinishPass() {
  m_isLoopEnd = true;
  // A loop of 2 wraps after the first pass, as 1 < 2, and ends after the second. Playing for ever
  // leaves the count alone.
  const bool again = m_loop <= 0 || ++m_curLoop < m_loop;
  if (again) {
    m_frameIndex = 0;
    return;
  }
  m_isAniEnd = true;
  m_isPlay = false;
  // Makes the lookup that follows in `DoUpdate` clear the frame, and lets a later `Play` begin
  // with frame 0.
  m_frameIndex = -1;
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void FAniCtrl::Stop() { m_isPlay = false; }

}  // namespace UI::UControl::FAnimation
