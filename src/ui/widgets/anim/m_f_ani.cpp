/*
 * Connects a UI widget to the `UFAni` control that runs its frames. Calls go down through
 * `Control` or a weak look-up, and the control's frame, loop and end reports come back through a
 * `Reports` object, which turns them into widget events. The widget owns that object and `Reports`
 * points back weakly, so neither keeps the other alive in a cycle.
 */
#include "ui/widgets/anim/m_f_ani.h"

#include "engine/render/texture/texture.h"

namespace UI::MUI {

using UControl::FAnimation::FAniData;
using UControl::FAnimation::FAniWidget;
using UControl::FAnimation::UFAni;

/// Passes the control's reports on to the widget while it exists.
class MFAni::Reports final : public FAniWidget {
 public:
  explicit Reports(MFAni& widget) : m_widget(&widget) {}

  float updateFrequence() const override {
    const Ref<MFAni> widget = m_widget.Lock();
    // With the widget gone the control still gets a usable interval, the ordinary default.
    return widget ? widget->updateFrequence() : Default_UpdateFrequence;
  }
  void OnFrameEnd() override { Call(&MFAni::OnFrameEnd); }
  void OnLoopEnd() override { Call(&MFAni::OnLoopEnd); }
  void OnAniEnd() override { Call(&MFAni::OnAniEnd); }

 private:
  void Call(void (MFAni::*report)()) const {
    // The locked reference keeps the widget alive until the report returns, even if a handler
    // drops the last other one. The member pointer still dispatches virtually, so overrides are
    // reached.
    if (const Ref<MFAni> widget = m_widget.Lock()) ((*widget).*report)();
  }

  Weak<MFAni> m_widget;
};

MFAni::MFAni() : MDrawer(UiTypeEnmu::fani) {
  SetCanBeQuickFound(true);
  m_reports = New<Reports>(*this);
}

// For calls that make no sense without a control: they raise a script error that names the node.
// `Stop`, `RefreshUFAni` and the skin refresh test `uFAni()` themselves and pass quietly.
UFAni& MFAni::Control() const {
  const Ref<UFAni> control = uFAni();
  if (!control) throw NullReference("{} has no frame animation", node().name());
  return *control;
}

void MFAni::set_uFAni(const Ref<UFAni>& value) {
  m_uFAni = value;
  RefreshUFAni();
}

void MFAni::RefreshUFAni() {
  const Ref<UFAni> control = uFAni();
  if (!control) return;
  control->set_mFAni(m_reports);
  control->TryInit();
  control->set_isCalcFTimeByNow(m_isCalcFTimeByNow);
}

void MFAni::set_isCalcFTimeByNow(bool value) {
  m_isCalcFTimeByNow = value;
  if (const Ref<UFAni> control = uFAni()) control->set_isCalcFTimeByNow(value);
}

float MFAni::updateFrequence() const {
  if (m_updateFrequence > 0.f) return m_updateFrequence;
  return m_isCalcFTimeByNow ? Default_UpdateFrequence_ClclByNow : Default_UpdateFrequence;
}

bool MFAni::isPlay() const { return Control().isPlay(); }

void MFAni::Play(int loop, int fIndex) {
  UFAni& control = Control();
  // Start frame and pass count are in place before the control starts playing.
  control.set_frameIndex(fIndex);
  control.set_loop(loop);
  control.Play();
}

void MFAni::Stop() {
  if (const Ref<UFAni> control = uFAni()) control->Stop();
}

void MFAni::StopClear() {
  // Unlike `Stop`, this write throws when there is no control.
  set_frameIndex(-1);
  Stop();
}

int MFAni::frameIndex() const { return Control().frameIndex(); }

void MFAni::set_frameIndex(int value) { Control().set_frameIndex(value); }

Ref<FAniData> MFAni::fAniData() const { return Control().fAniData(); }

void MFAni::set_fAniData(const Ref<FAniData>& value) { Control().set_fAniData(value); }

void MFAni::OnFrameEnd() { DispatchEvent(UiEvent::UiEvtEnum::ItemIndexChange, false); }

void MFAni::OnLoopEnd() { DispatchEvent(UiEvent::UiEvtEnum::ValueChange, false); }

void MFAni::OnAniEnd() { DispatchEvent(UiEvent::UiEvtEnum::complete, false); }

void MFAni::OnAwake() {
  MDrawer::OnAwake();
  // A control set in the template wins over the one on the node.
  if (!m_uFAni) m_uFAni = node().GetComponent<UFAni>();
  RefreshUFAni();
}

void MFAni::RefreshShowSkinResData() {
  // Calls the graphic base directly, past `MDrawer`, to leave out the raw image's texture look-up.
  // A skin without an animation clears both control and texture, and is not marked as loaded.
  MUIGraphicBase::RefreshShowSkinResData();
  const std::optional<std::string> skin = curShowSkin();
  const Ref<FAniData> animation = skin ? FAniData::TryGetFAniData(*skin, true) : nullptr;
  if (const Ref<UFAni> control = uFAni()) control->set_fAniData(animation);
  set_texture(animation ? animation->GetTexture() : nullptr);
  if (animation) set_loadedSkin(true);
}

void MFAni::Release() {
  // Stops the control before the base class releases the widget.
  Stop();
  MDrawer::Release();
}

}  // namespace UI::MUI
