#pragma once

#include <functional>
#include <vector>

#include "engine/controls/canvas/canvas.h"
#include "ui/framework/core/ui_panel_ctrl.h"
#include "ui/framework/event/ui_evt_comp.h"
#include "ui/widgets/core/m_ui_base.h"

void RegisterTypes_ui_tests();

namespace UiTest {

/// Registers the types of the tests' stand-ins, so that nodes carrying them can be cloned.
inline void RegisterStandIns() { [[maybe_unused]] static const bool once = (RegisterTypes_ui_tests(), true); }

/// The root canvas's widget.
class CanvasWidget : public UI::MUIBase {
 protected:
  bool IsCanvas() const override { return true; }
};

/// An interactive widget that notes the kinds it hears and runs `onEvent` on each. Clones copy it.
class DragWidget : public UI::MUIBase, public UI::UIEvent::IUiEvtWidget {
 public:
  float DoubleClickDelay() const override { return 0.f; }
  void DispatchEvent(UI::UIEvent::UiEvtEnum type, const Ref<Engine::PointerEventData>& /*eventData*/) override {
    Heard(type);
  }
  void DispatchEvent(UI::UIEvent::UiEvtEnum type, bool /*toParent*/) override { Heard(type); }

  NATIVE std::vector<UI::UIEvent::UiEvtEnum> heard;
  NATIVE std::function<void(UI::UIEvent::UiEvtEnum)> onEvent;

 private:
  void Heard(UI::UIEvent::UiEvtEnum type) {
    heard.push_back(type);
    if (onEvent) onEvent(type);
  }
};

/// A panel whose sort order is its canvas's, with `thickness` orders for inner canvases.
class PanelWidget : public UI::MUIBase, public UI::UICtrl::IUiSortedPanel {
 public:
  int layerNum() const override { return layer; }
  int localSortOrder() const override { return m_order; }
  void set_localSortOrder(int value) override {
    m_order = value;
    Engine::Canvas& canvas = *node().GetOrAddComponent<Engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = value;
  }
  int localSortOrderMax() const override { return m_order + thickness; }

  STORED int layer = 0;
  STORED int thickness = 0;

 private:
  int m_order = 0;
};

}  // namespace UiTest
