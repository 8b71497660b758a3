#include "script/internal/patches.h"

#include "base/main_thread.h"
#include "base/patches_in_use.h"
#include "base/scope_exit.h"
#include "script/internal/dispatch.h"

namespace Lua {

namespace {

class OriginalMethod final : public StackCallable {
 public:
  explicit OriginalMethod(Patch& patch) : m_patch(patch) {}

  int CallOnStack(lua_State* L) override { return m_patch.CallOriginal(L); }
  void Call(std::span<const Any>, std::span<Any>) override {
    throw InvalidOperation("the original of a patch is no callback: call it from a Lua function");
  }

 private:
  Patch& m_patch;
};

}  // namespace

void Patch::Prepare(const Class& owner, std::vector<void*>& entries) {
  m_original.owner = &owner;
  for (const PatchSite& site : m_sites) entries.push_back(site.entry);
}

void Patch::Install(const Ref<LuaFunction>& replacement) {
  if (!replacement && !m_replacement.identity()) return;
  const bool wasInUse = m_replacement.identity() != nullptr;
  for (const PatchSite& site : m_sites) WriteJump(site.entry, replacement ? site.thunk : nullptr);
  m_replacement = replacement.get();
  if (const bool inUse = m_replacement.identity() != nullptr; inUse != wasInUse) NotePatchInUse(inUse);
}

Any Patch::Original() { return Ref<Object>(New<OriginalMethod>(*this)); }

int Patch::CallOriginal(lua_State* L) {
  m_bypass = static_cast<bool>(m_replacement);
  ScopeExit reset([this] { m_bypass = false; });
  return CallMember(L, m_original);
}

Ref<LuaFunction> Patch::ReplacementFor(const Object* self) {
  if (!IsMainThread() || std::exchange(m_bypass, false)) return nullptr;
  const bool isWhole =
      !self || (self->useCount() > 0 && !self->IsDestroyed() && !Detail::Construction::IsBuilding(*self));
  return isWhole ? m_replacement : nullptr;
}

void PreparePatches() {
  std::vector<void*> entries;
  for (const Class* wrapped : AllClasses()) {
    for (Patch* patch : wrapped->patches) patch->Prepare(*wrapped, entries);
  }
  PrepareEntries(entries);
}

Patch& FindPatch(const Type& type, std::string_view method) {
  const Class* wrapped = FindClass(type);
  if (!wrapped || wrapped->patches.empty()) throw InvalidArgument("{} is not a patchable type", type.name());
  for (Patch* patch : wrapped->patches) {
    if (patch->name() == method) return *patch;
  }
  throw InvalidArgument("{} has no patchable method {} of its own", type.name(), method);
}

void RemoveAllPatches() {
  for (const Class* wrapped : AllClasses()) {
    for (Patch* patch : wrapped->patches) patch->Install(nullptr);
  }
}

}  // namespace Lua
