#pragma once

#include "base/delegate.h"

namespace Lua {
class State;
}

/// An error that a script raised.
class NATIVE LuaError : public Error {
 public:
  LuaError(std::string_view message, std::string traceback) : Error("{}", message), m_traceback(std::move(traceback)) {}
  std::string stack() const override { return m_traceback; }

 private:
  std::string m_traceback;
};

/// Keeps a Lua value from being collected. One value always gives the same object. It may be dropped on any thread but
/// used only on the main one, and it counts as destroyed once its state is released.
class NATIVE LuaValue {
 public:
  LuaValue(const LuaValue&) = delete;
  virtual ~LuaValue();

 protected:
  LuaValue() = default;
  Lua::State& state() const;

 private:
  friend class Lua::State;

  virtual void Orphan() = 0;

  Ref<Lua::State> m_state;
  const void* m_address = nullptr;
  int m_reference = 0;
};

/// Calls run protected on the main Lua thread; an error in the script comes out as `LuaError`.
class NATIVE LuaFunction final : public Callable, public LuaValue {
 public:
  void Call(std::span<const Any> arguments, std::span<Any> results) override;

 private:
  void Orphan() override { MarkDestroyed(); }
};

class NATIVE LuaTable final : public ForeignTable, public LuaValue {
 public:
  /// These two follow metatables.
  Any Get(const Any& key) const;
  void Set(const Any& key, const Any& value);

  /// A missing key gives an empty reference or delegate: `globals->Get<Action>("Start")`.
  template <class T>
  T Get(const Any& key) const {
    return Get(key).As<T>();
  }

  /// The entries from 1 to the first gap.
  std::vector<Any> Values() const override;
  std::vector<std::pair<Any, Any>> Entries() const override;
  Ref<Object> Implement(const Type& interface) override;

 private:
  void Orphan() override { MarkDestroyed(); }

  /// So that a table is always the same action, for as long as somebody holds that action.
  std::vector<Weak<Object>> m_implementations;
};
