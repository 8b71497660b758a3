/*
 * Calls a list of delegates in order while letting them change that list or free the event. The
 * listeners live in a counted `State`, which `Invoke` holds for the length of the call and a
 * script's `View` holds as well. Removal only blanks entries; `Compact` drops the blanks once no
 * call is running.
 */
#pragma once

#include "base/delegate.h"
#include "base/scope_exit.h"

/// What scripts see of every `Event`.
class EventBase : public Object {
 public:
  virtual void AddListener(const Any& function) = 0;
  virtual void RemoveListener(const Any& function) = 0;
  virtual void RemoveAllListeners() = 0;
  virtual void Invoke(VarArgs arguments) = 0;
};

template <class Signature>
class Event;

/// Listeners that are called oldest first. One that is removed during a call is not called any more; one that is added
/// waits for the next call. A listener may free the event.
template <class... A>
class Event<void(A...)> {
 public:
  using Listener = Delegate<void(A...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void AddListener(Listener listener) { Shared().listeners.push_back(std::move(listener)); }
  /// Removes the newest equal listener.
  void RemoveListener(const Listener& listener) {
    if (m_state) m_state->Remove(listener);
  }
  void RemoveAllListeners() {
    if (m_state) m_state->Clear();
  }
  void Invoke(A... args) const {
    if (const Ref<State> state = m_state) state->Fire(args...);
  }

 private:
  friend struct AnyTraits<Event>;

  struct State : Object {
    void Remove(const Listener& listener) {
      for (size_t i = listeners.size(); i-- > 0;) {
        if (listeners[i] != listener) continue;
        // Erasing here would shift the entries under a `Fire` that is walking them by index.
        listeners[i] = nullptr;
        break;
      }
      Compact();
    }
    void Clear() {
      for (Listener& listener : listeners) listener = nullptr;
      Compact();
    }
    void Fire(A... args) {
      // A listener may fire the same event again, so calls are counted and only the outermost one
      // compacts.
      ++depth;
      ScopeExit leave([this] {
        --depth;
        Compact();
      });
      // The count is fixed first: with 3 listeners, one added during the call lands at index 3 and
      // is not reached. Indices are used because an addition may move the vector's storage.
      for (size_t i = 0, count = listeners.size(); i < count; ++i) listeners[i].TryInvoke(args...);
    }
    void Compact() {
      // A delegate equals null also when its bound target is gone, so those listeners are dropped
      // here too.
      if (depth == 0) std::erase(listeners, nullptr);
    }

    std::vector<Listener> listeners;
    int depth = 0;
  };

  // Made on first need, even from a const event, which is why `m_state` is mutable.
  State& Shared() const {
    if (!m_state) m_state = New<State>();
    return *m_state;
  }

  mutable Ref<State> m_state;
};

template <class... A>
struct AnyTraits<Event<void(A...)>> {
  using Typed = Event<void(A...)>;
  using Listener = typename Typed::Listener;

  struct View final : EventBase {
    explicit View(Ref<typename Typed::State> from) : state(std::move(from)) {}
    void AddListener(const Any& function) override { state->listeners.push_back(function.As<Listener>()); }
    void RemoveListener(const Any& function) override { state->Remove(function.As<Listener>()); }
    void RemoveAllListeners() override { state->Clear(); }
    void Invoke(VarArgs arguments) override {
      const auto fire = [this](A... args) { state->Fire(args...); };
      Detail::CallFromAny<void, A...>(fire, arguments, {}, std::index_sequence_for<A...>());
    }
    Ref<typename Typed::State> state;
  };

  static constexpr Shape shape{Shape::Kind::Object, false, &TypeOf<EventBase>};
  // The state is created even without listeners, so that those a script adds through the view
  // reach this event.
  static Any Pack(const Typed& event) { return Ref<Object>(New<View>(&event.Shared())); }
};
