#pragma once

// Moves values between C++ and Lua's stack. The common types go directly; the rest go through `Any`.
// The checks that every wrapper makes are forced inline into it: each is a few instructions around one call of Lua's
// API, and a call of its own would cost about as much again.

#include "script/internal/classes.h"

namespace Lua {

/// The start of every userdata of ours. A struct follows it; an object is held by it.
struct Handle {
  static constexpr uint64_t kMagic = 0x5741594641524552;

  uint64_t magic = kMagic;
  const Class* wrapped;
  Object* object = nullptr;

  void* value() { return this + 1; }
  const void* value() const { return this + 1; }
  /// When the userdata is collected. A finalizer that revives it finds a userdata that is no longer ours.
  void Release();
};

/// Null when the value is not ours.
[[gnu::always_inline]] inline Handle* ToHandle(lua_State* L, int index) {
  auto* handle = static_cast<Handle*>(lua_touserdata(L, index));
  return handle && lua_rawlen(L, index) >= sizeof(Handle) && handle->magic == Handle::kMagic ? handle : nullptr;
}

inline void PushPointer(lua_State* L, const void* pointer) { lua_pushlightuserdata(L, const_cast<void*>(pointer)); }

template <class T>
inline const T* ToPointer(lua_State* L, int index) {
  return static_cast<const T*>(lua_touserdata(L, index));
}

/// Makes the table by which one object always gives one Lua value.
void OpenObjectCache(lua_State* L);

Any ToAny(lua_State* L, int index);
/// The values from `first` to the top.
std::vector<Any> ToAnys(lua_State* L, int first);
void PushAny(lua_State* L, const Any& value);
/// Nil for an absent or destroyed object.
void PushObject(lua_State* L, Object* object);
/// For error messages.
std::string DescribeValue(lua_State* L, int index);

/// The value at an index of the stack does not fit.
struct BadArgument : Error {
  BadArgument(int at, std::string_view reason) : Error("{}", reason), index(at) {}
  int index;
};

[[noreturn]] void ThrowExpected(lua_State* L, int index, const Type& expected);

template <class T>
inline constexpr bool kIsStruct = kShapeOf<T>.kind == Shape::Kind::Value && !kShapeOf<T>.nullable;

template <class T>
inline constexpr bool kIsText = std::is_convertible_v<const T&, std::string_view>;

template <class T>
inline void PushStruct(lua_State* L, T value) {
  static_assert(alignof(T) <= alignof(Handle));
  auto* handle = new (lua_newuserdatauv(L, sizeof(Handle) + sizeof(T), 0)) Handle{.wrapped = &s_classOf<T>};
  new (handle->value()) T(std::move(value));
  PushMetatable(L, s_classOf<T>);
  lua_setmetatable(L, -2);
}

template <class T>
[[gnu::always_inline]] inline void Push(lua_State* L, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    lua_pushboolean(L, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    lua_pushnumber(L, value);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
  } else if constexpr (kIsText<T>) {
    const std::string_view text = value;
    lua_pushlstring(L, text.data(), text.size());
  } else if constexpr (std::is_base_of_v<Detail::RefBase, T>) {
    PushObject(L, value.identity());
  } else if constexpr (std::is_polymorphic_v<T>) {
    PushObject(L, Detail::ToObject(&value));
  } else if constexpr (kIsStruct<T>) {
    PushStruct(L, value);
  } else {
    PushAny(L, Any::Of(value));
  }
}

/// The object or struct itself, which the stack keeps alive. Null when the value is no `T`, or is destroyed.
template <class T>
[[gnu::always_inline]] inline T* ToInstance(lua_State* L, int index) {
  Handle* handle = ToHandle(L, index);
  if (!handle) return nullptr;
  if constexpr (!std::is_polymorphic_v<T>) {
    return handle->wrapped == &s_classOf<T> ? static_cast<T*>(handle->value()) : nullptr;
  } else if constexpr (std::is_base_of_v<Object, T>) {
    const bool fits = handle->wrapped->DerivesFrom(s_classOf<T>) && !handle->object->IsDestroyed();
    return fits ? static_cast<T*>(handle->object) : nullptr;
  } else {
    return handle->object && !handle->object->IsDestroyed() ? dynamic_cast<T*>(handle->object) : nullptr;
  }
}

template <class T>
[[gnu::always_inline]] inline T& Self(lua_State* L) {
  T* self = ToInstance<T>(L, 1);
  if (!self) ThrowExpected(L, 1, TypeOf<T>());
  return *self;
}

/// As `ToAny`, but a destroyed object is an error.
Any ToLiveAny(lua_State* L, int index);
/// A table of the scripts' own, which stands for no type.
bool IsPlainTable(lua_State* L, int index);

template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = kShapeOf<std::vector<T>>.kind == Shape::Kind::Sequence;

/// Calls `visit` with each entry of a table, from the first to the one before the first nil, on top of the stack.
template <class F>
void ForEachItem(lua_State* L, int index, const F& visit) {
  index = lua_absindex(L, index);
  for (lua_Integer i = 1; lua_rawgeti(L, index, i) != LUA_TNIL; ++i) {
    visit();
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

/// Appends the entries of a plain table, as a list of them through `Any` would give them, but read in place: a path
/// handed to a call each frame holds no reference to its table and no copy of it.
template <class T>
void AppendSequence(lua_State* L, int index, std::vector<T>& items) {
  items.reserve(items.size() + lua_rawlen(L, index));
  ForEachItem(L, index, [&] { items.push_back(ToAny(L, -1).template As<T>()); });
}

/// Runs `read`, for which a value that does not convert is a bad argument at `index`.
template <class F>
inline decltype(auto) ReadArgument(int index, const F& read) {
  try {
    return read();
  } catch (const InvalidCast& error) {
    throw BadArgument(index, error.what());
  }
}

template <class T>
[[gnu::noinline]] T Convert(lua_State* L, int index) {
  return ReadArgument(index, [&]() -> T {
    if constexpr (kIsVector<T>) {
      if (IsPlainTable(L, index)) {
        T items;
        AppendSequence(L, index, items);
        return items;
      }
    }
    return (std::is_same_v<T, Any> ? ToAny(L, index) : ToLiveAny(L, index)).template As<T>();
  });
}

/// A list for a call that takes it by constant reference, read into room that outlives the call: once warm, a path
/// handed to such a call each frame allocates nothing. Calls that nest each hold a room of their own. Lua runs on the
/// main thread alone, which is the only one to use the spare rooms.
template <class T>
class ListRoom {
 public:
  ListRoom(lua_State* L, int index) {
    if (!Spare().empty()) {
      m_items = std::move(Spare().back());
      Spare().pop_back();
    }
    if (IsPlainTable(L, index)) {
      ReadArgument(index, [&] { AppendSequence(L, index, m_items); });
    } else {
      m_items = Convert<std::vector<T>>(L, index);
    }
  }
  ListRoom(const ListRoom&) = delete;
  ~ListRoom() {
    m_items.clear();
    Spare().push_back(std::move(m_items));
  }

  const std::vector<T>& operator*() const { return m_items; }

 private:
  static std::vector<std::vector<T>>& Spare() {
    static auto& spare = *new std::vector<std::vector<T>>;
    return spare;
  }

  std::vector<T> m_items;
};

template <class A>
inline constexpr bool kIsListByReference =
    std::is_lvalue_reference_v<A>&& std::is_const_v<std::remove_reference_t<A>>&& kIsVector<std::remove_cvref_t<A>>;

/// Valid while the string is on the stack.
std::string_view ToText(lua_State* L, int index);

/// Throws `BadArgument` when the value is no `T`.
template <class T>
[[gnu::always_inline]] inline T To(lua_State* L, int index) {
  if constexpr (std::is_same_v<T, bool>) {
    if (lua_isboolean(L, index)) return lua_toboolean(L, index);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (lua_type(L, index) == LUA_TNUMBER) return static_cast<T>(lua_tonumber(L, index));
  } else if constexpr (std::is_integral_v<T>) {
    if (lua_isinteger(L, index)) {
      const lua_Integer value = lua_tointeger(L, index);
      if (static_cast<lua_Integer>(static_cast<T>(value)) == value) return static_cast<T>(value);
    }
  } else if constexpr (std::is_same_v<T, std::optional<std::string_view>>) {
    return lua_isnoneornil(L, index) ? T() : ToText(L, index);
  } else if constexpr (kIsText<T>) {
    return T(ToText(L, index));
  } else if constexpr (kIsStruct<T>) {
    if (const T* value = ToInstance<T>(L, index)) return *value;
  } else if constexpr (std::is_base_of_v<Detail::RefBase, T>) {
    if (auto* object = ToInstance<std::remove_cvref_t<decltype(*std::declval<T>())>>(L, index)) return object;
  }
  return Convert<T>(L, index);
}

}  // namespace Lua
