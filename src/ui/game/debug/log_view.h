#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/frame/custom_timer.h"
#include "engine/platform/log.h"

namespace Engine {
class Button;
class Label;
class Node;
class ScrollRect;
}  // namespace Engine

namespace DebugUI {

/// One message that the log tab recorded.
class LogItem final : public Object {
 public:
  LogItem(std::string message, std::string stack, Engine::LogType type)
      : m_Message(std::move(message)), m_Stack(std::move(stack)), m_LogType(type) {}

  /// Makes a dropped record a new one, keeping its storage.
  NATIVE void Reuse(const std::string& message, const std::string& stack, Engine::LogType type);

  PROPERTY const std::string& Message() const { return m_Message; }
  PROPERTY const std::string& Stack() const { return m_Stack; }
  PROPERTY Engine::LogType LogType() const { return m_LogType; }
  PROPERTY int Number() const { return m_Number; }
  void set_Number(int number) { m_Number = number; }

 private:
  std::string m_Message;
  std::string m_Stack;
  Engine::LogType m_LogType;
  int m_Number = 1;
};

/// The log tab of the debug window. While it exists the log system hands it every message it passes on; it keeps the
/// last hundred or so and shows the newest first as one rich text of at most `kMaxCharacters` characters, red for
/// errors and exceptions, green for the rest. By default only errors and exceptions are shown. Main thread only.
///
/// The text is formatted once per message and handed to the display at most every 0.1 s of game time, once the tab was
/// first shown. An entry too long for the whole text is cut between two characters and keeps its closing colour tag.
class LogView final : public Object {
 public:
  static constexpr size_t kMaxCharacters = 10000;

  /// Starts listening to the log system, in place of any tab before it; a tab that is gone is not called.
  LogView();
  ~LogView() override;
  LogView(const LogView&) = delete;
  LogView& operator=(const LogView&) = delete;

  /// Shows the tab on `root`: the text control "LogText" (anywhere below it) takes the text at each refresh, and the
  /// buttons "Clear", "Error", "Log", "Collapse" and "Stack" run the switches, their text control "Text" showing the
  /// labels. Missing ones are left out.
  NATIVE void Bind(const Ref<Engine::Node>& root);

  void AddLogData(const std::string& message, const std::string& stack, Engine::LogType type);

  void Show();
  void Hide();
  PROPERTY bool IsShown() const { return m_bShown; }

  // The tab's five buttons.
  void OnClearClick();
  void OnErrorClick();
  void OnLogClick();
  void OnCollapseClick();
  void OnStackClick();

  /// The switches' labels: error, log, merge, stack.
  PROPERTY const std::string& ErrorBtnText() const { return m_ErrorBtnText; }
  PROPERTY const std::string& LogBtnText() const { return m_LogBtnText; }
  PROPERTY const std::string& CollapseBtnText() const { return m_CollapseBtnText; }
  PROPERTY const std::string& StackBtnText() const { return m_StackBtnText; }

  /// What the tab displays: the text as of the last refresh.
  PROPERTY const std::string& LogText() const { return m_LogText; }
  /// The text as it stands, newest entry first.
  NATIVE const std::string& Buffer() const { return m_StringBuffer; }
  NATIVE size_t BufferCharacters() const { return m_BufferCharacters; }
  PROPERTY int ItemCount() const { return static_cast<int>(m_ItemList.size()); }
  NATIVE const std::vector<Ref<LogItem>>& Items() const { return m_ItemList; }

  void UpdateAllText();
  void AddLogText(const std::string& message, const std::string& stack, Engine::LogType type);

 private:
  /// The length of one entry of the text, oldest first.
  struct EntrySize {
    size_t characters;
    size_t bytes;
  };

  bool PassesFilter(Engine::LogType type) const;
  void FormatEntry(const std::string& message, const std::string& stack, Engine::LogType type);
  void DropOldestEntry();
  /// The scroll content takes the text's preferred height.
  void FitScrollContent();
  Ref<LogItem> MakeItem(const std::string& message, const std::string& stack, Engine::LogType type);
  void UpdateLogText(const Ref<CustomTimer>& timer, const Any& parameter);
  void ChangeBtnText();
  void BindButton(const Ref<Engine::Node>& root, std::string_view name, void (LogView::*click)(),
                  const std::string* label);

  struct Switch {
    Ref<Engine::Label> label;
    const std::string* text;
  };

  bool bShowLog = true;
  bool bShowError = true;
  bool m_bShowStack = false;
  bool m_bShowCollapse = false;
  bool m_bShown = false;
  bool m_TextChange = false;

  // Small lists that keep their storage, so that a full tab takes messages without allocating.
  std::vector<Ref<LogItem>> m_ItemList;
  std::vector<Ref<LogItem>> m_FreeItems;  // dropped records, for reuse
  std::vector<EntrySize> m_ItemSize;
  std::string m_StringBuffer;
  size_t m_BufferCharacters = 0;
  std::string m_StringBufferCopy;
  std::string m_LogText;
  Ref<CustomTimer> m_RefreshTimer;

  std::string m_ErrorBtnText;
  std::string m_LogBtnText;
  std::string m_CollapseBtnText;
  std::string m_StackBtnText;

  Ref<Engine::Node> m_Root;
  Ref<Engine::Label> m_LogTextLabel;
  Ref<Engine::ScrollRect> m_Scroll_Content;  // its content grows with the text, so older entries can be scrolled to
  std::vector<Switch> m_Switches;
};

}  // namespace DebugUI
