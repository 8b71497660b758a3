/*
 * Log messages go from the engine's log event through Receive into a bounded queue, whether or not
 * the panel shows. Showing the panel only registers DrawPanel as a drawer, and each draw reads the
 * queue afresh. A typed code goes from DrawAccessField to TryAccessCode, which compares it with
 * the setting.
 */
#include "ui/game/debug/log_record_viewer.h"

#include <imgui.h>

#include "core/config/global_config.h"
#include "engine/render/immediate/immediate_gui.h"

namespace {

ImVec4 ColourOf(Engine::LogType type) {
  switch (type) {
    case Engine::LogType::Error:
    case Engine::LogType::Assert:
    case Engine::LogType::Exception:
      return {1.f, 0.3f, 0.3f, 1.f};
    case Engine::LogType::Warning:
      return {1.f, 0.92f, 0.02f, 1.f};
    case Engine::LogType::Log:
      break;
  }
  return {1.f, 1.f, 1.f, 1.f};
}

}  // namespace

LogRecordViewer::LogRecordViewer() : m_drawer(this, &LogRecordViewer::DrawPanel) {
  Engine::Log::received().AddListener({this, &LogRecordViewer::Receive});
}

void LogRecordViewer::set_isShowRecordPanel(bool show) {
  m_showRecordPanel = show;
  if (show) {
    Engine::ImmediateGui::AddDrawer(m_drawer);
  } else {
    Engine::ImmediateGui::RemoveDrawer(m_drawer);
  }
}

// The oldest record leaves before the new one enters. Nothing else adds to the queue, so a test
// for equality is enough to hold the limit.
void LogRecordViewer::Receive(const std::string& message, const std::string& stack, Engine::LogType type) {
  if (m_records.size() == kMaxRecords) m_records.pop_front();
  m_records.push_back({message, stack, type});
}

bool LogRecordViewer::TryAccessCode(const std::string& code) {
  // An empty setting refuses every code; otherwise an empty entry would match it.
  const std::string expected = GlobalConfig::GetValue(kAccessCodeKey);
  if (expected.empty() || code != expected) return false;
  OpenConfigPanel.TryInvoke();
  return true;
}

void LogRecordViewer::DrawPanel() {
  ImGui::SetNextWindowSize({520, 320}, ImGuiCond_FirstUseEver);
  ImGui::Begin("Log records");
  if (ImGui::Button("Clear")) Clear();
  if (!GlobalConfig::GetValue(kAccessCodeKey).empty()) DrawAccessField();
  ImGui::Separator();
  ImGui::BeginChild("records");
  // The index is unsigned, so it is tested before it is lowered: three records give 2, 1, 0, and
  // an empty queue gives no pass.
  for (size_t i = m_records.size(); i-- > 0;) {
    const Record& record = m_records[i];
    ImGui::PushStyleColor(ImGuiCol_Text, ColourOf(record.type));
    // Passed as an argument, since a percent sign in a message used as the format would be read as
    // a conversion.
    ImGui::TextWrapped("%s", record.text.c_str());
    if (!record.stack.empty()) ImGui::TextWrapped("%s", record.stack.c_str());
    ImGui::PopStyleColor();
  }
  ImGui::EndChild();
  ImGui::End();
}

void LogRecordViewer::DrawAccessField() {
  ImGui::SameLine();
  ImGui::SetNextItemWidth(160);
  const bool entered = ImGui::InputText("Access code", m_typedCode, sizeof m_typedCode,
                                        ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue);
  if (entered) {
    TryAccessCode(m_typedCode);
    m_typedCode[0] = '\0';
  }
}
