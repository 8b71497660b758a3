#include "script/internal/classes.h"

#include <algorithm>
#include <unordered_map>

#include "base/text/text.h"
#include "script/internal/dispatch.h"
#include "script/internal/stack.h"

namespace Lua {

namespace {

struct Registry {
  static Registry& Instance() {
    static auto& registry = *new Registry;
    return registry;
  }

  std::vector<const Class*> classes;
  std::vector<const Member*> extensions;
  std::unordered_map<const Type*, const Class*> byType;
  std::unordered_map<const std::type_info*, const Class*> byDynamicType;
};

// Keys of Lua's registry. A class's own address keys its metatable.
const char kTypeTables = 0;
const void* StaticMembersKey(const Class& wrapped) { return &wrapped.members; }

/// Visits inherited members first, so that a class's own ones hide them.
template <class F>
void ForEachMember(const Class& wrapped, const F& visit) {
  for (auto base = wrapped.bases.rbegin(); base != wrapped.bases.rend(); ++base) ForEachMember(**base, visit);
  for (const Member& member : wrapped.members) visit(member);
}

const Member* FindMember(const Class& wrapped, std::string_view name) {
  const Member* found = nullptr;
  ForEachMember(wrapped, [&](const Member& member) { found = name == member.name ? &member : found; });
  return found;
}

bool IsValue(const Member& member) { return member.get != nullptr; }

/// A method as its function, a value as a pointer to its description.
void AddMember(lua_State* L, const Member& member) {
  IsValue(member) ? PushPointer(L, &member) : PushFunction(L, member);
  lua_setfield(L, -2, member.name);
}

bool Extends(const Member& extension, const Class& wrapped) {
  if (!extension.shape->type) return wrapped.isObject;
  const Class* extended = FindClass(extension.shape->type());
  return extended && wrapped.DerivesFrom(*extended);
}

/// Lua keeps colliding keys in chains, which every look-up of a member walks: a table of four times the room for its
/// members keeps them short.
void NewMemberTable(lua_State* L, int members) { lua_createtable(L, 0, 4 * members); }

void PushInstanceMembers(lua_State* L, const Class& wrapped) {
  int count = 0;
  ForEachMember(wrapped, [&](const Member&) { ++count; });
  NewMemberTable(L, count + static_cast<int>(Registry::Instance().extensions.size()));
  for (const Member* extension : Registry::Instance().extensions) {
    if (Extends(*extension, wrapped)) AddMember(L, *extension);
  }
  ForEachMember(wrapped, [&](const Member& member) {
    if (member.kind == Member::Kind::Method || IsValue(member)) AddMember(L, member);
  });
}

void PushStaticMembers(lua_State* L, const Class& wrapped) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, StaticMembersKey(wrapped)) != LUA_TNIL) return;
  lua_pop(L, 1);
  lua_newtable(L);
  ForEachMember(wrapped, [&](const Member& member) {
    using enum Member::Kind;
    if (member.kind == Method || member.kind == Extension || member.kind == StaticValue) AddMember(L, member);
  });
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, StaticMembersKey(wrapped));
}

// ----- Instances. The upvalues are the member table, the class and the indexer.

/// The member that was found is on top: a value gives what its getter gives, anything else itself.
int GiveMember(lua_State* L, int found) {
  if (found != LUA_TLIGHTUSERDATA) return 1;
  const Member& value = *ToPointer<Member>(L, -1);
  return CallAccessor(L, value, value.get);
}

/// Of a class without an indexer: the key is on top, and the member that it names takes its place.
int IndexPlainInstance(lua_State* L) { return GiveMember(L, lua_rawget(L, lua_upvalueindex(1))); }

int IndexInstance(lua_State* L) {
  lua_pushvalue(L, 2);
  const int found = lua_rawget(L, lua_upvalueindex(1));
  if (found != LUA_TNIL) return GiveMember(L, found);
  const Member* indexer = ToPointer<Member>(L, lua_upvalueindex(3));
  if (!indexer) return 1;
  // To a list, a text is the name of a member that it lacks.
  if (lua_type(L, 2) == LUA_TSTRING && indexer->overloads.front().parameters.front()->kind == Shape::Kind::Integer)
    return 1;
  lua_settop(L, 2);
  return CallMember(L, *indexer);
}

/// The member that the key at 2 names is on top.
int Assign(lua_State* L, const Class& wrapped) {
  const Member* value = lua_islightuserdata(L, -1) ? ToPointer<Member>(L, -1) : nullptr;
  if (value && value->set) return CallAccessor(L, *value, value->set);
  const char* fault = lua_isnil(L, -1) ? "does not exist" : "is read-only";
  return luaL_error(L, "%s.%s %s", wrapped.type->name().c_str(), luaL_tolstring(L, 2, nullptr), fault);
}

int AssignInstance(lua_State* L) {
  lua_pushvalue(L, 2);
  const int found = lua_rawget(L, lua_upvalueindex(1));
  const Member* indexer = found == LUA_TNIL ? ToPointer<Member>(L, lua_upvalueindex(3)) : nullptr;
  if (!indexer) return Assign(L, *ToPointer<Class>(L, lua_upvalueindex(2)));
  lua_settop(L, 3);
  return CallMember(L, *indexer);
}

int Collect(lua_State* L) {
  if (Handle* handle = ToHandle(L, 1)) handle->Release();
  return 0;
}

/// A struct by its stored fields, as in "Engine.Vector2(1, 0.5)"; anything else by its address.
std::string Describe(const Handle& handle) {
  const Type& type = *handle.wrapped->type;
  const auto fields = type.StoredFields();
  if (handle.object || fields.empty()) return fmt::format("{}: {}", type.name(), static_cast<const void*>(&handle));

  const Ref<Object> box = handle.wrapped->box(handle.value());
  std::string text;
  for (const Type::Member* field : fields) {
    const Any value = field->get(*box);
    text += text.empty() ? "" : ", ";
    text += value.kind() == Any::Kind::Real ? fmt::format("{:g}", value.real()) : value.ToString();
  }
  return fmt::format("{}({})", type.name(), text);
}

int DescribeInstance(lua_State* L) {
  const Handle* handle = ToHandle(L, 1);
  Push(L, handle ? Describe(*handle) : "a collected object");
  return 1;
}

void SetAccessMethod(lua_State* L, const char* event, lua_CFunction method, const Class& wrapped, const char* indexer) {
  lua_pushvalue(L, -1);
  PushPointer(L, &wrapped);
  PushPointer(L, FindMember(wrapped, indexer));
  lua_pushcclosure(L, method, 3);
  lua_setfield(L, -3, event);
}

void BuildMetatable(lua_State* L, const Class& wrapped) {
  NewMemberTable(L, 8);
  PushInstanceMembers(L, wrapped);
  SetAccessMethod(L, "__index", FindMember(wrapped, "GetItem") ? IndexInstance : IndexPlainInstance, wrapped,
                  "GetItem");
  SetAccessMethod(L, "__newindex", AssignInstance, wrapped, "SetItem");
  lua_pop(L, 1);

  ForEachMember(wrapped, [&](const Member& member) {
    if (member.kind != Member::Kind::Operator) return;
    PushOperator(L, member);
    lua_setfield(L, -2, member.name);
  });
  const Member* toString = FindMember(wrapped, "ToString");
  const bool describesItself = toString && !toString->overloads.empty() && toString->overloads.front().takesSelf;
  describesItself ? PushFunction(L, *toString) : lua_pushcfunction(L, DescribeInstance);
  lua_setfield(L, -2, "__tostring");
  if (wrapped.isObject || wrapped.destroy) {
    lua_pushcfunction(L, Collect);
    lua_setfield(L, -2, "__gc");
  }
  // The second also keeps scripts from reaching the metamethods.
  for (const char* field : {"__name", "__metatable"}) {
    Push(L, wrapped.type->name());
    lua_setfield(L, -2, field);
  }
}

// ----- Type tables. The upvalue is the class.

const Class& OwnClass(lua_State* L) { return *ToPointer<Class>(L, lua_upvalueindex(1)); }

int FindStatic(lua_State* L) {
  PushStaticMembers(L, OwnClass(L));
  lua_pushvalue(L, 2);
  return lua_rawget(L, -2);
}

/// Runs on the table behind the type's table, and leaves each method there: later lookups never leave Lua.
int IndexType(lua_State* L) {
  if (FindStatic(L) == LUA_TLIGHTUSERDATA) {
    const Member& value = *ToPointer<Member>(L, -1);
    return CallAccessor(L, value, value.get);
  }
  if (lua_isfunction(L, -1)) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
  }
  return 1;
}

void PushMethodCache(lua_State* L, const Class& wrapped) {
  lua_newtable(L);
  lua_newtable(L);
  PushPointer(L, &wrapped);
  lua_pushcclosure(L, IndexType, 1);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
}

int AssignType(lua_State* L) {
  FindStatic(L);
  return Assign(L, OwnClass(L));
}

int Construct(lua_State* L) {
  const Class& wrapped = OwnClass(L);
  const auto constructor = std::ranges::find(wrapped.members, Member::Kind::Constructor, &Member::kind);
  if (constructor == wrapped.members.end())
    return luaL_error(L, "%s cannot be constructed", wrapped.type->name().c_str());
  lua_remove(L, 1);
  return CallMember(L, *constructor);
}

int NameType(lua_State* L) {
  Push(L, OwnClass(L).type->name());
  return 1;
}

/// Pushes the table at a dotted path below the globals, making what is missing.
void PushPath(lua_State* L, std::string_view path) {
  lua_pushglobaltable(L);
  for (const auto& part : Text::Split(path, ".")) {
    Push(L, part);
    if (lua_rawget(L, -2) != LUA_TTABLE) {
      lua_pop(L, 1);
      lua_newtable(L);
      Push(L, part);
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    }
    lua_remove(L, -2);
  }
}

/// Sets the class's table, on top of the stack, at each further name that it has.
void PublishAliases(lua_State* L, const Class& wrapped) {
  for (const std::string_view alias : wrapped.aliases) {
    const size_t dot = alias.rfind('.');
    PushPath(L, alias.substr(0, dot));
    Push(L, alias.substr(dot + 1));
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
  }
}

void Publish(lua_State* L, const Class& wrapped) {
  static constexpr luaL_Reg kMetamethods[] = {
      {"__newindex", AssignType}, {"__call", Construct}, {"__tostring", NameType}, {}};

  PushPath(L, wrapped.type->name());
  for (const Type::Enumerator& entry : wrapped.type->enumerators()) {
    Push(L, entry.name);
    Push(L, entry.value);
    lua_rawset(L, -3);
  }
  lua_newtable(L);
  PushPointer(L, &wrapped);
  luaL_setfuncs(L, kMetamethods, 1);
  PushMethodCache(L, wrapped);
  lua_setfield(L, -2, "__index");
  lua_pushboolean(L, false);
  lua_setfield(L, -2, "__metatable");
  lua_setmetatable(L, -2);
  PublishAliases(L, wrapped);
}

}  // namespace

void RegisterClass(Class& wrapped) {
  Registry& registry = Registry::Instance();
  if (!registry.byType.emplace(wrapped.type, &wrapped).second) return;
  registry.classes.push_back(&wrapped);
  for (Member& member : wrapped.members) {
    member.owner = &wrapped;
    if (member.kind == Member::Kind::Extension) registry.extensions.push_back(&member);
  }
}

const std::vector<const Class*>& AllClasses() { return Registry::Instance().classes; }

const Class* FindClass(const Type& type) {
  const auto& byType = Registry::Instance().byType;
  const auto found = byType.find(&type);
  return found == byType.end() ? nullptr : found->second;
}

const Class& ClassOf(const Object& object) {
  const Class*& best = Registry::Instance().byDynamicType[&typeid(object)];
  if (best) return *best;
  for (const Class* candidate : AllClasses()) {
    if (candidate->isObject && candidate->type->IsInstance(object) && (!best || candidate->DerivesFrom(*best))) {
      best = candidate;
    }
  }
  // A program without wrappers can still pass objects through Lua.
  static const Class bare{.type = &TypeOf<Object>(), .isObject = true};
  return *(best = best ? best : &bare);
}

void PublishClasses(lua_State* L) {
  // Maps each class to its table, and back.
  lua_newtable(L);
  for (const Class* wrapped : AllClasses()) {
    Publish(L, *wrapped);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, wrapped);
    PushPointer(L, wrapped);
    lua_rawset(L, -3);
  }
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kTypeTables);
  OpenObjectCache(L);
}

void PushMetatable(lua_State* L, const Class& wrapped) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &wrapped) != LUA_TNIL) return;
  lua_pop(L, 1);
  luaL_checkstack(L, LUA_MINSTACK, nullptr);
  BuildMetatable(L, wrapped);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &wrapped);
}

void PushTypeTable(lua_State* L, const Class& wrapped) {
  lua_rawgetp(L, LUA_REGISTRYINDEX, &kTypeTables);
  lua_rawgetp(L, -1, &wrapped);
  lua_remove(L, -2);
}

const Class* ToTypeTable(lua_State* L, int index) {
  index = lua_absindex(L, index);
  if (!lua_istable(L, index)) return nullptr;
  lua_rawgetp(L, LUA_REGISTRYINDEX, &kTypeTables);
  lua_pushvalue(L, index);
  lua_rawget(L, -2);
  const Class* wrapped = ToPointer<Class>(L, -1);
  lua_pop(L, 2);
  return wrapped;
}

}  // namespace Lua
