/*
 * Applies the key-frame settings of a floating number to its widget. Init runs from the number
 * down through its frames to their values and binds an apply function to each; RefreshPros calls
 * those functions when a frame begins. Init therefore has to come before the first frame.
 */
#include "ui/widgets/number/f_num_cfg.h"

#include "ui/widgets/number/m_float_con.h"

namespace UI::UICtrl::FloatNum {

// Indexed by the number of the kind, so the order must follow FNProCfgType: kind 2 picks the third
// entry, anchored y.
const std::array<FNumProCfg::ApplyFunc, 4> FNumProCfg::RefreshUiProValueFuncs = {
    [](MUI::MUIBase& ui, const FNumProCfg& pro) { ui.set_alpha(pro.value()); },
    [](MUI::MUIBase& ui, const FNumProCfg& pro) { ui.set_anchoredPositionX(pro.value()); },
    [](MUI::MUIBase& ui, const FNumProCfg& pro) { ui.set_anchoredPositionY(pro.value()); },
    [](MUI::MUIBase& ui, const FNumProCfg& pro) { ui.SetXYZScale(pro.value()); },
};

void FNumProCfg::set_cfgType(FNProCfgType value) {
  m_cfgType = value;
  RefreshCfgType();
}

void FNumProCfg::RefreshCfgType() {
  const int kind = static_cast<int>(m_cfgType);
  const bool known = kind >= 0 && kind < static_cast<int>(RefreshUiProValueFuncs.size());
  m_funcRefreshUiProValue = known ? RefreshUiProValueFuncs[static_cast<size_t>(kind)] : nullptr;
}

// The bound function is not a stored field: a loaded record knows its kind but applies nothing
// until this has run.
void FNumProCfg::RefreshPro() { RefreshCfgType(); }

void FNumProCfg::RefreshUiProValue(const Ref<MUI::MUIBase>& ui) const {
  if (ui && m_funcRefreshUiProValue) m_funcRefreshUiProValue(*ui, *this);
}

void FNumFrameCfg::Init() {
  if (!m_proCfgs) return;
  for (const Ref<FNumProCfg>& pro : m_proCfgs->items())
    if (pro) pro->RefreshPro();
}

void FNumFrameCfg::RefreshPros(const Ref<MUI::MUIBase>& ui) const {
  if (!ui || !m_proCfgs) return;
  for (int i = 0; i < m_proCfgs->Count(); ++i) {
    const Ref<FNumProCfg> pro = m_proCfgs->items()[static_cast<size_t>(i)];
    if (pro) pro->RefreshUiProValue(ui);
  }
}

void FNumCfg::Init() {
  if (!m_frames) return;
  for (const Ref<FNumFrameCfg>& frame : m_frames->items())
    if (frame) frame->Init();
}

Ref<MUI::MFloatCon> FNumCfg::muiTemp() const { return m_muiTemp.Lock(); }

void FNumCfg::set_muiTemp(const Ref<MUI::MFloatCon>& value) { m_muiTemp = value; }

// Playback relies on the null past the last frame to know that a number has ended.
Ref<FNumFrameCfg> FNumCfg::GetFrame(int index) const {
  if (index < 0 || index >= frameNum()) return nullptr;
  return m_frames->items()[static_cast<size_t>(index)];
}

}  // namespace UI::UICtrl::FloatNum
