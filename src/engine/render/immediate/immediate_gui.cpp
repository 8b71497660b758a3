/*
 * Passes every call on to the one `ImmediatePass` instance and keeps no state itself, so users of
 * the public header do not depend on the internal one.
 */
#include "engine/render/immediate/immediate_gui.h"

#include "engine/render/immediate/internal/immediate_pass.h"

namespace Engine {

void ImmediateGui::AddDrawer(const Delegate<void()>& drawer) { ImmediatePass::Instance().AddDrawer(drawer); }
void ImmediateGui::RemoveDrawer(const Delegate<void()>& drawer) { ImmediatePass::Instance().RemoveDrawer(drawer); }
int ImmediateGui::drawerCount() { return ImmediatePass::Instance().drawerCount(); }
bool ImmediateGui::hasPointer() { return ImmediatePass::Instance().input().hasPointer(); }
bool ImmediateGui::hasKeyboard() { return ImmediatePass::Instance().input().hasKeyboard(); }

}  // namespace Engine
