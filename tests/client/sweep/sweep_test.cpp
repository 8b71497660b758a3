// No script may crash the process. This calls every member of every wrapped class with arguments of the wrong type and
// with awkward ones of the right type. Lua errors are fine; a crash or a sanitizer's report is not. New classes and
// members join by themselves. To see the call that failed, run its test with SWEEP_TRACE=1.

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "base/dictionary.h"
#include "base/text/text.h"
#include "engine/scene/node.h"
#include "script/internal/patches.h"
#include "support/test_client.h"

namespace {

using Lua::Class;
using Lua::Member;
using Lua::Overload;
using Values = std::vector<Any>;

/// These would end Lua, lead the calls after them out of the test's folders, or connect to the key feed's fixed port,
/// where another test's host may be listening.
const std::set<std::string> kLeftOut = {
    "GamePlayer.Release",      "ModelDispatch.Init",       "FileSystem.DataPath",
    "SystemSetting.DataPath",  "SystemSetting.AppPath",    "SystemSetting.s_DataPath",
    "SystemSetting.s_AppPath", "KeyboardTest.startGmTest", "KeyboardTest.testSocket"};

/// Harmless as a file name, an address and a URL.
constexpr const char* kText = "127.0.0.1";

class Sweep {
 public:
  explicit Sweep(TestClient& client) : m_client(client) {}

  void Run(const Class& wrapped) {
    for (const Member& member : wrapped.members) {
      if (kLeftOut.contains(wrapped.type->name() + '.' + member.name) || member.kind == Member::Kind::Operator)
        continue;
      if (member.get) SweepValue(wrapped, member);
      for (const Overload& overload : member.overloads) SweepOverload(wrapped, member, overload);
      m_client.RunFrames();
    }
    for (const Lua::Patch* patch : wrapped.patches) SweepOriginal(wrapped, patch->original());
    m_client.RunFrames(3);
  }

 private:
  /// Through the result of `Bridge.Patch`, scripts reach the private methods of a patchable class too.
  void SweepOriginal(const Class& wrapped, const Member& method) {
    const std::string name = method.name, property = name.starts_with("set_") ? name.substr(4) : name;
    if (std::ranges::any_of(wrapped.members, [&](const Member& member) { return property == member.name; })) return;
    if (kLeftOut.contains(wrapped.type->name() + '.' + name)) return;
    for (const Overload& overload : method.overloads) SweepOverload(wrapped, method, overload);
    m_client.RunFrames();
  }

  void SweepValue(const Class& wrapped, const Member& value) {
    const Any owner = value.kind == Member::Kind::StaticValue ? Any(wrapped.type) : Instance(wrapped);
    Try(m_get, {owner, value.name});
    for (const Any& candidate : value.set ? Candidates(*value.shape) : Values{1}) {
      Try(m_set, {owner, value.name, candidate});
      Try(m_get, {owner, value.name});
    }
  }

  /// Varies one argument at a time.
  void SweepOverload(const Class& wrapped, const Member& member, const Overload& overload) {
    Values call = Call(wrapped, member, overload);
    Try(m_call, call);
    const size_t first = call.size() - overload.parameters.size();
    for (size_t i = 2; i < call.size(); ++i) {
      for (const Any& candidate : i < first ? m_junk : Candidates(*overload.parameters[i - first])) {
        Values varied = call;
        varied[i] = candidate;
        Try(m_call, varied);
      }
    }
    Try(m_call, {call[0], call[1]});
    Try(m_call, call);
  }

  /// The type, the member's name, then plausible arguments.
  Values Call(const Class& wrapped, const Member& member, const Overload& overload) {
    Values call{wrapped.type, member.name};
    if (overload.takesSelf) call.push_back(Instance(wrapped));
    for (const Shape* parameter : overload.parameters) call.push_back(Fitting(*parameter).front());
    return call;
  }

  Values Candidates(const Shape& shape) {
    Values candidates = m_junk;
    const Values fitting = Fitting(shape);
    // The plausible one goes last, so that it is what a property keeps.
    candidates.insert(candidates.end(), fitting.rbegin(), fitting.rend());
    return candidates;
  }

  /// The first one is plausible.
  Values Fitting(const Shape& shape) {
    switch (shape.kind) {
      case Shape::Kind::Flag:
        return {true, false};
      case Shape::Kind::Integer:
        return {1, 0, -1, 70000, INT32_MIN};
      case Shape::Kind::Real:
        return {1.0, 0.0, -1.0, 1e30, std::nan("")};
      case Shape::Kind::Text:
        return {kText, "", "\xFF{\xC3"};
      case Shape::Kind::Enumeration:
        return Enumerators(shape.type());
      case Shape::Kind::Value:
        if (shape.type == &TypeOf<Vector3>)
          return {Any::Of(Vector3::one), Any::Of(Vector3()), Any::Of(Vector3::one * NAN)};
        [[fallthrough]];
      case Shape::Kind::Object:
        return {Instance(shape.type())};
      case Shape::Kind::Sequence:
        return {ListOf(Fitting(*shape.element).front(), 3), ListOf({}, 0), ListOf({}, 1)};
      case Shape::Kind::Callback:
        return {m_client.Lua("return function() end"), m_client.Lua("return function() error('from a callback') end")};
      default:
        return {m_client.Lua("return {}")};
    }
  }

  static Values Enumerators(const Type& type) {
    Values values;
    for (const Type::Enumerator& entry : type.enumerators()) values.push_back(entry.value);
    values.push_back(-12345);
    return values;
  }

  static Any ListOf(const Any& entry, int count) { return New<List<Any>>(Values(count, entry)); }

  Any Instance(const Type& type) {
    if (&type == &TypeOf<Type>()) return &TypeOf<Engine::Node>();
    const Class* wrapped = Lua::FindClass(type);
    return wrapped ? Instance(*wrapped) : m_client.Lua("return {}");
  }

  /// Of the class or of one derived from it; nothing when scripts have no general way to get one.
  Any Instance(const Class& wrapped) {
    if (wrapped.type == &TypeOf<ListBase>()) return New<List<int>>(std::vector{1, 2});
    if (wrapped.type == &TypeOf<DictionaryBase>()) return New<Dictionary<std::string, int>>();
    if (!m_making.insert(&wrapped).second) return {};
    ScopeExit done([&] { m_making.erase(&wrapped); });
    Any made = Make(wrapped);
    for (const Class* other : Lua::AllClasses()) {
      if (made.empty() && other != &wrapped && other->DerivesFrom(wrapped)) made = Make(*other);
    }
    return made;
  }

  Any Make(const Class& wrapped) {
    if (Any single = Try(m_get, {wrapped.type, "Instance"}); single.object() && !single.AsObject<Callable>())
      return single;
    if (wrapped.type->DerivesFrom(TypeOf<Engine::Component>())) {
      return Try(m_call, {&TypeOf<Engine::Node>(), "AddComponent", New<Engine::Node>(), wrapped.type});
    }
    for (const Member& member : wrapped.members) {
      if (member.kind != Member::Kind::Constructor) continue;
      for (const Overload& overload : member.overloads) {
        if (Any made = Try(m_call, Call(wrapped, member, overload)); !made.empty()) return made;
      }
    }
    return {};
  }

  /// Nothing after a Lua error.
  Any Try(const Ref<LuaFunction>& function, const Values& arguments) {
    if (m_traces) {
      for (const Any& argument : arguments) {
        const auto type = argument.AsObject<Type>();
        fmt::print(stderr, "[{}] ", type ? type->name() : argument.ToString());
      }
      fmt::print(stderr, "\n");
    }
    Any result;
    function->Call(arguments, {&result, 1});
    return result;
  }

  Ref<LuaFunction> Protected(const std::string& function) {
    const std::string source =
        "local f = " + function + " return function(...) local ok, r = pcall(f, ...) if ok then return r end end";
    return m_client.Lua(source).As<Ref<LuaFunction>>();
  }

  TestClient& m_client;
  const bool m_traces = std::getenv("SWEEP_TRACE") != nullptr;
  const Ref<LuaFunction> m_get = Protected("function(owner, name) return owner[name] end");
  const Ref<LuaFunction> m_set = Protected("function(owner, name, value) owner[name] = value end");
  const Ref<LuaFunction> m_call = Protected(R"(function(type, name, ...)
    if name == "" then return type(...) end
    return (type[name] or Bridge.Patch(type, name, nil))(...)
  end)");
  const Values m_junk = {nullptr,
                         true,
                         0.5,
                         kText,
                         m_client.Lua("return {{}}"),
                         m_client.Lua("return io.stdout"),
                         Any::Of(Vector3::up),
                         New<ByteArray>(2)};
  std::set<const Class*> m_making;
};

std::vector<std::string> ClassesWithMembers() {
  std::vector<std::string> names;
  for (const Class* wrapped : Lua::AllClasses()) {
    if (!wrapped->members.empty()) names.push_back(wrapped->type->name());
  }
  return names;
}

class EveryMember : public testing::TestWithParam<std::string> {};

TEST_P(EveryMember, SurvivesBadArguments) {
#ifdef __SANITIZE_ADDRESS__
  // Passing objects to themselves makes cycles.
  const __lsan::ScopedDisabler cyclesAreExpected;
#endif
  const bool draws = GetParam().starts_with("Engine.");
  TestClient client(draws ? Engine::Options::Display::Offscreen : Engine::Options::Display::None, "", 32, 32);
  std::filesystem::current_path(client.data.path());
  Sweep(client).Run(*Lua::FindClass(*Type::Find(GetParam())));
  EXPECT_EQ(client.Lua("return 1 + 1"), Any(2));
}

INSTANTIATE_TEST_SUITE_P(Sweep, EveryMember, testing::ValuesIn(ClassesWithMembers()),
                         [](const auto& info) { return Text::Replace(info.param, ".", "_"); });

}  // namespace
