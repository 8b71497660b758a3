/*
 * Connects a frame player with the mesh, the UI timers and the widget. Setters create the player
 * on demand, while getters fall back to a default without one. Play starts the player and a timer,
 * and each tick advances the player in DoUpdate, which then reports to the widget. The player's
 * callback, OnVDirty, turns a new frame into a UV rectangle or a mesh rebuild.
 */
#include "ui/framework/graphic/u_f_ani.h"

#include "engine/controls/graphics/vertex_builder.h"
#include "ui/framework/core/iu.h"

namespace UI::UControl::FAnimation {

void UFAni::set_mFAni(const Ref<FAniWidget>& value) {
  m_mFAni = value;
  TryInit();
}

void UFAni::TryInit() {
  if (!m_aniCtrl) m_aniCtrl = New<FAniCtrl>(FAniVerticesDirtyFunc(this, &UFAni::OnVDirty));
}

void UFAni::OnCreate() {
  URawImage::OnCreate();
  TryInit();
}

bool UFAni::isCalcFTimeByNow() const { return m_aniCtrl && m_aniCtrl->isCalcFTimeByNow; }

void UFAni::set_isCalcFTimeByNow(bool value) {
  TryInit();
  m_aniCtrl->isCalcFTimeByNow = value;
}

bool UFAni::isPlay() const { return m_aniCtrl && m_aniCtrl->isPlay(); }

int UFAni::loop() const { return m_aniCtrl ? m_aniCtrl->loop() : 1; }

void UFAni::set_loop(int value) {
  TryInit();
  m_aniCtrl->set_loop(value);
}

Ref<FAniData> UFAni::fAniData() const { return m_aniCtrl ? m_aniCtrl->fAniData() : nullptr; }

void UFAni::set_fAniData(const Ref<FAniData>& value) {
  TryInit();
  if (value == m_aniCtrl->fAniData()) return;
  m_aniCtrl->set_fAniData(value);
  SetAllDirty();
}

int UFAni::frameIndex() const { return m_aniCtrl ? m_aniCtrl->frameIndex() : -1; }

void UFAni::set_frameIndex(int value) {
  TryInit();
  m_aniCtrl->set_frameIndex(value);
}

Ref<FAniFrameData> UFAni::curFrameData() const { return m_aniCtrl ? m_aniCtrl->curFrameData() : nullptr; }

void UFAni::set_curFrameData(const Ref<FAniFrameData>& value) {
  TryInit();
  m_aniCtrl->set_curFrameData(value);
}

bool UFAni::useUvRectDraw() const {
  const Ref<FAniFrameData> frame = curFrameData();
  return frame && frame->useUvRect();
}

void UFAni::Play() {
  TryInit();
  m_aniCtrl->Play();
  if (!IU::gUpdateMgr) return;
  const Ref<FAniWidget> widget = mFAni();
  // Read when Play runs; setting another widget later does not restart the timer.
  const float interval = widget ? widget->updateFrequence() : DefaultFrequence;
  IU::gUpdateMgr->DoLoop(interval, Tick(), Any(), 0.f, true, false);
}

void UFAni::Stop() {
  if (m_aniCtrl) m_aniCtrl->Stop();
  if (IU::gUpdateMgr) IU::gUpdateMgr->ClearUpdateTimerFunc(Tick());
}

void UFAni::OnVDirty(const Ref<FAniCtrl>&) {
  // useUvRectDraw is true only when there is a frame, so curFrameData needs no check here.
  if (useUvRectDraw())
    set_uvRect(curFrameData()->uvRect());
  else
    SetVerticesDirty();
}

void UFAni::DoUpdate(const Ref<UIGUpdate::TimerHandler>&, const Any&) {
  // The local reference keeps the player alive through the tick, even if a callback makes the
  // control drop m_aniCtrl.
  const Ref<FAniCtrl> ctrl = m_aniCtrl;
  if (!ctrl || !ctrl->DoUpdate()) return;
  const bool loopEnd = ctrl->isLoopEnd();
  const bool aniEnd = ctrl->isAniEnd();
  // Stops before the reports, so that a widget which calls Play from OnAniEnd is not stopped again
  // straight afterwards.
  if (aniEnd) Stop();
  const Ref<FAniWidget> widget = mFAni();
  if (!widget) return;
  widget->OnFrameEnd();
  if (loopEnd) widget->OnLoopEnd();
  if (aniEnd) widget->OnAniEnd();
}

void UFAni::SetNativeSize() {
  const Ref<FAniData> data = fAniData();
  if (!data) return;
  Resize({data->width(), data->height()});
  SetVerticesDirty();
}

void UFAni::OnPopulateMesh(Engine::VertexBuilder& mesh) {
  if (useUvRectDraw()) {
    URawImage::OnPopulateMesh(mesh);
    return;
  }
  mesh.Clear();
  const Ref<FAniFrameData> frame = curFrameData();
  if (frame && frame->pointNum() > 0) {
    const Engine::Rect r = GetPixelAdjustedRect();
    frame->OnPopulateMesh(*this, mesh, {r.x, r.y, r.x + r.width, r.y + r.height});
    return;
  }
  // No frame, or one without points: four vertices at the origin and no triangle, so nothing
  // shows.
  const Engine::Color32 color(this->color());
  for (int i = 0; i < 4; ++i) mesh.AddVertex(Vector3::zero, color, Vector2::zero);
}

void UFAni::OnDestroy() {
  // The timer's callback points at this control, so it must be cleared before the control goes.
  Stop();
  URawImage::OnDestroy();
}

void UFAni::DropReferences() {
  m_aniCtrl = nullptr;
  URawImage::DropReferences();
}

}  // namespace UI::UControl::FAnimation
