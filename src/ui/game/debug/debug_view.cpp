#include "ui/game/debug/debug_view.h"

#include <cmath>

#include <fmt/format.h>

#include "base/text/number.h"
#include "core/log/log_system_manager.h"
#include "core/message/logical_message_notify.h"
#include "engine/assets/resources.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/text/label.h"
#include "engine/scene/node.h"
#include "resource/download/download_global.h"
#include "ui/game/debug/debug_counters.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_panel_ctrl.h"

namespace DebugUI {
namespace {

constexpr Engine::Color kGood{0.f, 1.f, 0.f, 1.f};
constexpr Engine::Color kPoor{1.f, 0.92156863f, 0.015686275f, 1.f};
constexpr int kGoodFps = 30;

template <class T>
Ref<T> ChildControl(const Ref<Engine::Node>& root, std::string_view name) {
  const Ref<Engine::Node> node = root->FindChild(name);
  return node ? node->GetComponent<T>() : nullptr;
}

void SetActive(const Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void SetText(const Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->set_text(text);
}

}  // namespace

std::string MebibyteText(int64_t bytes) {
  const double thousandths = std::nearbyint(static_cast<double>(bytes) / 1048576.0 * 1000.0);  // ties to even
  return Text::FromDouble(thousandths / 1000.0 + 0.0);                                         // + 0 turns -0 into 0
}

DebugTest::DebugTest(const Ref<Engine::Node>& panel) { SetActive(panel, false); }

void DebugTest::HideOrShowUI() {
  if (!test1) test1 = Engine::Node::Find("UICamera");
  if (!test2) test2 = Engine::Node::Find("UIFloatAndHeadInfoRoot");
  for (const Ref<Engine::Node>& node : {test1, test2}) {
    if (node) node->SetActive(!node->activeSelf());
  }
}

DebugView& DebugView::Init() {
  if (m_Panel_Main) return *this;
  PingMgr::Instance().Init();
  const Ref<Engine::Node> prefab = Engine::Resources::Load<Engine::Node>(c_strViewPath);
  const Ref<Engine::Node> layer = GIU::panelCtrl ? GIU::panelCtrl->GetInfoLayerTf() : nullptr;
  if (!prefab) return *this;
  Build(prefab->Clone(layer));

  FPSCalculate::Instance().Init();
  FPSCalculate::AddFpsChanged({this, &DebugView::OnFPS});
  if (!m_bListening) {
    LogicalMessageNotify::Instance().AddNotify(ELogicalMessageType::RecvPing, {this, &DebugView::OnRecvPing});
    m_bListening = true;
  }
  OnRecvPing(PingMgr::Instance().Ping(), {});
  return *this;
}

void DebugView::Build(const Ref<Engine::Node>& panel) {
  m_Panel_Main = panel;
  m_strBuffer.reserve(1024);

  m_LogView = New<LogView>();  // from now on the log system hands it what it passes on
  m_LogView->Bind(panel->FindChild("LogTab"));
  m_ProfilerView = New<ProfilerView>();
  m_ProfilerView->Bind(panel->FindChild("ProfilerTab"));
  m_TestView = New<DebugTest>(panel->FindChild("Test"));

  m_Button_OpenClose = ChildControl<Engine::Button>(panel, "OpenCloseButton");
  m_Button_Log = ChildControl<Engine::Button>(panel, "LogButton");
  m_Button_Profiler = ChildControl<Engine::Button>(panel, "ProfilerButton");
  m_Text_FPS = ChildControl<Engine::Label>(panel, "FPS");
  m_Text_Ping = ChildControl<Engine::Label>(panel, "Ping");
  m_Text_Memory = ChildControl<Engine::Label>(panel, "Memory");
  m_Text_MemoryHeap = ChildControl<Engine::Label>(panel, "MemoryHeap");
  m_Text_MemoryLua = ChildControl<Engine::Label>(panel, "MemoryLua");
  m_Text_MemoryLuaMax = ChildControl<Engine::Label>(panel, "MemoryLuaMax");
  m_Text_MemoryAndroid = ChildControl<Engine::Label>(panel, "MemoryAndroid");
  m_Text_MemoryAndroidMax = ChildControl<Engine::Label>(panel, "MemoryAndroidMax");
  m_Text_DownloadRequest = ChildControl<Engine::Label>(panel, "DownloadRequest");
  m_Text_DownloadActual = ChildControl<Engine::Label>(panel, "DownloadActual");

  OpenAndClose(false);
  ShowLogTab(false);
  ShowProfilerTab(false);
  AddListen();
  Hide();
}

DebugView& DebugView::Show() {
  SetActive(m_Panel_Main, true);
  return *this;
}

DebugView& DebugView::Hide() {
  SetActive(m_Panel_Main, false);
  return *this;
}

void DebugView::OpenAndClose(bool open) {
  if (!m_Panel_Main) return;
  m_bIsExpand = open;
  if (m_Button_Log) SetActive(&m_Button_Log->node(), open);
  if (m_Button_Profiler) SetActive(&m_Button_Profiler->node(), open);
  const Ref<Engine::Node> caption = m_Button_OpenClose ? m_Button_OpenClose->node().FindInTree("Text") : nullptr;
  if (caption) SetText(caption->GetComponent<Engine::Label>(), open ? "关闭" : "打开");
}

void DebugView::OnOpenOrClose() {
  if (m_bIsExpand) {
    Collapse();
  } else {
    Expand();
  }
}

void DebugView::Expand() {
  if (!m_Panel_Main) return;
  OpenAndClose(true);
  OnShowLog();
}

void DebugView::Collapse() {
  if (!m_Panel_Main) return;
  OpenAndClose(false);
  ShowLogTab(false);
  ShowProfilerTab(false);
}

void DebugView::OnShowLog() { ShowTab(ViewType::Log); }

void DebugView::OnShowProfiler() { ShowTab(ViewType::Profiler); }

void DebugView::ShowTab(ViewType type) {
  if (!m_Panel_Main) return;
  ShowLogTab(type == ViewType::Log);
  ShowProfilerTab(type == ViewType::Profiler);
  m_bShowType = type;
}

void DebugView::ShowLogTab(bool show) {
  if (show) {
    m_LogView->Show();
  } else {
    m_LogView->Hide();
  }
}

void DebugView::ShowProfilerTab(bool show) {
  if (show) {
    m_ProfilerView->Show();
  } else {
    m_ProfilerView->Hide();
  }
}

void DebugView::OnRecvPing(const Any& value, const Any& /*attachParam*/) {
  if (!m_Panel_Main) return;
  m_strBuffer.clear();
  fmt::format_to(std::back_inserter(m_strBuffer), "Ping:{}", PingMgr::ToPing(value));
  SetText(m_Text_Ping, m_strBuffer);
}

void DebugView::OnFPS(int fps) {
  if (!m_Panel_Main) return;
  m_strBuffer.clear();
  fmt::format_to(std::back_inserter(m_strBuffer), "FPS:{}", fps);
  SetText(m_Text_FPS, m_strBuffer);
  if (m_Text_FPS) m_Text_FPS->set_color(fps >= kGoodFps ? kGood : kPoor);
  SetText(m_Text_DownloadRequest, "DLR:" + MebibyteText(Download::DownloadGlobal::DownloadRequestSize));
  SetText(m_Text_DownloadActual, "DLA:" + MebibyteText(Download::DownloadGlobal::DownloadActualSize));
}

void DebugView::AddListen() {
  if (m_Button_OpenClose) m_Button_OpenClose->onClick().AddListener({this, &DebugView::OnOpenOrClose});
  if (m_Button_Log) m_Button_Log->onClick().AddListener({this, &DebugView::OnShowLog});
  if (m_Button_Profiler) m_Button_Profiler->onClick().AddListener({this, &DebugView::OnShowProfiler});
}

}  // namespace DebugUI
