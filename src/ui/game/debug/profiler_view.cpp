#include "ui/game/debug/profiler_view.h"

#include "core/frame/custom_timer.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/controls/scrolling/scroll_rect.h"
#include "engine/controls/text/label.h"
#include "engine/controls/text_input/input_field.h"
#include "engine/scene/node.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/debug/lua_profilers.h"
#include "ui/game/debug/memory_profiler.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/graphic/m_ui_graphic_base.h"

namespace DebugUI {
namespace {

constexpr float kPageRefreshSeconds = 0.2f;
/// Room below a sized report.
constexpr float kContentPadding = 30.f;

/// What a field needs to show its text whole: the text's preferred height and the field's padding around it.
float PreferredHeight(Engine::InputField& field) {
  const float height = Engine::RectTransform::Of(field.node()).rect().height;
  const Ref<Engine::Label>& text = field.textComponent();
  if (!text) return height;
  return text->preferredHeight() + height - Engine::RectTransform::Of(text->node()).rect().height;
}

}  // namespace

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

void NetProfiler::BindPage(const Ref<Engine::Node>& button) {
  const Ref<Engine::Node> label = button ? button->FindChild("Text") : nullptr;
  m_lblTab = label ? label->GetComponent<Engine::Label>() : nullptr;
  RefreshLbl();
}

void NetProfiler::RefreshLbl() {
  m_Label = std::string("深度检测-") + (UI::UIUtil::useZWrite ? "True" : "False");
  if (m_lblTab) m_lblTab->set_text(m_Label);
}

void NetProfiler::RefreshZTest(Engine::Node* node) {
  if (!node) return;
  if (const Ref<UI::MUI::MUIGraphicBase> widget = node->GetComponent<UI::MUI::MUIGraphicBase>())
    widget->RefreshMaterial();
  for (int i = 0; i < node->childCount(); ++i) RefreshZTest(&node->GetChild(i));
}

ProfilerView::ProfilerView()
    : m_ProfilerList{New<LuaMemoryProfiler>(), New<LuaRuntimeProfiler>(), New<ResourceProfiler>(),
                     New<DownloadProfiler>(),  New<MonoPoolProfiler>(),   New<NetProfiler>(),
                     New<MemoryProfiler>()} {}

ProfilerView::~ProfilerView() { CustomTimerController::Instance().RemoveListener(m_RefreshTimer); }

void ProfilerView::Bind(const Ref<Engine::Node>& root) {
  m_Root = root;
  if (!root) return;
  BindButton(root, "LuaMemory", &ProfilerView::OnLuaMemoryClick);
  BindButton(root, "LuaRunTime", &ProfilerView::OnLuaRunTimeClick);
  BindButton(root, "Resource", &ProfilerView::OnResourceClick);
  BindButton(root, "Download", &ProfilerView::OnDownloadClick);
  BindButton(root, "Mono", &ProfilerView::OnMonoClick);
  BindButton(root, "Net", &ProfilerView::OnNetClick);
  BindButton(root, "Memory", &ProfilerView::OnMemoryClick);
  const Ref<Engine::Node> pages = root->FindChild("Pages");
  const auto page = [&](std::string_view name) { return pages ? pages->FindChild(name) : nullptr; };
  Profiler(ProfilerType::LuaMemory)->BindPage(page("Lua"));
  Profiler(ProfilerType::LuaRunTime)->BindPage(page("LuaRunTime"));
  Profiler(ProfilerType::Memory)->BindPage(page("Memory"));
  // The depth switch shows its state on its own button.
  Profiler(ProfilerType::Net)->BindPage(root->FindChild("Net"));
  const Ref<Engine::Node> scroll = root->FindChild("Scroll View");
  m_Scroll_Content = scroll ? scroll->GetComponent<Engine::ScrollRect>() : nullptr;
  const Ref<Engine::Node> text = root->FindInTree("PageText");
  m_PageLabel = text ? text->GetComponent<Engine::Label>() : nullptr;
  if (m_PageLabel && !m_RefreshTimer) {
    m_RefreshTimer =
        CustomTimerController::Instance().AddListener({this, &ProfilerView::RefreshPage}, {}, kPageRefreshSeconds);
  }
  root->SetActive(m_bShown);
}

void ProfilerView::BindButton(const Ref<Engine::Node>& root, std::string_view name, void (ProfilerView::*click)()) {
  const Ref<Engine::Node> node = root->FindChild(name);
  const Ref<Engine::Button> button = node ? node->GetComponent<Engine::Button>() : nullptr;
  if (button) button->onClick().AddListener({this, click});
}

void ProfilerView::RefreshPage(const Ref<CustomTimer>& /*timer*/, const Any& /*parameter*/) {
  if (!m_bShown || !m_PageLabel) return;
  const Ref<ProfilerBase> running = Profiler(m_running);
  if (!running) {
    if (!m_PageLabel->text().empty()) m_PageLabel->set_text("");
    return;
  }
  if (m_PageLabel->text() == running->PageText()) return;
  m_PageLabel->set_text(running->PageText());
  FitContent(*running);
}

void ProfilerView::FitContent(const ProfilerBase& running) {
  const Ref<Engine::InputField> field = running.CountField();
  const Ref<Engine::RectTransform> content = m_Scroll_Content ? m_Scroll_Content->content() : nullptr;
  if (!field || !content) return;
  const Vector2 size = content->sizeDelta();
  content->set_sizeDelta({size.x, m_PageLabel->preferredHeight() + PreferredHeight(*field) + kContentPadding});
}

void ProfilerView::Show() {
  m_bShown = true;
  if (m_Root) m_Root->SetActive(true);
  ChangeType(ProfilerType::None);
}

void ProfilerView::Hide() {
  m_bShown = false;
  if (m_Root) m_Root->SetActive(false);
  ChangeType(ProfilerType::None);
}

void ProfilerView::ChangeType(ProfilerType type) {
  m_running = type;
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
