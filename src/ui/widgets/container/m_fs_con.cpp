/*
 * Stretches a container to the screen manager's full-screen offsets and, for the nine-grid kind,
 * spreads the screen margins over its cells. Creation or a script calls `StartListen`, which lays
 * the container out and registers it with the screen manager; `RefreshFsSize` does the layout, and
 * `Release` ends the registration. Without a screen manager these steps change nothing.
 */
#include "ui/widgets/container/m_fs_con.h"

#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"

namespace UI::MUI {

namespace {

bool IsCell(int pos) { return pos >= 0 && pos < MFS9GCon::FS9GDirMaxNum; }

}  // namespace

// ----- MFSCon

void MFSCon::OnAwake() {
  MUIInterActiveBase::OnAwake();
  if (AutoStartListen) StartListen();
}

void MFSCon::StartListen() {
  // This call is virtual, so a nine-grid container also sizes its cells here, before it is
  // registered.
  RefreshFsSize();
  if (IU::screenMgr) IU::screenMgr->AddFsUI(this);
}

void MFSCon::StopListen() {
  if (IU::screenMgr) IU::screenMgr->RemoveFsUI(this);
}

void MFSCon::RefreshFsSize() {
  if (!IU::screenMgr) return;
  set_offsetMin(IU::screenMgr->fsOffMin());
  set_offsetMax(IU::screenMgr->fsOffMax());
}

void MFSCon::Release() {
  // Leaves the screen manager's list before the teardown, so that no margin change is sent to a
  // container that is being released.
  StopListen();
  MUIInterActiveBase::Release();
}

// ----- MFS9GCon

void MFS9GCon::SetGridUi(FS9GDirEnmu pos, const Ref<MUIBase>& ui) { SetGridUi(static_cast<int>(pos), ui); }

void MFS9GCon::SetGridUi(int pos, const Ref<MUIBase>& ui) {
  if (!IsCell(pos)) return;
  // A template may have brought a shorter list. It grows to nine here, so the write below stays in
  // range for each accepted index.
  if (m_grids.size() < FS9GDirMaxNum) m_grids.resize(FS9GDirMaxNum);
  m_grids[static_cast<size_t>(pos)] = ui;
}

Ref<MUIBase> MFS9GCon::GetGridUi(FS9GDirEnmu pos) { return Cell(pos); }

// The enum has a fixed 32-bit base, so a value such as 12 survives the cast unchanged and is
// refused in `Cell`.
Ref<MUIBase> MFS9GCon::GetGridUi(int pos) { return Cell(static_cast<FS9GDirEnmu>(pos)); }

Ref<MUIBase> MFS9GCon::Cell(FS9GDirEnmu pos) const {
  const int index = static_cast<int>(pos);
  // The second test covers a short list from a template: with four entries, cell 6 is valid but
  // has no slot, and counts as empty.
  if (!IsCell(index) || static_cast<size_t>(index) >= m_grids.size()) return nullptr;
  return m_grids[static_cast<size_t>(index)].Lock();
}

void MFS9GCon::SetCell(FS9GDirEnmu pos, void (MComp::*set)(float), float v) const {
  // An empty cell, or one whose widget is gone, is passed over, so the layout can address all nine
  // without checking.
  if (const Ref<MUIBase> cell = Cell(pos)) (cell.get()->*set)(v);
}

void MFS9GCon::SetUiWidth(FS9GDirEnmu pos, float v) { SetCell(pos, &MComp::set_width, v); }

void MFS9GCon::SetUiHeight(FS9GDirEnmu pos, float v) { SetCell(pos, &MComp::set_height, v); }

void MFS9GCon::SetUiOffLeft(FS9GDirEnmu pos, float v) { SetCell(pos, &MComp::set_offsetLeft, v); }

void MFS9GCon::SetUiOffRight(FS9GDirEnmu pos, float v) { SetCell(pos, &MComp::set_offsetRight, v); }

void MFS9GCon::SetUiOffTop(FS9GDirEnmu pos, float v) { SetCell(pos, &MComp::set_offsetTop, v); }

void MFS9GCon::SetUiOffBot(FS9GDirEnmu pos, float v) { SetCell(pos, &MComp::set_offsetBottom, v); }

void MFS9GCon::RefreshFsSize() {
  MFSCon::RefreshFsSize();
  if (!IU::screenMgr) return;
  const UICtrl::UIScreenMgr& screen = *IU::screenMgr;
  const float left = screen.uiMargrinLeft(), top = screen.uiMargrinTop();
  const float right = screen.uiMargrinRight(), bottom = screen.uiMargrinBot();
  using enum FS9GDirEnmu;
  // Columns: the left strip is as wide as the left margin, the middle column is inset by both, the right strip as
  // wide as the right margin. Rows likewise with the top and bottom margins.
  for (const FS9GDirEnmu cell : {TopLeft, MidLeft, BotLeft}) SetUiWidth(cell, left);
  for (const FS9GDirEnmu cell : {TopCenter, MidCenter, BotCenter}) SetUiOffLeft(cell, left);
  for (const FS9GDirEnmu cell : {TopCenter, MidCenter, BotCenter}) SetUiOffRight(cell, right);
  for (const FS9GDirEnmu cell : {TopRight, MidRight, BotRight}) SetUiWidth(cell, right);
  // For margins of 40 left, 30 right, 20 top and 10 bottom, `TopLeft` gets width 40 and height 20,
  // `MidCenter` gets 40, 30, 20 and 10 as its insets, and `BotRight` gets width 30 and height 10.
  for (const FS9GDirEnmu cell : {TopLeft, TopCenter, TopRight}) SetUiHeight(cell, top);
  for (const FS9GDirEnmu cell : {MidLeft, MidCenter, MidRight}) SetUiOffTop(cell, top);
  for (const FS9GDirEnmu cell : {MidLeft, MidCenter, MidRight}) SetUiOffBot(cell, bottom);
  for (const FS9GDirEnmu cell : {BotLeft, BotCenter, BotRight}) SetUiHeight(cell, bottom);
}

}  // namespace UI::MUI
