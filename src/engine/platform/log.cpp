#include "engine/platform/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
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
  bool said = false;  ///< the game's own line, shown whatever the types shown
};

std::atomic<int> s_shownTypes{~0};

bool Shown(const Entry& entry) { return entry.said || s_shownTypes.load() & 1 << static_cast<int>(entry.type); }

}  // namespace

struct Log::AnyThreadReceiver::Slot {
  std::mutex calling;  ///< held through each call
  bool open = true;
  Callback callback;
};

namespace {

using Slot = Log::AnyThreadReceiver::Slot;

/// The any-thread receivers. Apart from the main-thread state, so that a receiver never waits for a delivery.
struct Receivers {
  static Receivers& Instance() {
    static auto& receivers = *new Receivers;
    return receivers;
  }

  std::mutex mutex;
  std::vector<std::shared_ptr<Slot>> slots;
  /// Read without the lock, so that a log with no such receiver costs nothing more.
  std::atomic<bool> any{false};
};

/// The receiver whose callback this thread is running, if any.
thread_local Slot* t_calling = nullptr;

struct State {
  static State& Instance() {
    static auto& state = *new State;
    return state;
  }

  std::mutex mutex;
  std::vector<Entry> waiting;
  bool awaitingShownTypes = false;
  std::vector<Entry> keptBack;  ///< lines for the terminal, until it knows which types it shows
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

void TellAnyThreadReceivers(const Entry& entry) {
  std::vector<std::shared_ptr<Slot>> slots;
  {
    Receivers& receivers = Receivers::Instance();
    std::lock_guard lock(receivers.mutex);
    if (receivers.slots.empty()) return;
    slots = receivers.slots;
  }
  for (const auto& slot : slots) {
    std::lock_guard lock(slot->calling);
    if (!slot->open) continue;
    ScopedValue calling(t_calling, slot.get());
    try {
      slot->callback(entry.message, entry.stack, entry.type);
    } catch (const std::exception& error) {
      Print({LogType::Exception, error.what(), StackOf(error)});
    }
  }
}

bool IsFailure(LogType type) { return type == LogType::Error || type == LogType::Exception; }

/// Under the state's lock.
void PrintOrKeepBack(State& state, const Entry& entry) {
  if (state.awaitingShownTypes && !IsFailure(entry.type)) {
    state.keptBack.push_back(entry);
  } else if (Shown(entry)) {
    Print(entry);
  }
}

/// Under the state's lock.
void PrintKeptBack(State& state) {
  state.awaitingShownTypes = false;
  for (const Entry& entry : std::exchange(state.keptBack, {})) {
    if (Shown(entry)) Print(entry);
  }
}

void WriteEntry(Entry entry) {
  State& state = State::Instance();
  const bool heard = Receivers::Instance().any && !t_calling;
  {
    std::lock_guard lock(state.mutex);
    PrintOrKeepBack(state, entry);
    heard ? state.waiting.push_back(entry) : state.waiting.push_back(std::move(entry));
  }
  if (heard) TellAnyThreadReceivers(entry);
  if (IsMainThread()) Log::Deliver();
}

}  // namespace

Log::AnyThreadReceiver::AnyThreadReceiver(Callback callback) : m_slot(std::make_shared<Slot>()) {
  m_slot->callback = std::move(callback);
  Receivers& receivers = Receivers::Instance();
  std::lock_guard lock(receivers.mutex);
  receivers.slots.push_back(m_slot);
  receivers.any = true;
}

Log::AnyThreadReceiver::~AnyThreadReceiver() {
  {
    Receivers& receivers = Receivers::Instance();
    std::lock_guard lock(receivers.mutex);
    std::erase(receivers.slots, m_slot);
    receivers.any = !receivers.slots.empty();
  }
  // Inside its own callback the lock is already held by this thread, and the callback is still running.
  if (t_calling == m_slot.get()) {
    m_slot->open = false;
    return;
  }
  Callback dropped;
  {
    std::lock_guard lock(m_slot->calling);
    m_slot->open = false;
    dropped = std::move(m_slot->callback);
  }
}

void Log::SetShownTypes(int mask) {
  State& state = State::Instance();
  std::lock_guard lock(state.mutex);
  s_shownTypes = mask;
  PrintKeptBack(state);
}

void Log::AwaitShownTypes() {
  State& state = State::Instance();
  {
    std::lock_guard lock(state.mutex);
    if (std::exchange(state.awaitingShownTypes, true)) return;
  }
  std::atexit([] {
    State& state = State::Instance();
    std::lock_guard lock(state.mutex);
    PrintKeptBack(state);
  });
}

void Log::Say(std::string message) { WriteEntry({LogType::Log, std::move(message), {}, true}); }

void Log::Write(LogType type, std::string message, std::string stack) {
  WriteEntry({type, std::move(message), std::move(stack)});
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
