#pragma once

#include "ui/widgets/core/m_ui_inter_active_base.h"

namespace Engine {
class Canvas;
}

namespace UI::MUI {

/// The root canvas of the UI: the one `uiRoot` that every widget finds above it. It uses the canvas on its node and
/// never adds one.
class MCanvas : public MUIInterActiveBase {
 public:
  MCanvas() : MUIInterActiveBase(UiTypeEnmu::canvas) {}

  PROPERTY virtual Ref<Engine::Canvas> uCanvas() const { return m_uCanvas.Lock(); }
  virtual void set_uCanvas(const Ref<Engine::Canvas>& value) { m_uCanvas = value; }
  /// The canvas in use, none when the node has none.
  Ref<Engine::Canvas> GetAddCanvas() override;

 protected:
  /// Takes the node's canvas when none was set.
  void OnAwake() override;
  bool IsCanvas() const override { return true; }

 private:
  STORED Weak<Engine::Canvas> m_uCanvas;
};

/// A plain rectangle, for layout.
class MRect : public MUIInterActiveBase {
 public:
  MRect() : MUIInterActiveBase(UiTypeEnmu::rect) {}
};

}  // namespace UI::MUI
