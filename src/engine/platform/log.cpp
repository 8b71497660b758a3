#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>

#include "base/main_thread.h"

namespace Engine {

namespace {

/// Bounds one delivery when receivers keep answering messages with messages. The rest waits for the next one.
constexpr int kMaxRounds = 4;

struct Entry {
  LogType type;
  std::string message;
  std::string stack;
};

struct State {
  static State& Instance() {
    static auto& state = *new State;
    return state;
  }

  std::mutex mutex;
  std::vector<Entry> waiting;
  Event<void(const std::string&, const std::string&, LogType)> received;
  bool delivering = false;
};

void Print(const Entry& entry) {
  std::string text = entry.message + '\n' + entry.stack;
  if (text.back() != '\n') text += '\n';
  std::FILE* stream = entry.type == LogType::Log ? stdout : stderr;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::vector<Entry> TakeWaiting(State& state) {
  std::lock_guard lock(state.mutex);
  return std::exchange(state.waiting, {});
}

}  // namespace

void Log::Write(LogType type, std::string message, std::string stack) {
  State& state = State::Instance();
  {
    std::lock_guard lock(state.mutex);
    Print(state.waiting.emplace_back(Entry{type, std::move(message), std::move(stack)}));
  }
  if (IsMainThread()) Deliver();
}

void Log::Exception(const std::exception& error) {
  Write(LogType::Exception, Demangle(typeid(error).name()) + ": " + error.what(), StackOf(error));
}

Event<void(const std::string&, const std::string&, LogType)>& Log::received() { return State::Instance().received; }

Log::Hold::Hold() : m_wasHeld(std::exchange(State::Instance().delivering, true)) {}

Log::Hold::~Hold() {
  State::Instance().delivering = m_wasHeld;
  Deliver();
}

void Log::Deliver() {
  State& state = State::Instance();
  if (state.delivering) return;
  ScopedValue delivering(state.delivering, true);
  for (int round = 0; round < kMaxRounds; ++round) {
    const std::vector<Entry> entries = TakeWaiting(state);
    if (entries.empty()) return;
    for (const Entry& entry : entries) {
      try {
        state.received.Invoke(entry.message, entry.stack, entry.type);
      } catch (const std::exception& error) {
        // Only printed: delivering it would make the same receiver throw again.
        Print({LogType::Exception, error.what(), StackOf(error)});
      }
    }
  }
}

}  // namespace Engine
