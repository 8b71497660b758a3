#pragma once

#include "script/internal/script_call.h"

namespace Lua {

/// The half of a generated class that lets a Lua table stand for a bound interface. A method is the table's function
/// of that name, called with the table first; a property is its field.
class Implementation {
 public:
  explicit Implementation(LuaTable& table) : m_table(&table) {}
  virtual ~Implementation() = default;

  const Ref<LuaTable>& table() const { return m_table; }

 protected:
  /// Nothing when the table lacks it, or the state was released.
  Any Find(const char* name) const { return m_table ? m_table->Get(name) : Any(); }

  void Store(const char* name, const Any& value) const {
    if (m_table) m_table->Set(name, value);
  }

  /// A field that is no function is the result itself.
  template <class R, class... A>
  R Answer(const Any& entry, CallNotes& notes, std::remove_reference_t<A>&... args) const {
    if (const auto function = entry.AsObject<Callable>()) {
      return CallInsteadOfMethod<R, A...>(*function, notes, {m_table}, args...);
    }
    if constexpr (!std::is_void_v<R>) return MethodResult<R>(entry, notes);
  }

 private:
  Ref<LuaTable> m_table;
};

}  // namespace Lua
