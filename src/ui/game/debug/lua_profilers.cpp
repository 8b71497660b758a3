/*
 * Runs two profiler pages whose figures come from global functions of the scripts. BindPage takes
 * a page's controls, Start shows the page and attaches the listeners, and Stop hides it and
 * detaches them. The memory page asks for one snapshot per click, while the run-time page switches
 * a measurement on and off, and its timer fetches the reports. Counts and texts live in the
 * profilers, so they outlast a change of controls.
 */
#include "ui/game/debug/lua_profilers.h"

#include "engine/controls/text/label.h"
#include "script/lua_manager.h"
#include "ui/game/debug/internal/profiler_page.h"

namespace DebugUI {
namespace {

/// Looks a global up until the scripts define it, then keeps it.
template <class Callback>
const Callback& Fetch(Callback& kept, std::string_view name) {
  // A failed lookup is tried again at the next call, and a found function is not looked up again.
  // The result may still be empty, so callers test it.
  if (!kept) kept = LuaManager::Instance().Bind<Callback>(name);
  return kept;
}

}  // namespace

void LuaMemoryProfiler::BindPage(const Ref<Engine::Node>& page) {
  // The listeners must leave the old controls before the members are overwritten, or ListenToPage
  // could no longer reach them. The new controls are heard at once only while the page runs;
  // otherwise Start attaches them.
  if (m_bStart) ListenToPage(false);
  m_RootNode = page;
  m_InputField_MaxCount = Page::Part<Engine::InputField>(page, "InputField_MaxCount");
  m_Record_Button = Page::Part<Engine::Button>(page, "Record_Button");
  Page::ShowNumber(m_InputField_MaxCount, m_iMaxShowCount);
  Page::Show(m_RootNode, m_bStart);
  if (m_bStart) ListenToPage(true);
}

void LuaMemoryProfiler::Start() {
  m_bStart = true;
  Page::Show(m_RootNode, true);
  ListenToPage(true);
}

void LuaMemoryProfiler::ListenToPage(bool listen) {
  Page::ListenToField(m_InputField_MaxCount, this, &LuaMemoryProfiler::OnMaxCountChanged, listen);
  Page::ListenToButton(m_Record_Button, this, &LuaMemoryProfiler::OnRecord, listen);
}

void LuaMemoryProfiler::Stop() {
  m_bStart = false;
  Page::Show(m_RootNode, false);
  m_Text_Lua.clear();
  ListenToPage(false);
}

void LuaMemoryProfiler::OnMaxCountChanged(const std::string& text) {
  // Text that yields no count leaves the last one in force.
  if (const std::optional<int> count = ParseCount(text, "LuaMemoryProfiler")) m_iMaxShowCount = *count;
}

void LuaMemoryProfiler::OnRecord() {
  // A count of zero or less asks the scripts for nothing and leaves the last snapshot in place.
  if (m_iMaxShowCount <= 0) return;
  if (const GetLuaSnapshot& snapshot = Fetch(m_LuaSnapshot, "__get_lua_snapshot"))
    m_Text_Lua = snapshot(m_iMaxShowCount);
}

LuaRuntimeProfiler::~LuaRuntimeProfiler() { CustomTimerController::Instance().RemoveListener(m_Timer); }

void LuaRuntimeProfiler::BindPage(const Ref<Engine::Node>& page) {
  if (m_bStart) ListenToPage(false);
  m_RootNode = page;
  m_InputField_MaxCount = Page::Part<Engine::InputField>(page, "InputField_MaxCount");
  m_InputField_IntervalTime = Page::Part<Engine::InputField>(page, "InputField_IntervalTime");
  m_Button_StartOrEnd = Page::Part<Engine::Button>(page, "Button_StartOrEnd");
  const Ref<Engine::Node> label = m_Button_StartOrEnd ? m_Button_StartOrEnd->node().FindChild("Text") : nullptr;
  m_Text_Button_Start = label ? label->GetComponent<Engine::Label>() : nullptr;
  Page::ShowNumber(m_InputField_MaxCount, m_iMaxShowCount);
  Page::ShowNumber(m_InputField_IntervalTime, m_iCheckInterval);
  SetButtonLabel(m_ButtonLabel.c_str());
  Page::Show(m_RootNode, m_bStart);
  if (m_bStart) ListenToPage(true);
}

Ref<Engine::InputField> LuaRuntimeProfiler::CountField() const { return m_InputField_MaxCount; }

void LuaRuntimeProfiler::Start() {
  m_bStart = true;
  Page::Show(m_RootNode, true);
  ListenToPage(true);
}

void LuaRuntimeProfiler::Stop() {
  m_bStart = false;
  // Runs even with no measurement under way, so the scripts' stop function must bear a call
  // without a start before it.
  OnEndCheck();
  Page::Show(m_RootNode, false);
  m_StringBuffer.clear();
  ListenToPage(false);
}

void LuaRuntimeProfiler::ListenToPage(bool listen) {
  Page::ListenToField(m_InputField_MaxCount, this, &LuaRuntimeProfiler::OnMaxCountChanged, listen);
  Page::ListenToField(m_InputField_IntervalTime, this, &LuaRuntimeProfiler::OnCheckIntervalChanged, listen);
  Page::ListenToButton(m_Button_StartOrEnd, this, &LuaRuntimeProfiler::OnStartOrEndCheck, listen);
}

// The label is also kept apart from the control, so BindPage can put the right one on a new button
// during a measurement.
void LuaRuntimeProfiler::SetButtonLabel(const char* label) {
  m_ButtonLabel = label;
  if (m_Text_Button_Start) m_Text_Button_Start->set_text(m_ButtonLabel);
}

void LuaRuntimeProfiler::OnMaxCountChanged(const std::string& text) {
  if (const std::optional<int> count = ParseCount(text, "LuaRuntimeProfiler")) m_iMaxShowCount = *count;
}

void LuaRuntimeProfiler::OnCheckIntervalChanged(const std::string& text) {
  if (const std::optional<int> interval = ParseCount(text, "LuaRuntimeProfiler")) m_iCheckInterval = *interval;
}

void LuaRuntimeProfiler::OnStartOrEndCheck() { m_bIsCheck ? OnEndCheck() : OnStartCheck(); }

void LuaRuntimeProfiler::OnStartCheck() {
  m_bIsCheck = true;
  // OnStartCheck can be called directly during a measurement; without this the earlier timer would
  // go on beside the new one.
  CustomTimerController::Instance().RemoveListener(m_Timer);
  m_Timer = CustomTimerController::Instance().AddListener({this, &LuaRuntimeProfiler::OnUpdate}, {},
                                                          static_cast<float>(m_iCheckInterval));
  if (const StartLuaSnapShot& start = Fetch(m_StartLuaSnapShot, "__start_report_lua")) start();
  SetButtonLabel(kStopLabel);
}

// The last report stays in m_StringBuffer to be read; Stop is what clears it.
void LuaRuntimeProfiler::OnEndCheck() {
  m_bIsCheck = false;
  CustomTimerController::Instance().RemoveListener(m_Timer);
  m_Timer = nullptr;
  if (const StopLuaSnapShot& stop = Fetch(m_StopLuaSnapShot, "__stop_report_lua")) stop();
  SetButtonLabel(kStartLabel);
}

// The count is read at each report, so an edit shows in the next one, while the interval was fixed
// when the timer was made.
void LuaRuntimeProfiler::OnUpdate(const Ref<CustomTimer>& /*timer*/, const Any& /*parameter*/) {
  if (const RecordSnapShot& report = Fetch(m_RecordSnapShot, "__get_report_lua"))
    m_StringBuffer = report(m_iMaxShowCount);
}

}  // namespace DebugUI
