#include "ui/game/ui_mgr.h"

#include "core/log/log_system.h"
#include "engine/controls/events/event_system.h"
#include "engine/scene/node.h"
#include "logic/utility/layers.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/widgets/container/m_render_layer.h"
#include "ui/widgets/core/m_ui_base.h"
#include "ui/widgets/input/m_input_field.h"

void UIMgr::Init() {
  UI::UILog::UILog::LogFunc = [](const std::string& message) { LogSystem::Log(message); };
}

void UIMgr::ParseUiCfg() {
  if (GIU::cfgMgr) GIU::cfgMgr->ParseUiCfg();
}

Ref<UI::MUI::MUIBase> UIMgr::CLoneUI(const Ref<Engine::Node>& template_, const Ref<Engine::Node>& parent,
                                     const std::string& cloneChildName) {
  if (!template_ || !GIU::uiUtil) return nullptr;
  const Ref<Engine::Node> clone = GIU::uiUtil->CLone(template_, parent, cloneChildName);
  if (!clone) return nullptr;
  if (template_->parent() != parent) ReRegisterRenderLayers(*clone);
  return clone->GetComponent<UI::MUI::MUIBase>();
}

void UIMgr::ReRegisterRenderLayers(Engine::Node& clone) {
  // The copies keep the template's links, which lead into the template's tree: each leaves the layer it was
  // registered with there, and joins the one above it now. Parents come first.
  for (const Ref<UI::MUI::MRenderLayer>& layer : clone.GetComponentsInChildren<UI::MUI::MRenderLayer>()) {
    const Ref<UI::MUI::MRenderLayer> before = Cast<UI::MUI::MRenderLayer>(layer->parentRender());
    layer->RefreshParentRender();
    if (before && before != layer->parentRender()) before->UnRegisterRenderLayer(layer);
    layer->TryRegisterToParent();
  }
}

Ref<UI::MUI::MUIBase> UIMgr::GetCurFocuseMUI() {
  const Ref<Engine::EventSystem> events = Engine::EventSystem::current();
  const Ref<Engine::Node> selected = events ? events->selected() : nullptr;
  return selected ? selected->GetComponent<UI::MUI::MUIBase>() : nullptr;
}

bool UIMgr::IsFocuseInput() { return Cast<UI::MUI::MInputField>(GetCurFocuseMUI()) != nullptr; }

int UIMgr::NameToLayer(const std::string& layerName) { return ELayerName::GetLayerByName(layerName); }

int UIMgr::NameToLayerMask(const std::string& layerName) {
  // -1 & 31 is 31: a name that is no layer gives the top bit, as scripts expect.
  return static_cast<int>(1u << (NameToLayer(layerName) & 31));
}
