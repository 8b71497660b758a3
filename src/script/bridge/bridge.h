#pragma once

#include "base/math/vector.h"
#include "script/bridge/lua_value.h"

/// What scripts can do to the wrapped types themselves.
class Bridge {
 public:
  Bridge() = delete;

  /// Makes every call of a method on the main thread, from C++ or from Lua, run `replacement` instead; nil brings the
  /// built-in method back. All overloads of the name are replaced. The result is a function that runs the built-in
  /// method. Throws when the method is not patchable.
  static Any Patch(const Type& type, const std::string& method, const Ref<LuaFunction>& replacement);
};

/// Enumeration values are integers in Lua; this gives them their names.
class Enum {
 public:
  Enum() = delete;

  static std::string GetName(const Type& enumeration, int64_t value) { return enumeration.NameOf(value); }
  /// Nil for an unknown name.
  static std::optional<int64_t> Parse(const Type& enumeration, std::string_view name, bool ignoreCase = false) {
    return enumeration.ValueOf(name, ignoreCase);
  }
};

/// New empty lists, for calls that fill or keep the list they are given. Elsewhere a Lua table will do.
class Lists {
 public:
  Lists() = delete;

  static Ref<List<int>> OfInt() { return New<List<int>>(); }
  static Ref<List<std::string>> OfText() { return New<List<std::string>>(); }
  static Ref<List<Vector2>> OfVector2() { return New<List<Vector2>>(); }
  static Ref<List<Vector3>> OfVector3() { return New<List<Vector3>>(); }
  static Ref<List<Ref<LuaTable>>> OfTable() { return New<List<Ref<LuaTable>>>(); }
};
