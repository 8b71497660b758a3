#include "ui/game/debug/modify_game_config.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include <fmt/format.h>
#include <imgui.h>

#include "base/text/text.h"
#include "core/log/log_system.h"
#include "engine/platform/application.h"
#include "engine/render/immediate/immediate_gui.h"
#include "engine/scene/node.h"
#include "engine/web/web_request.h"

namespace {

constexpr std::string_view kSecureScheme = "https://";
constexpr std::string_view kForbiddenInName = "?#\\:%";

/// The one open panel's node.
Ref<Engine::Node>& PanelNode() {
  static auto& node = *new Ref<Engine::Node>;
  return node;
}

}  // namespace

void ModifyGameConfig::Open() {
  if (PanelNode()) PanelNode()->Destroy();
  PanelNode() = New<Engine::Node>("ModifyGameConfig");
  PanelNode()->MarkPersistent();
  PanelNode()->AddComponent<ModifyGameConfig>();
}

void ModifyGameConfig::OnCreate() {
  LogSystem::Log("ModifyGameConfig.Awake，我要开始修改配置");
  m_ShowPanal = true;
  m_targetPath = IP2Fordel();
  m_drawer = {this, &ModifyGameConfig::DrawPanel};
  Engine::ImmediateGui::AddDrawer(m_drawer);
}

void ModifyGameConfig::OnDestroy() { Engine::ImmediateGui::RemoveDrawer(m_drawer); }

void ModifyGameConfig::set_inputDownLoad(const std::string& address) {
  m_inputDownLoad = address;
  const size_t kept = std::min(address.size(), sizeof m_typed - 1);
  std::copy_n(address.begin(), kept, m_typed);
  m_typed[kept] = '\0';
}

std::string ModifyGameConfig::IP2Fordel() { return Engine::Application::dataPath() + "/"; }

std::string ModifyGameConfig::GetRunPlatform() { return "Data"; }

std::string ModifyGameConfig::GetTargetPath() const { return m_targetPath + "/" + GetRunPlatform() + "/"; }

std::string_view ModifyGameConfig::FileNameOf(std::string_view address) {
  const size_t slash = address.rfind('/');
  return slash == address.npos ? address : address.substr(slash + 1);
}

std::string ModifyGameConfig::CheckAddress(std::string_view address) {
  if (!Text::ToLower(address.substr(0, kSecureScheme.size())).starts_with(kSecureScheme))
    return "只接受 https 地址，拒绝替换";
  // The name is the last part of the path: an address without a path would take it from the host, and one with a
  // query or fragment from what follows the path.
  if (address.substr(kSecureScheme.size()).find('/') == std::string_view::npos) return "地址没有文件路径，拒绝替换";
  if (address.find_first_of("?#") != std::string_view::npos) return "地址不能带查询或片段，拒绝替换";
  const std::string_view name = FileNameOf(address);
  if (name.empty() || name == "." || name == ".." || Text::Contains(name, "..")) return "文件名无效，拒绝替换";
  for (const char c : name) {
    if (kForbiddenInName.find(c) != kForbiddenInName.npos || static_cast<unsigned char>(c) < 0x20)
      return "文件名只能是普通文件名（不带查询、反斜杠或百分号），拒绝替换";
  }
  return "";
}

void ModifyGameConfig::ChangeBtn() {
  LogSystem::Log("You click ChangeBtn.");
  const std::string address(Text::Trim(m_inputDownLoad));
  const std::string target = GetTargetPath() + std::string(FileNameOf(address));
  AddResult(fmt::format("你想要用远程-->{}<--文件，\n替换本地-->{}<--文件 。。。\n", address, target));
  if (address.empty()) return;
  if (const std::string refusal = CheckAddress(address); !refusal.empty()) {
    AddResult(refusal + "\n");
    return;
  }
  StartRoutine(WebRequest(address, target));
}

Engine::Routine ModifyGameConfig::WebRequest(std::string address, std::string target) {
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(address);
  co_await request->Send();
  const int status = request->responseCode();
  if (!request->error().empty() || status < 200 || status >= 300) {
    AddResult((request->error().empty() ? fmt::format("HTTP {}", status) : request->error()) + "\n");
    co_return;
  }
  if (const std::string failure = ReplaceFile(target, request->data()); !failure.empty()) {
    AddResult(failure + "\n");
    co_return;
  }
  LogSystem::Log("====>>save:" + target);
  AddResult("替换成功，重启游戏后测试 。。。\n");
}

std::string ModifyGameConfig::ReplaceFile(const std::string& target, std::span<const uint8_t> bytes) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(fs::path(target).parent_path(), error);
  const std::string temporary = target + ".download";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      fs::remove(temporary, error);
      return "写入失败：" + temporary;
    }
  }
  fs::rename(temporary, target, error);
  if (!error) return "";
  fs::remove(temporary, error);
  return "替换失败：" + target;
}

void ModifyGameConfig::AddResult(std::string_view line) { m_resultText += line; }

void ModifyGameConfig::DrawPanel() {
  if (!m_ShowPanal) return;
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  const int w = static_cast<int>(screen.x);
  const int h = static_cast<int>(screen.y);

  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(screen);
  ImGui::Begin(
      "修改 GameConfig.ini 面板", nullptr,
      ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoScrollbar);
  // Places are measured from the top left of the window's contents, below its title bar.
  const auto at = [start = ImGui::GetCursorStartPos()](int x, int y) {
    ImGui::SetCursorPos({start.x + static_cast<float>(x), start.y + static_cast<float>(y)});
  };
  at(w - 200, 0);
  if (ImGui::Button("关闭修改面板", {100, 50})) Close();
  at(w / 2 - 300, h / 2 - 160);
  ImGui::SetNextItemWidth(600);
  if (ImGui::InputText("##address", m_typed, sizeof m_typed)) m_inputDownLoad = m_typed;
  at(w / 2 - 50, h / 2 - 80);
  if (ImGui::Button("替换", {100, 50})) ChangeBtn();
  at(w / 2 - 250, h / 2);
  DrawResult();
  ImGui::End();
}

void ModifyGameConfig::DrawResult() {
  ImGui::BeginChildFrame(ImGui::GetID("##result"), {500, 250});
  ImGui::PushTextWrapPos(0.f);
  ImGui::TextUnformatted(m_resultText.data(), m_resultText.data() + m_resultText.size());
  ImGui::PopTextWrapPos();
  // A new line scrolls the box down to it.
  if (std::exchange(m_resultShown, m_resultText.size()) != m_resultText.size()) ImGui::SetScrollHereY(1.f);
  ImGui::EndChildFrame();
}
