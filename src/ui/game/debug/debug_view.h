#pragma once

#include <string>

#include "base/delegate.h"
#include "base/ref.h"
#include "core/core_singleton.h"
#include "ui/game/debug/log_view.h"
#include "ui/game/debug/profiler_view.h"

namespace Engine {
class Button;
class Label;
class Node;
}  // namespace Engine

namespace DebugUI {

enum class ViewType { Log, Profiler };

/// A Lua hook for the Lua memory read-out: takes the maximum memory as text and gives the text to show.
using GetLuaMemory = Delegate<std::string(const std::string& maxMemory)>;

/// Nothing to set up: scripts call it before opening the window.
class DebugWindowMrg final : public CoreSingleton<DebugWindowMrg> {
 public:
  void Init() {}

 private:
  friend CoreSingleton;
  DebugWindowMrg() = default;
};

/// The window's hidden test panel. Its one working test flips the UI camera and the overhead-information root on and
/// off; the others are free for a developer's own use.
class DebugTest final : public Object {
 public:
  static constexpr int m_iMaxBtns = 6;

  /// Hides the panel's node.
  explicit DebugTest(const Ref<Engine::Node>& panel);

  void OnTest1() { HideOrShowUI(); }
  void OnTest2() {}
  void OnTest3() {}
  void OnTest4() {}
  void OnTest5() {}
  void OnTest6() {}

  /// Looks up "UICamera" and "UIFloatAndHeadInfoRoot" while they are not found yet, and flips each one there is.
  void HideOrShowUI();

 private:
  Ref<Engine::Node> test1;
  Ref<Engine::Node> test2;
};

/// The developers' overlay: always the frame rate, the last ping and the download counters; expanded, the log tab or
/// the profiler tab. It is built once, from the built-in template "DebugWindow", on the information layer of the game
/// UI, and stays for the process. Until it is built every operation but `Init` does nothing. Main thread only.
///
/// The template's direct children are the buttons "OpenCloseButton" (holding a text control), "LogButton" and
/// "ProfilerButton", the text controls "FPS", "Ping", "Memory", "MemoryHeap", "MemoryLua", "MemoryLuaMax",
/// "MemoryAndroid", "MemoryAndroidMax", "DownloadRequest" and "DownloadActual", and the roots "LogTab",
/// "ProfilerTab" and "Test"; `LogView::Bind` and `ProfilerView::Bind` say what the two tabs hold.
class DebugView final : public CoreSingleton<DebugView> {
 public:
  static constexpr const char* c_strViewPath = "DebugWindow";

  /// Builds the window the first time, hidden and collapsed; later calls only return it. Without the template only
  /// the ping store starts listening.
  DebugView& Init();
  DebugView& Show();
  DebugView& Hide();

  void OpenAndClose(bool open);
  void OnOpenOrClose();
  void Expand();
  void Collapse();
  void OnShowLog();
  void OnShowProfiler();

  void OnRecvPing(const Any& value, const Any& attachParam);
  void OnFPS(int fps);
  void AddListen();

  /// Null until built.
  PROPERTY Ref<Engine::Node> PanelMain() const { return m_Panel_Main; }
  PROPERTY bool IsExpand() const { return m_bIsExpand; }
  PROPERTY ViewType ShowType() const { return m_bShowType; }
  PROPERTY Ref<LogView> logView() const { return m_LogView; }
  PROPERTY Ref<ProfilerView> profilerView() const { return m_ProfilerView; }
  PROPERTY Ref<DebugTest> testView() const { return m_TestView; }

  /// Not bound by the window: scripts may set it.
  NATIVE GetLuaMemory m_LuaMemory;

 private:
  friend CoreSingleton;
  DebugView() = default;

  void Build(const Ref<Engine::Node>& panel);
  void ShowTab(ViewType type);
  void ShowLogTab(bool show);
  void ShowProfilerTab(bool show);

  Ref<Engine::Node> m_Panel_Main;
  Ref<Engine::Button> m_Button_OpenClose;
  Ref<Engine::Button> m_Button_Log;
  Ref<Engine::Button> m_Button_Profiler;
  bool m_bIsExpand = false;
  Ref<LogView> m_LogView;
  Ref<ProfilerView> m_ProfilerView;
  ViewType m_bShowType = ViewType::Log;

  Ref<Engine::Label> m_Text_FPS;
  Ref<Engine::Label> m_Text_Ping;
  Ref<Engine::Label> m_Text_DownloadRequest;
  Ref<Engine::Label> m_Text_DownloadActual;
  Ref<Engine::Label> m_Text_Memory;
  Ref<Engine::Label> m_Text_MemoryHeap;
  Ref<Engine::Label> m_Text_MemoryLua;
  Ref<Engine::Label> m_Text_MemoryLuaMax;
  Ref<Engine::Label> m_Text_MemoryAndroid;
  Ref<Engine::Label> m_Text_MemoryAndroidMax;
  std::string m_strBuffer;
  Ref<DebugTest> m_TestView;
  bool m_bListening = false;  // to the ping, on a bus that lives as long as the process
};

/// Mebibytes of a byte count, rounded to 3 decimals with ties to even, without trailing zeros: "3.5", "0".
std::string MebibyteText(int64_t bytes);

}  // namespace DebugUI
