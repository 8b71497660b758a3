#include <gmock/gmock.h>

#include <mutex>

#include "app/game_player.h"
#include "core/memory/memory_allocator.h"
#include "core/message/logical_message_notify.h"
#include "script/core_script.h"
#include "script/development/directory_watcher.h"
#include "script/development/hot_fix.h"
#include "script/script_interface.h"
#include "support/test_client.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

std::string ErrorOf(TestClient& client, std::string_view source) {
  try {
    client.Lua(source);
  } catch (const LuaError& error) {
    return error.what() + error.stack();
  }
  return "no error";
}

Ref<Memory::MemoryBuffer> BufferOf(std::string_view bytes) {
  return Memory::MemoryAllocator::Instance().CopyToBuffer(Bytes(bytes.begin(), bytes.end()));
}

TEST(Loaders, ServeEachScriptOnceByItsPrefix) {
  TestClient client;
  client.AddScript("LuaE/GameEntry.lua", "return 'old'");
  client.AddScript("LuaE/GameEntry.lua", "\xEF\xBB\xBF seen = require '^Frame' .. require '!Item' .. require 'a.b'");
  client.AddScript("LuaF/Frame.lua", "return 'F'");
  client.AddScript("Table/Item.lua", "return 'T'");
  client.AddScript("Lua/a.b.lua", "return 'L'");
  ScriptInterface::Instance().RunGameEntry();
  EXPECT_EQ(client.Lua("return seen"), Any("FTL"));

  EXPECT_THAT(ErrorOf(client, "package.loaded['!Item'] = nil require '!Item'"), HasSubstr("module '!Item' not found"));
  EXPECT_EQ(client.log.Count("Can not find Table/Item.lua file."), 1);
  EXPECT_THAT(ErrorOf(client, "require ''"), HasSubstr("cannot be empty"));

  client.AddScript("LuaF/LogicalInitialize.lua", "\nerror('boom')");
  EXPECT_THAT(ErrorOf(client, "GamePlayer.Instance:Init()"),
              AllOf(HasSubstr("^LogicalInitialize:2: boom"), HasSubstr("^LogicalInitialize:2: in main chunk")));
  client.AddScript("Lua/broken.lua", "return return");
  EXPECT_THAT(ErrorOf(client, "require 'broken'"), HasSubstr("error loading module 'broken'"));
}

TEST(Loaders, ServeEachSchemaOnce) {
  TestClient client;
  client.AddScript("Pb/login.pb", std::string("a\0b", 3));
  client.Lua(R"(assert(PbLoadBytes("login") == "a\0b" and PbLoadBytes("login") == nil))");
  EXPECT_EQ(client.log.Count("[PbLoad] Can not find Pb/login.pb in buffer."), 1);
  EXPECT_EQ(client.log.Count("[PbLoad] no such pb file 'login' in PbLoaders!"), 1);
  EXPECT_THAT(ErrorOf(client, "PbLoadBytes()"), HasSubstr("PbLoadBytes: filename is null or empty"));
}

TEST(Globals, AreLookedUpUntilTheScriptsDefineThem) {
  TestClient client;
  LogicalMessageNotify::Instance().Notify("GameGC", 1);
  EXPECT_FALSE(CoreScript::RequestNpcObject(1, 2));
  client.Lua(R"(
    function __LogicalMessageToLuaNotify(name, value) heard = name .. tostring(value) end
    function __RequestNpcObject(table, server) return table == 1 and server == -1 and NotifyBase() or nil end
    function __OnTableDataGetEntry(name, key) return {key = key} end
    print("one", 2)
  )");
  LogicalMessageNotify::Instance().Notify("GameGC", 2);
  EXPECT_EQ(client.Lua("return heard"), Any("GameGC2"));
  EXPECT_TRUE(CoreScript::RequestNpcObject(1, UINT64_MAX));
  EXPECT_EQ(client.log.Count("one\t2"), 1);
  client.Lua(R"(
    GamePlayer.Instance:InitLoginAfter()
    local tables = TableCallLua.Instance
    assert(tables.m_getEntryForString("Item", "k", 0, 1).key == "k" and tables.getEntryCount == nil)
  )");
}

TEST(CoreScript, TextsAndDigests) {
  TestClient client;
  client.SetGlobal("version", BufferOf("v12.34"));
  client.SetGlobal("huge", BufferOf("12345678901.2"));
  client.Lua(R"(
    local C = CoreScript
    assert(C.GetMD5Hash("xabc", 1, 3) == "a9993e364706816aba3e25717850c26c9cd0d89d" and C.GetMD5Hash("abc", 2, 2) == "")
    assert(C.StringToMD5Hash("abc", "X2") == "900150983CD24FB0D6963F7D28E17F72")
    assert(C.StringToSHA1("abc", "X") == C.GetMD5Hash("abc", 0, 3))
    assert(C.GetTextFromBase64("5L2g\n5aW9IQ==") == "你好!" and C.GetTextFromBase64(nil) == "")
    assert(not pcall(C.GetTextFromBase64, "abc") and not pcall(C.GetTextFromBase64, "a=bc"))
    assert(C.FilterEmoji("a\u{1F600}你\u{2705}\u{E000}\u{378}") == "a**你***")
    assert(C.StringContains("abc", "bc") and not C.StringContains("abc", "") and not C.StringContains(nil, "a"))
    assert(C.NumberToUInt64(1.0) == 0x3FF0000000000000 and math.abs(C.GetNowUnixTime() - os.time()) < 60)
    local ok, one, two = C.GetSecondMatchByBuffer(version)
    assert(ok and one == 12 and two == 34)
    ok, one, two = C.GetSecondMatchByBuffer(huge)
    assert(not ok and one == -1 and two == -1)
    local reader = C.GetBinaryReaderByMemory(version)
    reader:ReadInt32()
    assert(not pcall(reader.ReadInt32, reader))
    assert(not C.GetMobileIp(false):find("^127"))
  )");
}

TEST(CoreScript, VerifiesADigestPrefixedBuffer) {
  TestClient client;
  const std::string good =
      "\x28"
      "a9993e364706816aba3e25717850c26c9cd0d89d"
      "abc";
  Ref<Memory::MemoryBuffer> payload;
  ASSERT_TRUE(CoreScript::MD5Verify(BufferOf(good), payload));
  EXPECT_EQ(payload->text(), "abc");
  for (const std::string& bad : {good + "d", good.substr(0, 20), std::string(6, '\xFF')}) {
    EXPECT_FALSE(CoreScript::MD5Verify(BufferOf(bad), payload));
    EXPECT_FALSE(payload);
  }
}

TEST(CoreScript, WritesFilesThatPythonUnpacks) {
  TestClient client;
  const std::string text = std::string(5000, 'a') + "the end";
  client.SetGlobal("buffer", BufferOf(text));
  client.Lua(R"(
    assert(CoreScript.WriteBufferToFile("in/plain", buffer) and CoreScript.Encompress("in/plain", "packed"))
    assert(not CoreScript.Encompress("missing", "x") and not CoreScript.WriteBufferToFile("../out", buffer))
    assert(CoreScript.Encompress("in/plain", "packed"))
  )");
  const std::string script = client.data.Write("unpack.py", R"(
import lzma, sys
packed = open(sys.argv[1] + "/Data/packed", "rb").read()
open(sys.argv[1] + "/unpacked", "wb").write(lzma.decompress(packed[:9] + bytes(4) + packed[9:], lzma.FORMAT_ALONE))
)");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + ' ' + client.data.path()).c_str()), 0);
  EXPECT_EQ(client.data.Read("unpacked"), text);
}

TEST(CustomBehaviour, PassesEventsOnAndLetsGoWhenDestroyed) {
  TestClient client;
  client.Lua(R"(
    heard, alive = {}, setmetatable({}, {__mode = "v"})
    node = Engine.Node("box")
    node:SetActive(false)
    node:AddComponent(Engine.BoxCollider).isTrigger = true
    local behaviour = node:AddComponent(CustomBehaviour)
    alive[1] = behaviour
    behaviour:SetParams("A")
    for _, name in ipairs{"onAwake", "onEnable", "onStart", "onUpdate", "onDisable", "onDestroy"} do
      behaviour[name] = function(args) assert(behaviour) heard[#heard + 1] = name .. args end
    end
    behaviour.onTriggerEnter = function(other, args) heard[#heard + 1] = other.node.name .. args end
    behaviour.onFixedUpdate = function(args) error("a fault in step " .. args) end
    node:SetActive(true)
    Engine.Node("ball"):AddComponent(Engine.SphereCollider)
  )");
  client.RunFrames(3);
  // Logged, and the component stays.
  EXPECT_GT(client.log.Count("a fault in step A"), 0);
  EXPECT_EQ(client.Lua(R"(
    alive[1]:SetParams("B")
    alive[1]:Updata()
    node:DestroyNow()
    Collector.Collect()
    assert(node:IsNull() and alive[1] == nil)
    return table.concat(heard, " ")
  )"),
            Any("onAwakeA onEnableA onStartA ballA onUpdateB onDisableB onDestroyB"));
}

TEST(Quit, WithLiveTimersHandlersAndPatchesIsClean) {
  const LogCapture log;
  {
    TestClient client;
    client.Lua(R"(
      local behaviour = Engine.Node("n"):AddComponent(CustomBehaviour)
      behaviour.args = behaviour
      behaviour.onFixedUpdate = function() return behaviour end
      behaviour.onDestroy = error
      behaviour.node:MarkPersistent()
      behaviour.onApplicationQuit = function() print("told of the quit") end
      behaviour:CallLater(error, 100)
      CustomTimerController.Instance:AddListener(function() return behaviour end, behaviour, 0.01)
      LogicalMessageNotify.Instance:AddNotify("GameGC", error, behaviour)
      Engine.Log.received:AddListener(function() end)
      local original
      original = Bridge.Patch(CoreScript, "GetNowUnixTime", function() return original() + 1e10 end)
    )");
    client.RunFrames(3);
    EXPECT_GT(CoreScript::GetNowUnixTime(), 1e10);
  }
  EXPECT_EQ(log.Count("told of the quit"), 1);
  EXPECT_LT(CoreScript::GetNowUnixTime(), 1e10);
  LogicalMessageNotify::Instance().Notify("GameGC");
  LuaManager::Instance().GC();
  EXPECT_THROW(LuaManager::Instance().DoString("return"), InvalidOperation);
}

TEST(Quit, AClientStartedAgainHasAStateOfItsOwn) {
  {
    TestClient client;
    client.Lua("left = 1");
  }
  TestClient again;
  EXPECT_EQ(again.Lua("return left == nil and Engine.Vector3(1, 2, 3).y == 2"), Any(true));
}

#ifdef WAYFARER_DEVELOPMENT

TEST(Development, LooseFilesAreServedAgainButListedOnce) {
  TestClient client(Engine::Options::Display::None, "LooseScripts=1\n");
  client.data.Write("Data/Lua/ui/login.lua", "runs = (runs or 0) + 1");
  client.data.Write("Data/Pb/login.pb", "schema");
  client.Lua("require 'ui/login' package.loaded['ui/login'] = nil require 'ui/login' assert(runs == 2)");
  client.Lua("assert(PbLoadBytes('login') == 'schema' and PbLoadBytes('login') == 'schema')");
  client.data.Write("Data/Lua/late.lua", "return 1");
  EXPECT_THAT(ErrorOf(client, "require 'late'"), HasSubstr("not found"));
  EXPECT_EQ(client.log.Count("Load Lua/late.lua file is empty."), 1);
}

TEST(Development, AChangedScriptIsReportedOnTheWatchersThreadAndCanBeRun) {
  TestClient client;
  client.data.Write("scripts/deep/a.lua", "");
  std::mutex mutex;
  std::vector<std::string> changed;
  const auto watcher = New<DirectoryWatcher>(client.data / "scripts", [&](const std::string& path) {
    std::lock_guard lock(mutex);
    changed.push_back(path);
  });
  client.data.Write("scripts/notes.txt", "no script");
  const std::string script = client.data.Write("scripts/deep/a.lua", "reloaded = true");
  ASSERT_TRUE(client.RunUntil([&] { return std::lock_guard(mutex), !changed.empty(); }));
  EXPECT_THAT(changed, testing::ElementsAre(script));

  const auto tool = New<HotFixLuaOnGUI>();
  EXPECT_TRUE(tool->LuaDoFile(script));
  EXPECT_EQ(client.Lua("return reloaded"), Any(true));
  EXPECT_FALSE(tool->LuaDoFile(client.data.Write("empty.lua", "")));
}

#endif

}  // namespace
