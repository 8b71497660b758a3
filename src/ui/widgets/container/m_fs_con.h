#pragma once

#include <cstdint>
#include <vector>

#include "ui/widgets/core/m_ui_inter_active_base.h"

namespace UI::MUI {

/// A container that reaches past the safe area to the screen edges. Stretched over the safe-area root in its template,
/// it takes the screen manager's full-screen offsets as its own corner offsets, and follows them while it listens: from
/// creation when `AutoStartListen` is set, until `StopListen` or release.
class MFSCon : public MUIInterActiveBase {
 public:
  static inline bool AutoStartListen = true;

  MFSCon() : MUIInterActiveBase(UiTypeEnmu::fscon) {}

  /// Lays the container out now and again on every change of the margins.
  virtual void StartListen();
  virtual void StopListen();
  virtual void RefreshFsSize();

  void Release() override;

 protected:
  using MUIInterActiveBase::MUIInterActiveBase;

  void OnAwake() override;
};

/// The cells of a nine-grid container.
enum class FS9GDirEnmu : int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MidLeft = 3,
  MidCenter = 4,
  MidRight = 5,
  BotLeft = 6,
  BotCenter = 7,
  BotRight = 8,
};

/// A full-screen container that also sizes up to nine cell widgets: the safe area in the middle, the four margin
/// strips along it and the four corner blocks. The template anchors the cells (corners to their corner, edges and
/// centre stretched along the margins); only their sizes and insets are set here. Empty cells are skipped.
class MFS9GCon : public MFSCon {
 public:
  static constexpr int FS9GDirMaxNum = 9;

  MFS9GCon() : MFSCon(UiTypeEnmu::fs9gcon) {}

  virtual void SetGridUi(FS9GDirEnmu pos, const Ref<MUIBase>& ui);
  /// An index outside the nine cells changes nothing.
  virtual void SetGridUi(int pos, const Ref<MUIBase>& ui);
  virtual Ref<MUIBase> GetGridUi(FS9GDirEnmu pos);
  /// None for an index outside the nine cells.
  virtual Ref<MUIBase> GetGridUi(int pos);
  virtual void SetUiWidth(FS9GDirEnmu pos, float v);
  virtual void SetUiHeight(FS9GDirEnmu pos, float v);
  virtual void SetUiOffLeft(FS9GDirEnmu pos, float v);
  virtual void SetUiOffRight(FS9GDirEnmu pos, float v);
  virtual void SetUiOffTop(FS9GDirEnmu pos, float v);
  virtual void SetUiOffBot(FS9GDirEnmu pos, float v);

  void RefreshFsSize() override;

 private:
  /// The cell's widget, or none for an empty cell or a value outside the nine.
  Ref<MUIBase> Cell(FS9GDirEnmu pos) const;
  /// Writes one size or inset of a cell that holds a widget.
  void SetCell(FS9GDirEnmu pos, void (MComp::*set)(float), float v) const;

  /// Nine entries here; a template may bring fewer, and the missing ones count as empty.
  STORED std::vector<Weak<MUIBase>> m_grids = std::vector<Weak<MUIBase>>(FS9GDirMaxNum);
};

}  // namespace UI::MUI
