/*
 * Checks the bridge between C++ objects and Lua by running short scripts against a small set of
 * zoo types and then looking at the same objects from C++. Each test gets its own Lua state, with
 * one animal under the global name `a`, so a change made on one side can be read on the other.
 * Scripts check themselves with `assert`; a failure leaves `Run` as a `LuaError`, which ends the
 * test, while `ErrorOf` turns it into text to match. The later tests replace C++ methods by Lua
 * functions, release the state while a script runs and limit what can be loaded.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "script/bridge/lua_env.h"
#include "script_fixture/zoo.h"
#include "support/temp_folder.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

class BridgeTest : public testing::Test {
 protected:
  // Runs before each test. Statics of the zoo types, such as `s_born` and the keeper's instance,
  // belong to the process and not to this state.
  BridgeTest() {
    RegisterZoo();
    lua = New<LuaEnv>();
    lua->Global()->Set("a", animal);
  }

  Any Run(std::string_view source) { return lua->DoString(source); }

  /// The message and the traceback.
  std::string ErrorOf(std::string_view source) {
    // A script that succeeds gives the text "no error", so a test that expects a message fails
    // with something readable.
    try {
      Run(source);
    } catch (const LuaError& error) {
      // The parentheses join the newline to the stack text first. A character pointer plus '\n'
      // would move the pointer and append nothing.
      return error.what() + ('\n' + error.stack());
    }
    return "no error";
  }

  // Declared before the state and so destroyed after it: the fixture still holds the animal while
  // the state goes.
  Ref<Zoo::Animal> animal = New<Zoo::Animal>("rex");
  Ref<LuaEnv> lua;
};

TEST_F(BridgeTest, ReachesEveryKindOfMember) {
  // `s_born` is 3 from the fixture's animal and the two made in the script's first line. The
  // weight goes from 7 to 8, 10 and 11, where 1.0 passes as an integer. `Split` hands its out
  // parameters back as further results after the returned one.
  Run(R"(
    assert(Zoo.Animal().name == "nameless" and Zoo.Animal("tom").name == "tom")
    assert(Zoo.Animal.kLegs == 4 and Zoo.Animal.s_born == 3 and Zoo.Animal.Twice(21) == 42)
    Zoo.Animal.s_born = 0
    a.speed, a.weight, a.diet, a.habits, a.id = 2.5, 7, Zoo.Diet.Meat, 3, -1
    assert(a:Feed(1) == 8 and a:Pat(2) == 10 and Zoo.Animal.Feed(a, 1.0) == 11)
    assert(Enum.GetName(Zoo.Diet, a.diet) == "Meat" and Enum.Parse(Zoo.Diet, "plants", true) == 1)
    local label = Zoo.Animal.Label()
    label.text = "rexy"
    a.label = label
    assert(tostring(a.label) == 'Zoo.Animal.Label(rexy, 3)' and a.secret == nil and a.Mood == nil)
    local even, half, moved = a:Split(9, Engine.Vector3(1, 2, 3))
    assert(even == false and half == 4 and moved.x == 2)
    assert(Zoo.Animal.Join("-", 1, 2.5, "x", true) == "1-2.5-x-true-")
    a.home = -(2 * Engine.Vector3.up + Engine.Vector3.one / 2)
    assert(a.home == Engine.Vector3(-0.5, -2.5, -0.5) and a.home ~= a)
    Zoo.Keeper.Instance.favourite = a
  )");
  EXPECT_EQ(animal->speed(), 2.5f);
  // The script wrote -1. An unsigned 64-bit member keeps the bits of the signed Lua integer.
  EXPECT_EQ(animal->id, UINT64_MAX);
  EXPECT_EQ(animal->name(), "rexy");
  EXPECT_EQ(Zoo::Animal::s_born, 0);
  EXPECT_EQ(Zoo::Keeper::Instance().favourite, animal);
}

TEST_F(BridgeTest, ChoosesOverloadsByCountAndLuaType) {
  // 1 and 1.0 reach different overloads because Lua keeps integers and floats apart, and "1" stays
  // a text although it looks like a number. A nil for the last argument picks the same default as
  // leaving it out.
  EXPECT_EQ(Run(R"(return table.concat({a:Take(1), a:Take(1.0), a:Take("1"), a:Take(Engine.Vector3.up),
                                        a:Take(Zoo.Lion()), a:Take(a, false), a:Take(a, nil)}, " "))"),
            Any("integer float text vector polite rude polite"));
}

TEST_F(BridgeTest, OneObjectIsOneValueOfItsDynamicType) {
  // `rawequal` skips metamethods, so the object must come back as the very same Lua value, not as
  // a second wrapper that merely compares equal. After `Die` the member reads as nil.
  Run(R"(
    local cub = Zoo.Keeper.Cub()
    a.mate = cub
    assert(rawequal(a.mate, cub) and cub.Die and cub:Cry() == "roar...")
    assert(Zoo.Keeper.IsKind(cub, Zoo.Lion) and not Zoo.Keeper.IsKind(a, Zoo.Lion) and a:GetType() == Zoo.Animal)
    for _, value in ipairs{{}, print, coroutine.create(print), "text", 1.5, cub, Zoo.Lion} do
      a.note = value
      assert(rawequal(a.note, value))
    end
    cub:Die()
    assert(a.mate == nil)
  )");

  const int64_t before = Object::liveObjects();
  Run("for i = 1, 1000 do Zoo.Animal().note = {} end");
  // The loop's animals and their tables are garbage until Lua collects them. The collection may
  // also free objects counted before the loop, hence at most and not equal.
  lua->FullCollect();
  EXPECT_LE(Object::liveObjects(), before);
}

// The same table under both names, so that values compare and constructors agree; a shortcut to a type of its own
// adds no name.
TEST_F(BridgeTest, AClassSharesANestedTypeOfAnotherByAPublicAlias) {
  EXPECT_EQ(Run("return rawequal(Zoo.Keeper.Label, Zoo.Animal.Label) and Zoo.Keeper.Label().size .. ' ' .. "
                "tostring(rawget(Zoo.Keeper, 'Pet'))"),
            Any("3 nil"));
}

TEST_F(BridgeTest, SharesListsDictionariesAndBytes) {
  // Lists count from 0, unlike Lua tables: adding 5, inserting 4 in front and overwriting index 1
  // gives 4, 6. Texts and bytes keep zero bytes, so their length cannot come from a terminator.
  Run(R"(
    local meals = a.meals
    meals:Add(5) meals:Insert(0, 4) meals[1] = 6
    assert(meals.Count == 2 and meals[0] == 4 and meals:IndexOf(6) == 1)
    a.places = {den = Engine.Vector3.one}
    a.places.pool = Engine.Vector3.up
    assert(a.places.Keys[1] == "pool" and a.places.den.z == 1 and a.places.none == nil)
    a.tag, a.scratch = "\0\255", "abc"
    a.scratch[1] = 0
    assert(a.tag == "\0\255" and tostring(a.scratch) == "a\0c" and a.scratch.Length == 3)
  )");
  // Read from C++, this shows that the script changed the animal's own list and not a copy.
  EXPECT_THAT(animal->meals->items(), testing::ElementsAre(4, 6));
  Run("a.meals = {1, 2, 3}");
  EXPECT_EQ(animal->meals->Count(), 3);

  // A table handed to a call is read up to its first hole, as a list is read whole.
  Run(R"(
    local weights = a:FeedAll({1, 2, nil, 4})
    assert(weights.Count == 2 and weights[1] == weights[0] + 2)
    assert(a:FeedAll({}).Count == 0 and a:FeedAll(a.meals).Count == 3)
  )");
  EXPECT_THAT(ErrorOf("a:FeedAll({1, 'x'})"), HasSubstr("Zoo.Animal.FeedAll: argument 1: expected an integer"));
  // A type is a Lua table too, so it has to be told apart from a table of values.
  EXPECT_THAT(ErrorOf("a:FeedAll(Zoo.Lion)"), HasSubstr("Zoo.Animal.FeedAll: argument 1: "));
}

TEST_F(BridgeTest, BadInputIsAnErrorThatNamesTheMember) {
  // Each message is a part of the full text, which names the member and, for calls, the argument.
  // With `a.Feed(1)` the number lands in the place of self, hence the hint about the colon.
  const std::pair<const char*, const char*> cases[] = {
      {"a:Feed('x')", "Zoo.Animal.Feed: argument 1: expected an integer, got a text"},
      {"a:Feed(1.5)", "expected an integer, got 1.5"},
      {"a:Feed(nil)", "argument 1: expected an integer, got nothing"},
      {"a:Feed()", "Zoo.Animal.Feed: expected (self, integer), got (Zoo.Animal)"},
      {"a.Feed(1)", "call it with ':'"},
      {"a.Feed(io.stdout, 1)", "self: expected Zoo.Animal, got a userdata"},
      {"a:Take({})", "Zoo.Animal.Take: expected (self, integer) or"},
      {"a.small = 256", "Zoo.Animal.small: expected an integer from 0 to 255"},
      {"a.diet = 5", "expected a value of Zoo.Diet"},
      {"a.habits = 4", "expected a value of Zoo.Habit"},
      {"a.mate = Zoo.Keeper.Instance", "expected Zoo.Animal, got Zoo.Keeper"},
      {"a.name = 'x'", "Zoo.Animal.name is read-only"},
      {"a.wieght = 1", "Zoo.Animal.wieght does not exist"},
      {"a.onFed = 1", "expected a function"},
      {"return a.meals[0]", "index 0 is out of range"},
      {"a.meals = {'x'}", "Zoo.Animal.meals: expected an integer"},
      {"Zoo.Keeper()", "cannot be constructed"},
      {"Zoo.Keeper.IsKind(nil, Zoo.Lion)", "argument 1: expected Zoo.Animal, got nothing"},
      {"local l = Zoo.Lion() l:Die() l:Cry()", "got a destroyed Zoo.Lion"},
      {"local l = Zoo.Lion() l:Die() a.mate = l", "the Zoo.Lion has been destroyed"},
      {"a:Fail()", "Zoo.Animal.Fail: not today"},
      {"Bridge.Patch(Zoo.Keeper, 'Cub', print)", "not a patchable type"},
      {"Bridge.Patch(Zoo.Lion, 'Feed', print)", "no patchable method Feed"},
  };
  for (const auto& [source, message] : cases) {
    EXPECT_THAT(ErrorOf(source), AllOf(HasSubstr(message), HasSubstr("stack traceback"))) << source;
  }
}

TEST_F(BridgeTest, FunctionsAreCallbacksThatCompareAndRunOnTheMainThread) {
  // `fed` is assigned inside a coroutine that then stays suspended. Its `assert` holds on the main
  // coroutine alone, so a callback tied to the coroutine that stored it would fail. The first
  // `Invoke` brings `total` to 1.
  Run(R"(
    total = 0
    function fed(who, amount) assert(select(2, coroutine.running())) return who.weight + amount end
    function count(n) total = total + n end
    coroutine.wrap(function() a.onFed = fed coroutine.yield() end)()
    assert(a.onFed == fed)
    a.counted:AddListener(count)
    a.counted:Invoke(1)
  )");
  animal->weight = 2;
  EXPECT_EQ(animal->onFed(*animal, 3), 5);
  // A second delegate made from the same Lua function has to equal the first, or a listener could
  // not be found again for removal.
  EXPECT_TRUE(animal->onFed == (lua->Global()->Get<Delegate<int(Zoo::Animal&, int)>>("fed")));
  animal->counted.Invoke(10);
  Run("a.counted:RemoveListener(count)");
  animal->counted.Invoke(100);
  // 1 from the script and 10 from C++; the 100 came after the removal.
  EXPECT_EQ(Run("return total"), Any(11));

  const Delegate<int(Zoo::Animal&, int)> native = [](Zoo::Animal&, int amount) { return -amount; };
  animal->onFed = native;
  // A C++ delegate goes through Lua and back. It must come out as itself and not wrapped in a Lua
  // function, or the comparison below would fail.
  EXPECT_EQ(Run("a.onFed = a.onFed return a.onFed(a, 4)"), Any(-4));
  EXPECT_TRUE(animal->onFed == native);

  // The error crosses the C++ `Invoke` between two Lua functions, and the traceback must still
  // name the inner one.
  EXPECT_THAT(
      ErrorOf("function deep() error('boom') end a.counted:AddListener(function() deep() end) a.counted:Invoke(1)"),
      AllOf(HasSubstr("boom"), HasSubstr("'deep'")));
}

TEST_F(BridgeTest, ATableImplementsAnInterface) {
  Run(R"(
    trick = {difficulty = 0.5, base = 10}
    function trick:Perform(times) return self.base * times, "ta-da" end
    a.trick = trick
    assert(rawequal(a.trick, trick))
  )");
  const Ref<Zoo::ITrick> first = animal->trick;
  std::string remark;
  // The method's first Lua result, 10 * 3, is the return value, and the second fills `remark`. The
  // table has no `Title`, so the interface's own answer is used below.
  EXPECT_EQ(first->Perform(3, remark), 30);
  EXPECT_EQ(remark, "ta-da");
  EXPECT_EQ(first->difficulty(), 0.5f);
  EXPECT_EQ(first->Title(), "a trick");
  Run("a.trick = trick");
  // Storing the same table again gives the same C++ object, so code that compares references sees
  // no change.
  EXPECT_EQ(animal->trick, first);
}

TEST_F(BridgeTest, APatchReachesEveryCallerAndCanBeRemoved) {
  const Ref<Zoo::Animal> lion = New<Zoo::Lion>();
  // `Patch` returns the original, which the new function may call. The locals are declared first
  // because each function refers to the variable that its own `Patch` call fills.
  Run(R"(
    local cry, split, take
    cry = Bridge.Patch(Zoo.Animal, "Cry", function(self) return "<" .. cry(self) .. ">" end)
    Bridge.Patch(Zoo.Animal, "Mood", function() return "wild" end)
    Bridge.Patch(Zoo.Animal, "name", function() return "a name that is long enough for the heap" end)
    Bridge.Patch(Zoo.Animal, "Twice", function(n) return 3 * n end)
    split = Bridge.Patch(Zoo.Animal, "Split", function(self, total, v) return split(self, total * 2, v * 10) end)
    take = Bridge.Patch(Zoo.Animal, "Take", function(self, x) return take(self, x):upper() end)
    assert(a:Cry() == "<...>")
  )");
  EXPECT_EQ(animal->Cry(), "<...>") << "a virtual call";
  // The lion's own cry adds "roar" to that of its base class, so the patch on the base shows
  // inside it.
  EXPECT_EQ(lion->Greet(), "a name that is long enough for the heap roar<...> wild");
  EXPECT_EQ(Zoo::Animal::Twice(2), 6);
  // One patch serves all overloads of a name, and the original it calls still chooses between them
  // by the argument.
  EXPECT_EQ(animal->Take(1) + animal->Take("x"), "INTEGERTEXT");
  int half = 0;
  Vector3 moved = Vector3::one;
  EXPECT_TRUE(animal->Split(7, half, moved));
  // The patch doubles 7 to 14, whose half is 7 and which is even. It also turns x from 1 to 10, to
  // which `Split` adds 1.
  EXPECT_EQ(half, 7);
  EXPECT_EQ(moved.x, 11.f);

  Run("Bridge.Patch(Zoo.Animal, 'Cry', nil) Bridge.Patch(Zoo.Animal, 'Twice', function() error('patched') end)");
  EXPECT_EQ(lion->Cry(), "roar...");
  EXPECT_THROW(Zoo::Animal::Twice(1), LuaError);
  // `error` would throw as soon as it ran, so the usual weight of 100 shows that construction
  // passes the patch by.
  EXPECT_EQ(Run("Bridge.Patch(Zoo.Animal, 'Feed', error) return Zoo.Lion().weight"), Any(100))
      << "not in a constructor";
}

TEST_F(BridgeTest, APatchOfAnInstanceMethodCallsItsOriginalForEveryObjectOfTheClass) {
  const Ref<Zoo::Animal> lion = New<Zoo::Lion>();
  lua->Global()->Set("lion", lion);
  // Feeding 1 adds 10: the animal goes from 0 to 10, the lion from 100 to 110 and then 120. `Rest`
  // takes off its argument and the patch adds 1000 to the result alone, so 1008 and 1118 leave
  // weights of 8 and 118.
  Run(R"(
    local feed, rest, cry, mood
    feed = Bridge.Patch(Zoo.Animal, "Feed", function(self, amount) return feed(self, amount * 10) end)
    rest = Bridge.Patch(Zoo.Animal, "Rest", function(self, ...) return rest(self, ...) + 1000 end)
    cry = Bridge.Patch(Zoo.Lion, "Cry", function(self) return cry(self) .. "!" end)
    mood = Bridge.Patch(Zoo.Animal, "Mood", function(self) return mood(self):upper() end)
    assert(a:Feed(1) == 10 and lion:Feed(1) == 110 and Zoo.Animal.Feed(lion, 1) == 120)
    assert(a:Rest(2) == 1008 and lion:Rest(2) == 1118)
  )");
  // Callers in C++: from another file, virtually from the method's own file, and for an object of a subclass.
  EXPECT_EQ(animal->Feed(1), 18);
  EXPECT_EQ(lion->Feed(1), 128);
  EXPECT_EQ(animal->Rest(1), 1017);
  // `Nap` takes off 1 through the patched `Rest`. The animal weighed 17 after the line above, so
  // 16 + 1000; the lion goes from 128 to 127.
  EXPECT_EQ(animal->Nap(), 1016);
  EXPECT_EQ(lion->Nap(), 1127) << "a subclass that does not override the method";
  EXPECT_EQ(lion->Greet(), "lion roar...! CALM") << "a subclass's own method and patch";
  EXPECT_EQ(animal->Greet(), "rex ... CALM");
}

TEST_F(BridgeTest, OtherThreadsBypassPatchesAndMayDropLuaValues) {
  Run("freed = false a.note = setmetatable({}, {__gc = function() freed = true end})");
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  // The capture empties `animal->note` on the main thread before the worker starts. The worker
  // then drops the last C++ hold on the table while the main thread runs Lua, which a state does
  // not allow two threads to do at once.
  std::thread worker([&, note = std::exchange(animal->note, {})]() mutable {
    note = {};
    while (!stop) wrong += Zoo::Animal::Twice(2) != 4;
  });
  // Odd rounds set the patch and even rounds remove it. The count is odd, so the patch is in place
  // at the end and the main thread reads 0, while the worker must get 4 throughout.
  Run("for i = 1, 2001 do Bridge.Patch(Zoo.Animal, 'Twice', i % 2 == 1 and function() return 0 end or nil) end");
  EXPECT_EQ(Zoo::Animal::Twice(2), 0);
  stop = true;
  // Joined before `wrong` is read, so that no call is still to be counted.
  worker.join();
  EXPECT_EQ(wrong, 0);
  // The table's `__gc` runs in this collection at the latest, which proves that the worker's
  // release reached the state.
  lua->FullCollect();
  EXPECT_EQ(Run("return freed"), Any(true));
}

TEST_F(BridgeTest, ReleasingTheStateFromAScriptLeavesEverythingInert) {
  // Called from the middle of the script below, so the state is released while its own code is
  // still on the stack.
  Zoo::Keeper::Instance().onOpen = [this] { lua->Dispose(); };
  const Any result = Run(R"(
    a.onFed, a.trick, a.note = print, {Perform = print}, {}
    a.counted:AddListener(error)
    Bridge.Patch(Zoo.Animal, "Twice", error)
    Zoo.Keeper.Instance.onOpen()
    return a:Feed(1)
  )");
  // The script ran on to its end after the release: feeding 1 to an animal of weight 0 still
  // returned 1.
  EXPECT_EQ(result, Any(1));
  EXPECT_FALSE(animal->onFed);
  animal->counted.Invoke(1);
  std::string remark;
  // The C++ object for the table outlives the state and answers with a plain 0. Likewise `Twice`
  // is back to its C++ code, and new scripts are refused.
  EXPECT_EQ(animal->trick->Perform(1, remark), 0);
  EXPECT_EQ(Zoo::Animal::Twice(2), 4);
  EXPECT_THROW(Run("return 1"), InvalidOperation);
}

TEST_F(BridgeTest, LoadsOnlySourceText) {
  const std::string compiled = Run("return string.dump(function() end)").text();
  // Answers every module name with bytecode, so `require` has to refuse the content and not the
  // name.
  lua->AddLoader([=](const std::string&) { return std::optional(Bytes(compiled.begin(), compiled.end())); });
  EXPECT_THAT(ErrorOf("require 'binary'"), AllOf(HasSubstr("module 'binary'"), HasSubstr("binary chunk")));
  EXPECT_THAT(ErrorOf(compiled), HasSubstr("binary chunk"));
  // `load` is held to text even when asked for mode "b", while its environment argument still
  // works.
  Run(R"(
    assert(load(string.dump(function() end), "x", "b") == nil and load("return x", "x", "t", {x = 1})() == 1)
    assert(load("return a")() == a and not pcall(debug.setupvalue, a.Feed, 1, nil) and a.meals.Missing == nil)
  )");
}

TEST_F(BridgeTest, RequireSearchesNoFolderAndLoadsNoNativeCode) {
  // Lua's usual search paths include the working folder, so these files would be found there if
  // those paths were in use.
  const TempFolder folder;
  folder.Write("~GameEntry.lua", "ran = 'from the working folder'");
  folder.Write("~GameEntry/init.lua", "ran = 'from a subfolder'");
  folder.Write("native.so", "not even a library");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const std::string script = ErrorOf("require '~GameEntry'"), native = ErrorOf("require 'native'");
  // The working folder belongs to the whole process, so it is put back before the checks.
  // `ErrorOf` catches the Lua errors, so this line is reached.
  std::filesystem::current_path(previous);

  EXPECT_THAT(script, HasSubstr("module '~GameEntry' not found"));
  // Lua's usual message lists each path it tried; without ".so" in it, no native library was
  // looked for.
  EXPECT_THAT(native, AllOf(HasSubstr("module 'native' not found"), testing::Not(HasSubstr(".so"))));
  Run("assert(ran == nil and package.loadlib == nil)");

  lua->AddLoader([](const std::string&) {
    const std::string_view source = "return 1";
    return std::optional(Bytes(source.begin(), source.end()));
  });
  Run("package.preload.early = function() return 0 end");
  // The loader answers every name with 1, so the sum is 1 because `early` comes from the preload
  // table first. Had the loader served both, it would be 2.
  EXPECT_EQ(Run("return require 'early' + require 'packed'"), Any(1)) << "the preload table and loaders still serve";
}

}  // namespace
