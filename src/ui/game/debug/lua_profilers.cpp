#include "ui/game/debug/lua_profilers.h"

#include "script/lua_manager.h"

namespace DebugUI {
namespace {

/// Looks a global up until the scripts define it, then keeps it.
template <class Callback>
const Callback& Fetch(Callback& kept, std::string_view name) {
  if (!kept) kept = LuaManager::Instance().Bind<Callback>(name);
  return kept;
}

}  // namespace

void LuaMemoryProfiler::Stop() {
  m_bStart = false;
  m_Text_Lua.clear();
}

void LuaMemoryProfiler::OnMaxCountChanged(const std::string& text) {
  if (const std::optional<int> count = ParseCount(text, "LuaMemoryProfiler")) m_iMaxShowCount = *count;
}

void LuaMemoryProfiler::OnRecord() {
  if (m_iMaxShowCount <= 0) return;
  if (const GetLuaSnapshot& snapshot = Fetch(m_LuaSnapshot, "__get_lua_snapshot"))
    m_Text_Lua = snapshot(m_iMaxShowCount);
}

LuaRuntimeProfiler::~LuaRuntimeProfiler() { CustomTimerController::Instance().RemoveListener(m_Timer); }

void LuaRuntimeProfiler::Stop() {
  m_bStart = false;
  OnEndCheck();
  m_StringBuffer.clear();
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
  CustomTimerController::Instance().RemoveListener(m_Timer);
  m_Timer = CustomTimerController::Instance().AddListener({this, &LuaRuntimeProfiler::OnUpdate}, {},
                                                          static_cast<float>(m_iCheckInterval));
  if (const StartLuaSnapShot& start = Fetch(m_StartLuaSnapShot, "__start_report_lua")) start();
  m_ButtonLabel = kStopLabel;
}

void LuaRuntimeProfiler::OnEndCheck() {
  m_bIsCheck = false;
  CustomTimerController::Instance().RemoveListener(m_Timer);
  m_Timer = nullptr;
  if (const StopLuaSnapShot& stop = Fetch(m_StopLuaSnapShot, "__stop_report_lua")) stop();
  m_ButtonLabel = kStartLabel;
}

void LuaRuntimeProfiler::OnUpdate(const Ref<CustomTimer>& /*timer*/, const Any& /*parameter*/) {
  if (const RecordSnapShot& report = Fetch(m_RecordSnapShot, "__get_report_lua"))
    m_StringBuffer = report(m_iMaxShowCount);
}

}  // namespace DebugUI
