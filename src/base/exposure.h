#pragma once

/// The lists that tools/bindgen reads. Any alias of one of these in the namespace counts, whatever its name; they are
/// kept in src/app/lua_gen_config/, one header a library.
namespace LuaGenConfig {

/// Scripts reach these by their full names, with every public member. Their bases, and the types that their members
/// take or give, come with them.
template <class... Types>
struct Exposed;

/// A Lua table of functions may stand for these interfaces. Callbacks need no entry: any `Delegate` takes a function.
template <class... Interfaces>
struct Bound;

/// Scripts may replace the methods of these with `Bridge.Patch`, private ones too. They are exposed as well.
template <class... Types>
struct Patchable;

}  // namespace LuaGenConfig
