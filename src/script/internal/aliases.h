#pragma once

#include <span>

namespace Lua {

struct Class;

/// Further dotted names under which scripts find a wrapped class: a class's public alias of a type names that type in
/// the class's table too. Called by the generated wrappers, before the classes are published.
void RegisterAliases(const Class& wrapped, std::span<const char* const> names);

}  // namespace Lua
