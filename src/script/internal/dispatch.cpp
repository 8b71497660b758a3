#include "script/internal/dispatch.h"

#include "base/dictionary.h"
#include "script/internal/stack.h"

namespace Lua {

namespace {

/// How well a Lua value suits a parameter.
enum Fit { kNone = 0, kLoose = 1, kConverted = 2, kGood = 3, kExact = 4 };

Fit FitOfNumber(lua_State* L, int index, const Shape& shape) {
  int isWhole = 0;
  lua_tointegerx(L, index, &isWhole);
  switch (shape.kind) {
    case Shape::Kind::Real:
      return lua_isinteger(L, index) ? kConverted : kExact;
    case Shape::Kind::Integer:
      return lua_isinteger(L, index) ? kExact : isWhole ? kLoose : kNone;
    case Shape::Kind::Enumeration:
      return lua_isinteger(L, index) ? kGood : isWhole ? kLoose : kNone;
    default:
      return kNone;
  }
}

Fit FitOfTable(lua_State* L, int index, const Shape& shape) {
  if (ToTypeTable(L, index)) return shape.type == &TypeOf<Type> || shape.type == &TypeOf<const Type> ? kExact : kNone;
  if (shape.kind == Shape::Kind::Sequence || shape.kind == Shape::Kind::Map) return kConverted;
  if (shape.kind != Shape::Kind::Object) return kNone;
  const Class* wrapped = FindClass(shape.type());
  return shape.type == &TypeOf<LuaTable> || (wrapped && wrapped->implement) ? kGood : kNone;
}

Fit FitOfHandle(const Handle& handle, const Shape& shape) {
  if (shape.type && &shape.type() == handle.wrapped->type) return kExact;
  if (!handle.object) return kNone;
  const Type* wanted = shape.type ? &shape.type() : nullptr;
  if (shape.kind == Shape::Kind::Sequence) wanted = &TypeOf<ListBase>();
  if (shape.kind == Shape::Kind::Map) wanted = &TypeOf<DictionaryBase>();
  return wanted && wanted->IsInstance(*handle.object) ? kGood : kNone;
}

Fit FitOf(lua_State* L, int index, const Shape& shape) {
  if (shape.kind == Shape::Kind::Anything) return kLoose;
  switch (lua_type(L, index)) {
    case LUA_TNIL:
      return shape.nullable ? kConverted : kNone;
    case LUA_TBOOLEAN:
      return shape.kind == Shape::Kind::Flag ? kExact : kNone;
    case LUA_TNUMBER:
      return FitOfNumber(L, index, shape);
    case LUA_TSTRING:
      return shape.kind != Shape::Kind::Text ? kNone : shape.type ? kConverted : kExact;
    case LUA_TFUNCTION:
      return shape.kind == Shape::Kind::Callback || shape.type == &TypeOf<LuaFunction> ? kExact : kNone;
    case LUA_TTABLE:
      return FitOfTable(L, index, shape);
    default:
      const Handle* handle = ToHandle(L, index);
      return handle ? FitOfHandle(*handle, shape) : kNone;
  }
}

bool TakesCount(const Overload& overload, int stackSize) {
  const int count = stackSize - overload.takesSelf;
  return count >= overload.fewest && count <= overload.most;
}

/// 0 when the overload cannot take the stack.
int Score(lua_State* L, const Overload& overload) {
  if (!TakesCount(overload, lua_gettop(L)) || (overload.takesSelf && !ToHandle(L, 1))) return 0;
  int score = 1 + (overload.takesSelf ? kExact : 0);
  const int first = 1 + overload.takesSelf;
  for (int i = 0; i < std::ssize(overload.parameters) && first + i <= lua_gettop(L); ++i) {
    const Fit fit = FitOf(L, first + i, *overload.parameters[i]);
    const bool takesDefault = i >= overload.fewest && lua_isnil(L, first + i);
    if (fit == kNone && !takesDefault) return 0;
    score += fit;
  }
  return score;
}

/// The first of the best, or null.
const Overload* BestOverload(lua_State* L, const Member& member) {
  const Overload* best = nullptr;
  int bestScore = 0;
  for (const Overload& overload : member.overloads) {
    if (const int score = Score(L, overload); score > bestScore) {
      best = &overload;
      bestScore = score;
    }
  }
  return best;
}

std::string NameOf(const Shape& shape) {
  static constexpr const char* kNames[] = {"anything", "flag", "integer", "number",     "text",    "",
                                           "",         "",     "list",    "dictionary", "function"};
  return shape.type ? shape.type().name() : kNames[static_cast<int>(shape.kind)];
}

std::string Signature(const Overload& overload) {
  std::string text = overload.takesSelf ? "self" : "";
  for (int i = 0; i < std::ssize(overload.parameters); ++i) {
    const std::string name = NameOf(*overload.parameters[i]);
    text += (text.empty() ? "" : ", ") + (i < overload.fewest ? name : '[' + name + ']');
  }
  return '(' + text + (overload.most == Overload::kAnyNumber ? ", ...)" : ")");
}

const Overload& Choose(lua_State* L, const Member& member) {
  // A lone overload checks its own arguments as it reads them.
  const Overload* chosen = &member.overloads.front();
  if (member.overloads.size() > 1) {
    chosen = BestOverload(L, member);
  } else if (!TakesCount(*chosen, lua_gettop(L))) {
    chosen = nullptr;
  }
  if (!chosen) ThrowNoOverload(L, member);
  return *chosen;
}

/// Names the member and, for a bad argument, which one as the script counts them.
std::string Subject(const Member& member, const std::exception& error, bool takesSelf) {
  std::string subject = member.owner->type->name();
  if (member.kind != Member::Kind::Constructor) subject += std::string(".") + member.name;
  const auto* bad = dynamic_cast<const BadArgument*>(&error);
  if (!bad || member.get) return subject;
  const int position = bad->index - takesSelf;
  return subject + (position == 0 ? ": self" : fmt::format(": argument {}", position));
}

int CallOperator(lua_State* L) {
  const Member& member = OwnMember(L);
  const std::string_view event = member.name;
  if (event == "__unm") lua_settop(L, 1);
  if (event == "__mul" && lua_type(L, 1) == LUA_TNUMBER) lua_insert(L, 1);
  if (event == "__eq" && !BestOverload(L, member)) return 0;
  return CallMember(L, member);
}

}  // namespace

void ThrowNoOverload(lua_State* L, const Member& member) {
  std::string expected, given;
  for (const Overload& overload : member.overloads) expected += (expected.empty() ? "" : " or ") + Signature(overload);
  for (int i = 1; i <= lua_gettop(L); ++i) given += (i > 1 ? ", " : "") + DescribeValue(L, i);
  const bool lacksSelf = member.overloads.front().takesSelf && !ToHandle(L, 1);
  throw InvalidArgument("expected {}, got ({}){}", expected, given, lacksSelf ? "; call it with ':', not '.'" : "");
}

int CallMember(lua_State* L, const Member& member) {
  const Overload* overload = nullptr;
  try {
    overload = &Choose(L, member);
    return overload->call(L);
  } catch (const std::exception& error) {
    PushCallError(L, member, error, overload && overload->takesSelf);
  }
  return lua_error(L);
}

void PushCallError(lua_State* L, const Member& member, const std::exception& error, bool takesSelf) {
  PushError(L, Subject(member, error, takesSelf), error);
}

void PushFunction(lua_State* L, const Member& member) {
  PushPointer(L, &member);
  const lua_CFunction alone = member.overloads.size() == 1 ? member.overloads.front().alone : nullptr;
  if (alone) return lua_pushcclosure(L, alone, 1);
  lua_pushcclosure(
      L, [](lua_State* thread) { return CallMember(thread, OwnMember(thread)); }, 1);
}

void PushOperator(lua_State* L, const Member& member) {
  PushPointer(L, &member);
  lua_pushcclosure(L, CallOperator, 1);
}

void PushError(lua_State* L, std::string_view subject, const std::exception& error) {
  lua_settop(L, 0);
  if (const auto* raised = dynamic_cast<const LuaError*>(&error)) {
    const std::string traceback = raised->stack();
    return Push(L, raised->what() + (traceback.empty() ? "" : '\n' + traceback));
  }
  luaL_where(L, 1);
  Push(L, fmt::format("{}{}{}", subject, subject.empty() ? "" : ": ", error.what()));
  lua_concat(L, 2);
}

}  // namespace Lua
