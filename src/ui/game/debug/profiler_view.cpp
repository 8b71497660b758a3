#include "ui/game/debug/profiler_view.h"

#include "engine/scene/node.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/debug/lua_profilers.h"
#include "ui/game/debug/memory_profiler.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/graphic/m_ui_graphic_base.h"

namespace DebugUI {

void NetProfiler::Start() {
  ProfilerBase::Start();
  if (UI::UIUtil::useZWrite) SetZWrite(false);
}

void NetProfiler::Stop() {
  ProfilerBase::Stop();
  if (!UI::UIUtil::useZWrite) SetZWrite(true);
}

void NetProfiler::SetZWrite(bool on) {
  UI::UIUtil::useZWrite = on;
  RefreshLbl();
  if (GIU::screenMgr) RefreshZTest(GIU::screenMgr->GetuiRootNode().get());
}

void NetProfiler::RefreshLbl() { m_Label = std::string("深度检测-") + (UI::UIUtil::useZWrite ? "True" : "False"); }

void NetProfiler::RefreshZTest(Engine::Node* node) {
  if (!node) return;
  if (const Ref<UI::MUIGraphicBase> widget = node->GetComponent<UI::MUIGraphicBase>()) widget->RefreshMaterial();
  for (int i = 0; i < node->childCount(); ++i) RefreshZTest(&node->GetChild(i));
}

ProfilerView::ProfilerView()
    : m_ProfilerList{New<LuaMemoryProfiler>(), New<LuaRuntimeProfiler>(), New<ResourceProfiler>(),
                     New<DownloadProfiler>(),  New<MonoPoolProfiler>(),   New<NetProfiler>(),
                     New<MemoryProfiler>()} {}

void ProfilerView::Show() {
  m_bShown = true;
  ChangeType(ProfilerType::None);
}

void ProfilerView::Hide() {
  m_bShown = false;
  ChangeType(ProfilerType::None);
}

void ProfilerView::ChangeType(ProfilerType type) {
  for (size_t i = 0; i < m_ProfilerList.size(); ++i) {
    const Ref<ProfilerBase> profiler = m_ProfilerList[i];
    if (static_cast<int>(i) == static_cast<int>(type)) {
      if (!profiler->IsStart()) profiler->Start();
    } else if (profiler->IsStart()) {
      profiler->Stop();
    }
  }
}

Ref<ProfilerBase> ProfilerView::Profiler(ProfilerType type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(m_ProfilerList.size())) return nullptr;
  return m_ProfilerList[index];
}

}  // namespace DebugUI
