#pragma once

#include <string>

#include "base/delegate.h"
#include "core/frame/custom_timer.h"
#include "ui/game/debug/profiler_base.h"

namespace Engine {
class Button;
class InputField;
class Label;
}  // namespace Engine

namespace DebugUI {

/// The scripts' profiling functions, looked up among their globals.
using GetLuaSnapshot = Delegate<std::string(int count)>;
using RecordSnapShot = Delegate<std::string(int count)>;
using StartLuaSnapShot = Delegate<void()>;
using StopLuaSnapShot = Delegate<void()>;

/// The Lua memory page of the profiler tab: "Record" shows what the scripts' "__get_lua_snapshot" returns for the
/// count. Without that global it does nothing. Main thread only.
class LuaMemoryProfiler final : public ProfilerBase {
 public:
  /// Its count field and "Record" button; the page shows and they are heard while it runs.
  NATIVE void BindPage(const Ref<Engine::Node>& page) override;
  void Start() override;
  void Stop() override;

  void OnMaxCountChanged(const std::string& text);
  PROPERTY int MaxCount() const { return m_iMaxShowCount; }
  void OnRecord();
  PROPERTY const std::string& Text() const { return m_Text_Lua; }
  const std::string& PageText() const override { return Text(); }

 private:
  void ListenToPage(bool listen);

  Ref<Engine::Node> m_RootNode;
  Ref<Engine::InputField> m_InputField_MaxCount;
  Ref<Engine::Button> m_Record_Button;
  int m_iMaxShowCount = 10;
  GetLuaSnapshot m_LuaSnapshot;
  std::string m_Text_Lua;
};

/// The Lua run-time page: its button starts a measurement ("__start_report_lua"), which shows the report of
/// "__get_report_lua" every few seconds of game time, and ends it ("__stop_report_lua"). A missing global is skipped,
/// and the report then keeps its old text. Main thread only.
class LuaRuntimeProfiler final : public ProfilerBase {
 public:
  static constexpr const char* kStartLabel = "开始检测";
  static constexpr const char* kStopLabel = "停止检测";

  LuaRuntimeProfiler() = default;
  ~LuaRuntimeProfiler() override;
  LuaRuntimeProfiler(const LuaRuntimeProfiler&) = delete;
  LuaRuntimeProfiler& operator=(const LuaRuntimeProfiler&) = delete;

  /// Its count and interval fields and its start-or-end button; the page shows and they are heard while it runs.
  NATIVE void BindPage(const Ref<Engine::Node>& page) override;
  NATIVE Ref<Engine::InputField> CountField() const override;
  void Start() override;
  /// Also ends a measurement that runs.
  void Stop() override;

  void OnMaxCountChanged(const std::string& text);
  /// Takes effect at the next start of a measurement.
  void OnCheckIntervalChanged(const std::string& text);
  PROPERTY int MaxCount() const { return m_iMaxShowCount; }
  PROPERTY int CheckInterval() const { return m_iCheckInterval; }

  void OnStartOrEndCheck();
  void OnStartCheck();
  void OnEndCheck();
  PROPERTY bool IsCheck() const { return m_bIsCheck; }

  PROPERTY const std::string& Text() const { return m_StringBuffer; }
  const std::string& PageText() const override { return Text(); }
  PROPERTY const std::string& ButtonLabel() const { return m_ButtonLabel; }

 private:
  void OnUpdate(const Ref<CustomTimer>& timer, const Any& parameter);
  void ListenToPage(bool listen);
  void SetButtonLabel(const char* label);

  Ref<Engine::Node> m_RootNode;
  Ref<Engine::InputField> m_InputField_MaxCount;
  Ref<Engine::InputField> m_InputField_IntervalTime;
  Ref<Engine::Button> m_Button_StartOrEnd;
  Ref<Engine::Label> m_Text_Button_Start;
  int m_iMaxShowCount = 10;
  int m_iCheckInterval = 3;
  bool m_bIsCheck = false;
  Ref<CustomTimer> m_Timer;
  StartLuaSnapShot m_StartLuaSnapShot;
  StopLuaSnapShot m_StopLuaSnapShot;
  RecordSnapShot m_RecordSnapShot;
  std::string m_StringBuffer;
  std::string m_ButtonLabel = kStartLabel;
};

}  // namespace DebugUI
