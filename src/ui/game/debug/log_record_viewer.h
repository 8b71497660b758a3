#pragma once

#include <deque>
#include <string>

#include "base/delegate.h"
#include "core/core_singleton.h"
#include "engine/platform/log.h"

/// The in-game log viewer: it keeps the last `kMaxRecords` messages of the log from its making on, and, while
/// `isShowRecordPanel` is on, lists them newest first in a developer panel, coloured by type.
///
/// When the setting "DEBUG_ACCESS_CODE" is set, the panel has an access-code field; typing that code opens the
/// configuration panel through `OpenConfigPanel`. Without the setting there is no field and no way in. Main thread
/// only.
class LogRecordViewer final : public CoreSingleton<LogRecordViewer> {
 public:
  static constexpr size_t kMaxRecords = 200;
  static constexpr const char* kAccessCodeKey = "DEBUG_ACCESS_CODE";

  struct Record {
    std::string text;
    std::string stack;
    Engine::LogType type;
  };

  /// Filled by the configuration panel's owner.
  NATIVE static inline Delegate<void()> OpenConfigPanel;

  PROPERTY bool isShowRecordPanel() const { return m_showRecordPanel; }
  void set_isShowRecordPanel(bool show);

  /// Oldest first.
  NATIVE const std::deque<Record>& Records() const { return m_records; }
  void Clear() { m_records.clear(); }

  /// Checks a typed code against the setting; a match opens the configuration panel. False without the setting.
  bool TryAccessCode(const std::string& code);

 private:
  friend CoreSingleton;
  LogRecordViewer();

  void Receive(const std::string& message, const std::string& stack, Engine::LogType type);
  void DrawPanel();
  void DrawAccessField();

  std::deque<Record> m_records;
  bool m_showRecordPanel = false;
  char m_typedCode[64] = "";
  Delegate<void()> m_drawer;
};
