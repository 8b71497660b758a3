#pragma once

#include <functional>
#include <memory>

#include "base/event.h"

namespace Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// The engine's log. Any thread may write. Lines go to standard output, or to standard error from warnings up, when
/// their type is among those that the terminal shows; every message reaches the receivers.
class Log {
 public:
  Log() = delete;

  /// The types whose lines the terminal shows, one bit for each (1 << type); every type until this is called.
  NATIVE static void SetShownTypes(int mask);
  /// For a program whose mask comes later, from its configuration: until `SetShownTypes`, the terminal keeps back every
  /// line but errors and exceptions, and then prints those of the types shown. What is still kept at exit is printed.
  NATIVE static void AwaitShownTypes();
  /// A line of the game's own, which the terminal shows whatever the types shown. To receivers it is an info message.
  NATIVE static void Say(std::string message);

  static void Info(std::string message) { Write(LogType::Log, std::move(message)); }
  static void Warning(std::string message) { Write(LogType::Warning, std::move(message)); }
  static void Error(std::string message) { Write(LogType::Error, std::move(message)); }
  static void Write(LogType type, std::string message, std::string stack = {});
  NATIVE static void Exception(const std::exception& error);

  /// (message, stack, type), on the main thread only. What a worker writes arrives with the next frame, and what a
  /// receiver writes arrives after it has returned.
  PROPERTY static Event<void(const std::string&, const std::string&, LogType)>& received();

  /// Hands waiting messages to the receivers.
  NATIVE static void Deliver();

  /// Hears every message at once, on the thread that wrote it, from its construction until its destruction: for a
  /// capture that must miss nothing, not even what a worker writes just before the program ends.
  ///
  /// The callback may run on any thread, but never on two at a time, so it needs no lock of its own for what only it
  /// touches. It must not touch nodes or Lua. What it writes to the log itself is printed and reaches `received`, but
  /// not the any-thread receivers, so that a receiver cannot feed itself. Destruction waits for a call that runs on
  /// another thread to end; inside its own callback it only stops further calls.
  class NATIVE AnyThreadReceiver {
   public:
    using Callback = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    explicit AnyThreadReceiver(Callback callback);
    AnyThreadReceiver(const AnyThreadReceiver&) = delete;
    AnyThreadReceiver& operator=(const AnyThreadReceiver&) = delete;
    ~AnyThreadReceiver();

    struct Slot;

   private:
    std::shared_ptr<Slot> m_slot;
  };

  /// Receivers can run scripts, and scripts can free anything. Code that holds raw pointers while it may log makes one
  /// of these: messages are still printed at once, but reach the receivers only when the outermost one ends. Main
  /// thread only.
  class NATIVE Hold {
   public:
    Hold();
    Hold(const Hold&) = delete;
    ~Hold();

   private:
    bool m_wasHeld;
  };
};

/// Runs `call`. An exception ends only that call: it is logged, and the result is false.
template <class F>
bool Guarded(F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    Log::Exception(error);
    return false;
  }
}

}  // namespace Engine
