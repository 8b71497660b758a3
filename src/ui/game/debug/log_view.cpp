/*
 * Turns log messages into one length-limited rich text for a label. AddLogData keeps each message
 * as a record and, if the filter lets it through, AddLogText puts its formatted entry at the head
 * of m_StringBuffer. The text is derived from the records, so a change of filter or stack display
 * rebuilds it through UpdateAllText. These methods only set m_TextChange; the timer that Show
 * starts calls UpdateLogText, which copies the text to the label.
 */
#include "ui/game/debug/log_view.h"

#include <fmt/format.h>

#include "base/text/utf8.h"
#include "core/log/log_system.h"
#include "core/log/log_system_manager.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/controls/scrolling/scroll_rect.h"
#include "engine/controls/text/label.h"
#include "engine/scene/node.h"

namespace DebugUI {
namespace {

constexpr size_t kMaxItems = 100;
constexpr size_t kDroppedItems = 10;
constexpr float kRefreshSeconds = 0.1f;
constexpr std::string_view kCloseTag = "</color>";

/// A release build hands the tab nothing, and the tab says so rather than stand empty.
constexpr std::string_view kReleaseNote =
    "A release build passes no log lines to this tab. A build configured with -DWAYFARER_DEVELOPMENT=ON, as the asan "
    "preset is, shows them here; in any build ShowReporter=1 in GameConfig.txt shows the last 200 in a panel of "
    "their own.";

bool IsFailure(Engine::LogType type) { return type == Engine::LogType::Error || type == Engine::LogType::Exception; }

}  // namespace

LogView::LogView() {
  ChangeBtnText();
  LogSystemManager::Instance().SetLogView({this, &LogView::AddLogData});
}

LogView::~LogView() {
  // The log system holds the tab weakly and calls no tab that is gone. Clearing its slot here would cut off the newer
  // tab of a rebuilt window, which took the slot before this one was dropped.
  CustomTimerController::Instance().RemoveListener(m_RefreshTimer);
}

void LogView::Bind(const Ref<Engine::Node>& root) {
  m_Root = root;
  if (!root) return;
  if (const Ref<Engine::Node> scroll = root->FindChild("Scroll View"))
    m_Scroll_Content = scroll->GetComponent<Engine::ScrollRect>();
  if (const Ref<Engine::Node> text = root->FindInTree("LogText")) {
    // A label bound late takes the text that UpdateLogText stored while there was none.
    m_LogTextLabel = text->GetComponent<Engine::Label>();
    if (m_LogTextLabel) m_LogTextLabel->set_text(m_LogText);
  }
  BindButton(root, "Clear", &LogView::OnClearClick, nullptr);
  BindButton(root, "Error", &LogView::OnErrorClick, &m_ErrorBtnText);
  BindButton(root, "Log", &LogView::OnLogClick, &m_LogBtnText);
  BindButton(root, "Collapse", &LogView::OnCollapseClick, &m_CollapseBtnText);
  BindButton(root, "Stack", &LogView::OnStackClick, &m_StackBtnText);
  ChangeBtnText();
  root->SetActive(m_bShown);
}

void LogView::BindButton(const Ref<Engine::Node>& root, std::string_view name, void (LogView::*click)(),
                         const std::string* label) {
  const Ref<Engine::Node> node = root->FindChild(name);
  const Ref<Engine::Button> button = node ? node->GetComponent<Engine::Button>() : nullptr;
  if (!button) return;
  button->onClick().AddListener({this, click});
  const Ref<Engine::Node> caption = node->FindChild("Text");
  // The switch points at a string member of this tab, so ChangeBtnText can rewrite the string and
  // then push it to the caption.
  if (caption && label) m_Switches.push_back({caption->GetComponent<Engine::Label>(), label});
}

void LogView::AddLogData(const std::string& message, const std::string& stack, Engine::LogType type) {
  // With logging switched off a message is not recorded at all, so switching it on again does not
  // bring it back.
  if (!bShowLog) return;
  // The list reaches 101 records before it is trimmed: the next message drops 10, leaving 91, and
  // makes it 92. The text is not trimmed with it, so entries of dropped records stay visible until
  // the length limit or a rebuild removes them.
  if (m_ItemList.size() > kMaxItems) {
    const auto dropped = m_ItemList.begin() + kDroppedItems;
    m_FreeItems.insert(m_FreeItems.end(), std::make_move_iterator(m_ItemList.begin()),
                       std::make_move_iterator(dropped));
    m_ItemList.erase(m_ItemList.begin(), dropped);
  }
  m_ItemList.push_back(MakeItem(message, stack, type));
  if (PassesFilter(type)) AddLogText(message, stack, type);
}

Ref<LogItem> LogView::MakeItem(const std::string& message, const std::string& stack, Engine::LogType type) {
  // A record is made only when no dropped one waits, and the list holds at most 100 here, so the
  // two lists together never exceed 101.
  if (m_FreeItems.empty()) return New<LogItem>(message, stack, type);
  Ref<LogItem> item = std::move(m_FreeItems.back());
  m_FreeItems.pop_back();
  item->Reuse(message, stack, type);
  return item;
}

void LogItem::Reuse(const std::string& message, const std::string& stack, Engine::LogType type) {
  m_Message = message;
  m_Stack = stack;
  m_LogType = type;
  m_Number = 1;
}

bool LogView::PassesFilter(Engine::LogType type) const { return !bShowError || IsFailure(type); }

// Leaves the entry in m_StringBufferCopy, which the next call overwrites. The closing tag has 8
// characters, so the rest may take 9992 of the 10000. The cut comes before the tag is added, since
// a cut tag would let the colour run on.
void LogView::FormatEntry(const std::string& message, const std::string& stack, Engine::LogType type) {
  m_StringBufferCopy.clear();
  fmt::format_to(std::back_inserter(m_StringBufferCopy), "<color={}>{} \r\n {}",
                 IsFailure(type) ? "#ff0000" : "#00ff00", message,
                 m_bShowStack ? std::string_view(stack) : std::string_view());
  // An entry longer than the whole text is cut between two characters, its closing tag kept.
  const size_t room = kMaxCharacters - kCloseTag.size();
  if (Utf8::Length(m_StringBufferCopy) > room)
    m_StringBufferCopy.resize(Utf8::FirstCharacters(m_StringBufferCopy, room).size());
  m_StringBufferCopy += kCloseTag;
}

// FormatEntry caps an entry at kMaxCharacters, so dropping old entries always makes room, at worst
// by emptying the text. With 9950 characters held, an entry of 120 drops old ones until 9880 or
// fewer remain.
void LogView::AddLogText(const std::string& message, const std::string& stack, Engine::LogType type) {
  FormatEntry(message, stack, type);
  // The limit counts characters but the string is cut by bytes, and in UTF-8 they differ: a
  // Chinese character such as 错 takes three bytes.
  const EntrySize entry{Utf8::Length(m_StringBufferCopy), m_StringBufferCopy.size()};
  while (!m_ItemSize.empty() && m_BufferCharacters + entry.characters > kMaxCharacters) DropOldestEntry();
  m_ItemSize.push_back(entry);
  m_StringBuffer.insert(0, m_StringBufferCopy);
  m_BufferCharacters += entry.characters;
  m_TextChange = true;
}

// New entries go in at the front, so the oldest is the tail of the text but the first of
// m_ItemSize. The caller makes sure that there is one.
void LogView::DropOldestEntry() {
  const EntrySize oldest = m_ItemSize.front();
  m_ItemSize.erase(m_ItemSize.begin());
  m_StringBuffer.resize(m_StringBuffer.size() - oldest.bytes);
  m_BufferCharacters -= oldest.characters;
}

void LogView::UpdateAllText() {
  m_StringBuffer.clear();
  m_ItemSize.clear();
  m_BufferCharacters = 0;
  m_TextChange = true;
  // Goes from oldest to newest, because AddLogText puts each entry before those already there.
  for (size_t i = 0; i < m_ItemList.size(); ++i) {
    const Ref<LogItem> item = m_ItemList[i];
    if (PassesFilter(item->LogType())) AddLogText(item->Message(), item->Stack(), item->LogType());
  }
}

void LogView::Show() {
  m_bShown = true;
  if (m_Root) m_Root->SetActive(true);
  // The note goes to the label alone, so the first refresh after a text change replaces it.
  if (LogSystem::Instance().isResleas && m_StringBuffer.empty() && m_LogTextLabel) {
    m_LogTextLabel->set_text(std::string(kReleaseNote));
  }
  // The timers end with the run; a tab shown again in a later run needs a timer of that run.
  if (!m_RefreshTimer || m_RefreshTimer->isDestory) {
    m_RefreshTimer =
        CustomTimerController::Instance().AddListener({this, &LogView::UpdateLogText}, {}, kRefreshSeconds);
  }
}

// The refresh timer is left running, so the label keeps up while the tab is hidden.
void LogView::Hide() {
  m_bShown = false;
  if (m_Root) m_Root->SetActive(false);
}

void LogView::UpdateLogText(const Ref<CustomTimer>& /*timer*/, const Any& /*parameter*/) {
  if (!m_TextChange) return;
  m_LogText = m_StringBuffer;
  m_TextChange = false;
  if (!m_LogTextLabel) return;
  m_LogTextLabel->set_text(m_LogText);
  FitScrollContent();
}

void LogView::FitScrollContent() {
  const Ref<Engine::RectTransform> content = m_Scroll_Content ? m_Scroll_Content->content() : nullptr;
  if (!content) return;
  const Vector2 size = content->sizeDelta();
  // The width is kept. The height is that of the new text, because UpdateLogText sets the label
  // first.
  content->set_sizeDelta({size.x, m_LogTextLabel->preferredHeight()});
}

void LogView::OnClearClick() {
  m_FreeItems.insert(m_FreeItems.end(), std::make_move_iterator(m_ItemList.begin()),
                     std::make_move_iterator(m_ItemList.end()));
  m_ItemList.clear();
  m_ItemSize.clear();
  m_StringBuffer.clear();
  m_StringBufferCopy.clear();
  m_BufferCharacters = 0;
  // Without this the next refresh would leave the old text on the label.
  m_TextChange = true;
}

void LogView::OnErrorClick() {
  bShowError = !bShowError;
  ChangeBtnText();
  UpdateAllText();
}

// Only later messages are affected, so the text needs no rebuild.
void LogView::OnLogClick() {
  bShowLog = !bShowLog;
  ChangeBtnText();
}

void LogView::OnCollapseClick() {
  m_bShowCollapse = !m_bShowCollapse;
  ChangeBtnText();
}

void LogView::OnStackClick() {
  m_bShowStack = !m_bShowStack;
  ChangeBtnText();
  UpdateAllText();
}

// Each label names the present state, not what a click would do.
void LogView::ChangeBtnText() {
  m_ErrorBtnText = bShowError ? "显示错误" : "显示所有";
  m_LogBtnText = bShowLog ? "开启日志" : "关闭日志";
  m_CollapseBtnText = m_bShowCollapse ? "重复合并" : "关闭合并";
  m_StackBtnText = m_bShowStack ? "显示堆栈" : "关闭堆栈";
  for (const Switch& button : m_Switches) {
    if (button.label) button.label->set_text(*button.text);
  }
}

}  // namespace DebugUI
