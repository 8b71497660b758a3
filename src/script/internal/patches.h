#pragma once

#include "script/internal/classes.h"
#include "script/internal/entry_jump.h"
#include "script/internal/script_call.h"

namespace Lua {

/// One overload of a patchable method.
struct PatchSite {
  void* entry;
  void* thunk;
  CallNotes notes;
};

/// The methods of one name in a patchable class.
class Patch {
 public:
  /// `original` wraps the same methods, calling none of them virtually.
  constexpr Patch(Member original, std::span<PatchSite> sites) : m_original(original), m_sites(sites) {}

  std::string_view name() const { return m_original.name; }
  const Member& original() const { return m_original; }
  void Prepare(const Class& owner, std::vector<void*>& entries);

  /// Empty brings the built-in methods back.
  void Install(const Ref<LuaFunction>& replacement);
  /// A function for Lua that runs the built-in methods.
  Any Original();
  int CallOriginal(lua_State* L);

  /// For a thunk: the function to run, or empty when this call is the built-in method's. That is so off the main
  /// thread, for the call that `Original` makes, and for an object that is being built or freed.
  Ref<LuaFunction> ReplacementFor(const Object* self);

 private:
  Member m_original;
  std::span<PatchSite> m_sites;
  Ref<LuaFunction> m_replacement;
  bool m_bypass = false;
};

/// Readies every patchable method. At start-up, after the classes were registered and before any worker exists.
void PreparePatches();
/// Throws when that class has no patchable method of that name.
Patch& FindPatch(const Type& type, std::string_view method);
void RemoveAllPatches();

template <class R, class... A>
[[gnu::noinline]] R RunStatic(Patch& patch, PatchSite& site, std::remove_reference_t<A>&... args) {
  if (const auto function = patch.ReplacementFor(nullptr)) {
    return CallInsteadOfMethod<R, A...>(*function, site.notes, {}, args...);
  }
  return CallPastJump<R, A...>(site.entry, static_cast<A&&>(args)...);
}

/// The object is taken as an `Object` here, so that all methods with the same parameters share this code.
template <class R, class... A>
[[gnu::noinline]] R RunMethod(Patch& patch, PatchSite& site, const void* self, const Object& object,
                              std::remove_reference_t<A>&... args) {
  if (const auto function = patch.ReplacementFor(&object)) {
    return CallInsteadOfMethod<R, A...>(*function, site.notes, {&object}, args...);
  }
  return CallPastJump<R, const void*, A...>(site.entry, self, static_cast<A&&>(args)...);
}

}  // namespace Lua
