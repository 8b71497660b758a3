#include "ui/game/head_info/head_info_manager.h"

#include "base/ask_for_memory.h"
#include "core/frame/updater_manager.h"
#include "core/log/log_system.h"
#include "engine/platform/log.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "logic/object/logic_object_base.h"
#include "ui/game/giu.h"
#include "ui/game/head_info/head_dyn_eft_dw_item.h"
#include "ui/game/ui_g_panel_ctrl.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/widgets/container/m_panel.h"
#include "ui/widgets/graphic/m_drawer.h"
#include "ui/widgets/graphic/m_text.h"

using HeadInfo::HeadInfoComponent;
using HeadInfo::HeadItemBase;
using UI::DynDraw::DynItemBase;

void HeadInfoManager::Init() {
  Ref<UI::MUI::MUIBase> panel = m_panel.Lock();
  if (!panel && GIU::resMgr && GIU::panelCtrl) {
    const Ref<Engine::Node> prefab = Cast<Engine::Node>(GIU::resMgr->TryLoadPanelPrefab(kBundle, kPanel));
    panel = prefab ? GIU::panelCtrl->TryLoadFloatOrHeadInfoPanel(prefab) : nullptr;
    m_panel = panel;
  }
  if (panel) {
    TakeTemplates(*panel);
  } else {
    LogSystem::LogError(fmt::format("overhead information has no panel \"{}\" in \"{}\"", kPanel, kBundle));
  }
  m_compList->Clear();
  if (std::exchange(m_registered, true)) return;
  if (const Ref<Updater::UpdaterManager> driver = Updater::UpdaterManager::Instance()) {
    driver->RegisterLateUpdater({this, &HeadInfoManager::LateUpdate}, "HeadInfoManager");
  } else {
    m_registered = false;
  }
}

void HeadInfoManager::TakeTemplates(UI::MUI::MUIBase& panel) {
  const Ref<UI::MUI::MDrawer> drawer = Cast<UI::MUI::MDrawer>(panel.FindChild("Drawer", true));
  if (drawer) drawer->set_itemNumWhenClear(kDrawerKeptItems);
  m_Drawer = drawer;
  HeadItemBase::set_ImgBase(Cast<UI::MUI::MImage>(panel.FindChild("HeadImg", true)));
  HeadItemBase::set_TxtBase(Cast<UI::MUI::MText>(panel.FindChild("HeadText", true)));
  HeadItemBase::set_BottomTextCon(panel.FindChild("BottomTextCon", true));
  HeadItemBase::set_PlayerHeadInfo(panel.FindChild("PlayerHeadInfo", true));
}

Ref<HeadInfoComponent> HeadInfoManager::GetAddHeadInfoComp(const Ref<LogicObjectBase>& obj) {
  if (!obj) return nullptr;
  if (Ref<HeadInfoComponent> held = obj->GetComponent<HeadInfoComponent>()) return held;
  const Ref<HeadInfoComponent> comp = obj->GetOrAddComponent<HeadInfoComponent>();
  m_compList->Add(comp);
  return comp;
}

Ref<DynItemBase> HeadInfoManager::CreateText(const Ref<LogicObjectBase>& obj, const std::string& key,
                                             const std::string& text) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddText(key, text) : nullptr;
}

Ref<DynItemBase> HeadInfoManager::CreateImage(const Ref<LogicObjectBase>& obj, const std::string& key,
                                              const std::string& url) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddImage(key, url) : nullptr;
}

Ref<DynItemBase> HeadInfoManager::CreateImage9P(const Ref<LogicObjectBase>& obj, const std::string& key,
                                                const std::string& url) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddImage9P(key, url) : nullptr;
}

Ref<DynItemBase> HeadInfoManager::CreateEffect(const Ref<LogicObjectBase>& obj, const std::string& key,
                                               const std::string& url) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddEffect(key, url) : nullptr;
}

Ref<DynItemBase> HeadInfoManager::CreatePlayerItem(const Ref<LogicObjectBase>& obj, const std::string& key) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddPlayerItem(key) : nullptr;
}

void HeadInfoManager::SetShowOrHide(const Ref<LogicObjectBase>& obj, bool isShow) {
  if (!obj) return;
  if (const Ref<HeadInfoComponent> comp = obj->GetComponent<HeadInfoComponent>()) comp->SetShow(isShow);
}

float HeadInfoManager::GetLogicObjectToCarmeraDis(const Ref<LogicObjectBase>& obj) {
  const Ref<Engine::Camera> camera = Engine::Camera::main();
  if (!obj || !camera) return 0.f;
  return Vector3::Distance(obj->GetPosition(), camera->node().position());
}

void HeadInfoManager::RemoveCom(const Ref<HeadInfoComponent>& com) { m_compList->Remove(com); }

namespace {

/// A crowd's components, their owners and their items lie apart on the heap, and drawing them waited on memory for
/// each in turn. They are asked for a few components ahead of the walk, which goes from the last to the first, in
/// steps that each read only what the step before asked for.
void AskAhead(const std::vector<Ref<HeadInfo::HeadInfoComponent>>& comps, int i) {
  constexpr int kAhead = 2;
  if (i >= 3 * kAhead) AskForMemory(comps[i - 3 * kAhead].get());
  if (i >= 2 * kAhead) {
    if (const HeadInfo::HeadInfoComponent* comp = comps[i - 2 * kAhead].get()) comp->AskAhead(0);
  }
  if (i >= kAhead) {
    if (const HeadInfo::HeadInfoComponent* comp = comps[i - kAhead].get()) comp->AskAhead(1);
  }
}

}  // namespace

void HeadInfoManager::LateUpdate() {
  const Ref<UI::MUI::MDrawer> drawer = m_Drawer.Lock();
  if (!drawer) return;
  drawer->StartDraw();
  HeadInfo::HeadDynEftDwItem::DrawersStart();
  if (!GIU::screenMgr) return EndDraw(*drawer);
  // One mapping of the main camera into the overhead canvas for every head this frame.
  GIU::screenMgr->TakeScenePointMapping(m_mapping, GIU::screenMgr->uiSceneRoot, nullptr);
  // Last to first, by index, on a copy of each entry; one object's fault costs the others nothing.
  for (int i = m_compList->Count(); i-- > 0;) {
    if (i >= m_compList->Count()) continue;
    AskAhead(m_compList->items(), i);
    const Ref<HeadInfoComponent> comp = (*m_compList)[i];
    Engine::Guarded([&] { comp->DrawerHeadItem(drawer, m_mapping); });
  }
  EndDraw(*drawer);
}

void HeadInfoManager::EndDraw(UI::MUI::MDrawer& drawer) {
  drawer.EndDraw();
  HeadInfo::HeadDynEftDwItem::DrawersEnd();
}
