/*
 * Finds the node's canvas once, at creation, and only when none was set before.
 */
#include "ui/widgets/container/m_canvas.h"

#include "engine/controls/canvas/canvas.h"

namespace UI::MUI {

Ref<Engine::Canvas> MCanvas::GetAddCanvas() { return uCanvas(); }

void MCanvas::OnAwake() {
  MUIInterActiveBase::OnAwake();
  if (!m_uCanvas) m_uCanvas = node().GetComponent<Engine::Canvas>();
}

}  // namespace UI::MUI
