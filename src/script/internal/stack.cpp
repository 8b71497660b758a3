#include "script/internal/stack.h"

#include "script/internal/dispatch.h"
#include "script/internal/implementation.h"
#include "script/internal/state.h"

namespace Lua {

namespace {

const char kObjectCache = 0;

/// A delegate never has more results than this: its own and those of its reference parameters.
constexpr size_t kMostResults = 6;

void PushHandle(lua_State* L, Object& object) {
  const Class& wrapped = ClassOf(object);
  auto* handle = new (lua_newuserdatauv(L, sizeof(Handle), 0)) Handle{.wrapped = &wrapped};
  handle->object = Ref<Object>(&object).Detach();
  PushMetatable(L, wrapped);
  lua_setmetatable(L, -2);
}

/// The Lua function for a C++ one, which is its upvalue.
int CallNative(lua_State* L) {
  const Handle* handle = ToHandle(L, lua_upvalueindex(1));
  auto* function = handle ? dynamic_cast<Callable*>(handle->object) : nullptr;
  if (!function) return luaL_error(L, "the callback no longer exists");
  try {
    if (auto* direct = dynamic_cast<StackCallable*>(function)) return direct->CallOnStack(L);
    const std::vector<Any> arguments = ToAnys(L, 1);
    Any results[kMostResults];
    function->Call(arguments, results);
    int count = kMostResults;
    while (count > function->HasResult() && results[count - 1].empty()) --count;
    for (int i = 0; i < count; ++i) PushAny(L, results[i]);
    return count;
  } catch (const std::exception& error) {
    PushError(L, "", error);
  }
  return lua_error(L);
}

/// For an object that Lua has not seen, or not for a while.
void PushNew(lua_State* L, Object& object) {
  const auto* type = dynamic_cast<const Type*>(&object);
  if (const Class* wrapped = type ? FindClass(*type) : nullptr) return PushTypeTable(L, *wrapped);
  PushHandle(L, object);
  if (dynamic_cast<Callable*>(&object)) lua_pushcclosure(L, CallNative, 1);
}

Any FromFunction(lua_State* L, int index) {
  if (lua_tocfunction(L, index) != CallNative) return State::Of(L).Hold(L, index);
  lua_getupvalue(L, index, 1);
  Any native = ToAny(L, -1);
  lua_pop(L, 1);
  return native;
}

}  // namespace

void Handle::Release() {
  magic = 0;
  if (wrapped->destroy) wrapped->destroy(value());
  const Ref<Object> dropped(Detail::Adopt{}, std::exchange(object, nullptr));
}

void OpenObjectCache(lua_State* L) {
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kObjectCache);
}

void PushObject(lua_State* L, Object* object) {
  if (!object || object->IsDestroyed()) return lua_pushnil(L);
  lua_rawgetp(L, LUA_REGISTRYINDEX, &kObjectCache);
  if (lua_rawgetp(L, -1, object) != LUA_TNIL) return lua_remove(L, -2);
  lua_pop(L, 1);

  // Collecting may run during any of the steps below.
  const Ref<Object> held(object);
  if (const auto* value = dynamic_cast<const LuaValue*>(object)) {
    State::Of(L).Push(L, *value);
  } else if (const auto* implementation = dynamic_cast<const Implementation*>(object)) {
    PushObject(L, implementation->table().identity());
  } else {
    PushNew(L, *object);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, object);
  }
  lua_remove(L, -2);
}

void PushAny(lua_State* L, const Any& value) {
  if (const Class* wrapped = value.valueType() ? FindClass(*value.valueType()) : nullptr)
    return wrapped->push(L, value);
  switch (value.kind()) {
    case Any::Kind::Nothing:
      return lua_pushnil(L);
    case Any::Kind::Flag:
      return Push(L, value.flag());
    case Any::Kind::Integer:
      return Push(L, value.integer());
    case Any::Kind::Real:
      return Push(L, value.real());
    case Any::Kind::Text:
      return Push(L, value.text());
    case Any::Kind::Small:
      throw InvalidCast("{} is not exposed to Lua", value.valueType()->name());
    case Any::Kind::Object:
      return Push(L, value.object());
  }
}

Any ToAny(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return {};
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
      return lua_isinteger(L, index) ? Any(lua_tointeger(L, index)) : Any(lua_tonumber(L, index));
    case LUA_TSTRING:
      return ToText(L, index);
    case LUA_TFUNCTION:
      return FromFunction(L, index);
  }
  if (const Handle* handle = ToHandle(L, index)) {
    return handle->object ? Any(handle->object) : handle->wrapped->pack(handle->value());
  }
  if (const Class* wrapped = ToTypeTable(L, index)) return wrapped->type;
  return State::Of(L).Hold(L, index);
}

std::vector<Any> ToAnys(lua_State* L, int first) {
  std::vector<Any> values;
  values.reserve(std::max(lua_gettop(L) - first + 1, 0));
  for (int i = first; i <= lua_gettop(L); ++i) values.push_back(ToAny(L, i));
  return values;
}

Any ToLiveAny(lua_State* L, int index) {
  const Handle* handle = ToHandle(L, index);
  if (handle && handle->object && handle->object->IsDestroyed()) {
    throw BadArgument(index, fmt::format("the {} has been destroyed", handle->wrapped->type->name()));
  }
  return ToAny(L, index);
}

bool IsPlainTable(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE && !ToTypeTable(L, index); }

std::string_view ToText(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TSTRING) throw BadArgument(index, "expected a text, got " + DescribeValue(L, index));
  size_t size = 0;
  const char* text = lua_tolstring(L, index, &size);
  return {text, size};
}

std::string DescribeValue(lua_State* L, int index) {
  if (const Handle* handle = ToHandle(L, index)) {
    return (handle->object && handle->object->IsDestroyed() ? "a destroyed " : "") + handle->wrapped->type->name();
  }
  if (const Class* wrapped = ToTypeTable(L, index)) return "the type " + wrapped->type->name();
  return lua_isnoneornil(L, index) ? "nothing" : std::string("a ") + luaL_typename(L, index);
}

void ThrowExpected(lua_State* L, int index, const Type& expected) {
  throw BadArgument(index, fmt::format("expected {}, got {}", expected.name(), DescribeValue(L, index)));
}

}  // namespace Lua
