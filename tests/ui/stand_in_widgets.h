#pragma once

#include <functional>
#include <vector>

#include "ui/framework/event/ui_evt_comp.h"
#include "ui/widgets/core/m_ui_base.h"

void RegisterTypes_ui_tests();

namespace UiTest {

/// Registers the types of the tests' stand-ins, so that nodes carrying them can be cloned.
inline void RegisterStandIns() { [[maybe_unused]] static const bool once = (RegisterTypes_ui_tests(), true); }

/// An interactive widget that notes the kinds it hears and runs `onEvent` on each. Clones copy it.
class DragWidget : public UI::MUI::MUIBase, public UI::UiEvent::IUiEvtWidget {
 public:
  float DoubleClickDelay() const override { return 0.f; }
  void DispatchEvent(UI::UiEvent::UiEvtEnum type, const Ref<Engine::PointerEventData>& /*eventData*/) override {
    Heard(type);
  }
  void DispatchEvent(UI::UiEvent::UiEvtEnum type, bool /*toParent*/) override { Heard(type); }

  NATIVE std::vector<UI::UiEvent::UiEvtEnum> heard;
  NATIVE std::function<void(UI::UiEvent::UiEvtEnum)> onEvent;

 private:
  void Heard(UI::UiEvent::UiEvtEnum type) {
    heard.push_back(type);
    if (onEvent) onEvent(type);
  }
};

}  // namespace UiTest
