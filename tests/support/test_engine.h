#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/platform/log.h"
#include "engine/platform/runtime.h"
#include "support/temp_folder.h"

/// Keeps what the engine's log delivers while it exists.
class LogCapture final : public Object {
 public:
  struct Entry {
    Engine::LogType type;
    std::string message;
    std::string stack;
  };

  LogCapture();

  const std::vector<Entry>& entries() const { return m_entries; }
  /// How many messages contain the text.
  int Count(std::string_view text) const;
  /// The errors, failed assertions and exceptions, one a line.
  std::string Errors() const;
  void Clear() { m_entries.clear(); }

 private:
  void Receive(const std::string& message, const std::string& stack, Engine::LogType type);

  std::vector<Entry> m_entries;
};

/// A running engine on two temporary folders, whose frames the test steps. It draws only when asked to.
class TestEngine {
 public:
  static constexpr float kStep = 1.f / 32.f;

  /// `gameArguments` are what a command line gives after the client's options, "key$value" words.
  explicit TestEngine(Engine::Options::Display display = Engine::Options::Display::None, int width = 256,
                      int height = 256, std::vector<std::string> gameArguments = {});

  void RunFrames(int count = 1);
  /// Frames for that much game time.
  void RunSeconds(float seconds);
  /// Frames until the condition holds, leaving workers some time. False when it does not within the real time given.
  bool RunUntil(const Delegate<bool()>& condition, float realSeconds = 60.f);

  TempFolder appFiles;
  TempFolder data;
  LogCapture log;
  Engine::Runtime runtime;
};
