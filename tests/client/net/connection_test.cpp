/*
 * Runs the client's network layer against a game server inside the test process, with Lua scripts
 * in the place of the game. A test starts the server with a function that plays its side of a
 * connection, connects from a script, and compares a transcript: note appends to heard the
 * connection's states and what message handlers report. The function runs on the server's thread,
 * so results that it leaves in a test's variables are read after the server has been reset. Serve
 * sets the port that the scripts use and therefore comes before connecting.
 */
#include <gmock/gmock.h>

#include <numeric>
#include <random>

#include "net/net_system.h"
#include "support/test_client.h"
#include "support/test_game_server.h"

namespace {

using namespace std::string_literals;

/// Gives the scripts `note`, `heard` with the states noted, and `connect`.
void StartScripts(TestClient& client) {
  // A state is noted as its number, with ! after it when its code is not 0. In the tests 2 6 is a
  // connection made, 3 a broken one, 5 a refused or cut handshake, 4 a port with no server and 1 a
  // name that fails. connect clears heard first, so an expected transcript starts at the attempt.
  client.AddScript("LuaF/LogicalInitialize.lua", R"(
    N, heard = NetInterface, ""
    function note(text) heard = heard .. text .. " " end
    N.Instance:RegisterStateEvent(function(state, code) note(state .. (code ~= 0 and "!" or "")) end)
    function connect(host) heard = "" NetSystem.Instance:Connect(host or "::1", port, false, false) end
  )");
  client.Lua("GamePlayer.Instance:Init()");
}

/// Each test has the socket's thread and the server's.
class NetThreads : public testing::Test {
 protected:
  /// `settings` are further lines of the configuration.
  explicit NetThreads(const std::string& settings = "") : client(Engine::Options::Display::None, settings) {
    StartScripts(client);
  }
  /// The sizes that a script may set stay for the process: the next test connects with the ones this one found.
  ~NetThreads() override {
    NetSystem::c_MaxPacketSize = m_packetSize;
    NetSystem::c_PacketBufferSize = m_bufferSize;
  }

  // The function is called again for a further connection. A second Serve in a test ends the
  // earlier server and gives the scripts the new port.
  void Serve(Delegate<void(GamePeer&)> serve) {
    server.emplace(std::move(serve));
    client.SetGlobal("port", server->port());
  }

  void ServeEcho() {
    Serve([](GamePeer& peer) {
      peer.Write(peer.Handshake());
      peer.Echo();
    });
  }

  /// Waits for that much to be heard, and a little longer for anything unwanted.
  void ExpectHeard(const std::string& expected) {
    // The wait is for the length in bytes, not the text, so a wrong transcript of the same size
    // ends it and shows in the comparison. The wait's result is not needed, as a timeout shows
    // there too.
    client.RunUntilLua("#heard >= " + std::to_string(expected.size()));
    client.RunFrames(5);
    EXPECT_EQ(client.Lua("return heard").text(), expected);
  }

  // Members are destroyed in reverse order, so the client goes while its server is still there.
  std::optional<TestGameServer> server;
  TestClient client;

 private:
  const int m_packetSize = NetSystem::c_MaxPacketSize;
  const int m_bufferSize = NetSystem::c_PacketBufferSize;
};

TEST_F(NetThreads, ConnectsByNameAndByBothFamiliesAndEchoesEveryField) {
  ServeEcho();
  // Packets carry values without types, so the handler must read in the order that send writes.
  // The bad calls stand in the middle of a packet on both sides: they must raise an error and
  // leave the position alone, or the fields after them would not match. A character of 你好 takes 3
  // bytes, so a limit of 5 cuts the 6 bytes back to one whole character. The account
  // 18446744073709551615 comes back as -1, guest as 0. WriteBytes("abcd", 1, 2) sends bc, and
  // cache[1], counted from 0, is c, or 99.
  client.Lua(R"(
    fields = {{"Bool", true}, {"Byte", -5}, {"UByte", 250}, {"UShort", 65535}, {"Int", -7}, {"UInt", 4294967295},
              {"Long", math.mininteger}, {"ULong", -1}, {"Float", 2.5}, {"Double", 0.1}, {"String", "你好，世界"},
              {"MsgID", 254}, {"MsgID", 255}, {"MsgID", 400}, {"7BitEncoded", 300}}
    N.Instance:RegisterNetMessage(3, function()
      for _, bad in ipairs{{N.ReadCharArray, 256}, {N.ReadCharArray, -1}, {N.ReadBytes, -1, 1}, {N.ReadBytes, 0, -1}} do
        assert(not pcall(table.unpack(bad)))
      end
      for _, field in ipairs(fields) do assert(N["Read" .. field[1]]() == field[2], field[1]) end
      assert(N.ReadShort() == -2 and N.ReadLoginAccount() == -1 and N.ReadLoginAccount() == 0)
      assert(N.ReadCharArray(5) == "你" and N.ReadCharArray(3) == "abc")
      assert(__ReadBytes() == ("\0\1"):rep(150) and __ReadBytes() == nil and __ReadBytes() == "12")
      local cache, length = N.ReadBytes(0, 10)
      assert(length == 2 and cache[1] == 99 and N.GetPosion() == N.GetLength())
      note("echo")
    end)
    function send()
      assert(N.BeginSend())
      N.WriteUByte(3)
      for _, bad in ipairs{{N.WriteCharArray, "a", 256}, {N.WriteCharArray, ("x"):rep(256), 5},
                           {N.WriteBytes, "abcd", 3, 2}, {N.WriteBytes, "abcd", 1, -1}} do
        assert(not pcall(table.unpack(bad)))
      end
      for _, field in ipairs(fields) do N["Write" .. field[1]](field[2]) end
      N.WriteUShort(65534) N.WriteLoginAccount("18446744073709551615") N.WriteLoginAccount("guest")
      N.WriteCharArray("你好", 5) N.WriteCharArray("abc", 3)
      __WriteBytes(("\0\1"):rep(150)) __WriteBytes({}) __WriteBytes(12)
      N.WriteBytes("abcd", 1, 2)
      N.EndSend()
    end
    assert(not N.BeginSend() and not pcall(N.ReadInt) and not pcall(N.WriteInt, 1))
  )");
  // Connecting anew while the last connection is open notes no 3, and neither does the
  // CloseConnect after the loop.
  for (const char* host : {"localhost", "127.0.0.1", "::1"}) {
    client.Lua("connect('"s + host + "')");
    ExpectHeard("2 6 ");
    client.Lua("send()");
    ExpectHeard("2 6 echo ");
  }
  client.Lua("NetSystem.Instance:CloseConnect()");
  ExpectHeard("2 6 echo ");
  EXPECT_EQ(client.log.Errors(), "");
}

// The packets of the last client's connection end with its quit: the next client in the process can neither begin a
// packet nor read one before it connects, and then its own connection carries its packets.
TEST(NetQuit, AClientStartedAgainHasNoPacketsUntilItConnects) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    TestGameServer server([](GamePeer& peer) {
      peer.Write(peer.Handshake());
      peer.Echo();
    });
    TestClient client;
    StartScripts(client);
    client.SetGlobal("port", server.port());
    client.Lua(R"(
      local M = NetFrameWork.NetPacketMessage
      assert(M.Send == nil and M.Receive == nil)
      assert(not N.BeginSend() and not pcall(N.ReadInt) and not pcall(N.WriteInt, 1))
      N.Instance:RegisterNetMessage(3, function() assert(N.ReadInt() == 7) note("echo") end)
      connect()
    )");
    ASSERT_TRUE(client.RunUntilLua("heard == '2 6 '", 20.f));
    client.Lua("assert(N.BeginSend()) N.WriteUByte(3) N.WriteInt(7) N.EndSend()");
    ASSERT_TRUE(client.RunUntilLua("heard == '2 6 echo '", 20.f));
    EXPECT_EQ(client.log.Errors(), "");
  }
}

TEST_F(NetThreads, SendNetMessageWritesByTypeOrNotAtAll) {
  std::string record, packet;
  Serve([&](GamePeer& peer) {
    peer.Write(peer.Handshake());
    record = peer.clientRecord;
    packet = peer.ReadPacket().value_or("");
  });
  client.Lua("connect()");
  ExpectHeard("2 6 ");
  // The call with a table raises an error and leaves no packet begun, so the EndSend after it logs
  // its complaint, which is counted at the end.
  client.Lua(R"(
    assert(not pcall(N.SendNetMessage, 1, 1, {}))
    N.EndSend()
    N.SendNetMessage(3, 7, true, nil, -2, 2.5, "a", NetUTF8String("b"), NetCharArrayString("c", 2))
  )");
  ExpectHeard("2 6 3 ");
  server.reset();
  EXPECT_EQ(record.substr(0, 8), "\x14\x02\x00\x01\x00\x01\x00\x04"s);
  // nil adds no bytes. The integer -2 takes 8 bytes and 2.5 is a double, both with the low byte
  // first. The strings end with a zero, and the char array of 2 holds c and one zero.
  EXPECT_EQ(packet,
            "\3\7\1"
            "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
            "\0\0\0\0\0\0\x04\x40"
            "a\0"
            "b\0"
            "c\0"s);
  EXPECT_EQ(client.log.Count("not BeginSend"), 1);
}

TEST_F(NetThreads, EitherSideMayAskForPlainPackets) {
  std::vector<std::string> seen;
  Serve([&](GamePeer& peer) {
    const bool forcedByTheClient = seen.size() == 1;
    std::string answer = peer.Handshake(true);
    // The client, which asked for none, must ignore the key that this offers.
    if (forcedByTheClient) answer.replace(5, 7, "\1\0\4\x11\x22\x33\x44"s);
    peer.Write(answer);
    const std::string packet = peer.ReadPacket().value_or("");
    seen.push_back(peer.clientRecord.substr(5, 3) + packet);
    // After this answer the server keeps reading, so the connection stays open; returning here
    // would add a 3 to the transcript.
    peer.Write(peer.Frame(packet));
    while (peer.ReadPacket()) continue;
  });
  client.Lua("N.Instance:RegisterNetMessage(1, function() N.ReadUByte() note(N.ReadString()) end) connect()");
  ExpectHeard("2 6 ");
  client.Lua("N.SendNetMessage(1, 0, 'keyed')");
  ExpectHeard("2 6 keyed ");
  client.Lua("heard = '' NetSystem.Instance:Connect('::1', port, true, false)");
  ExpectHeard("2 6 ");
  client.Lua("N.SendNetMessage(1, 0, 'forced')");
  ExpectHeard("2 6 forced ");
  server.reset();
  // What the client asked for, then what it sent: plain both times, although it still deciphers with its own key.
  EXPECT_THAT(seen, testing::ElementsAre("\1\0\4\1\0keyed\0"s, "\2\0\0\1\0forced\0"s));
}

TEST_F(NetThreads, FailedAttemptsGiveTheirStates) {
  std::atomic<bool> cutShort{false};
  Serve([&](GamePeer& peer) {
    std::string answer = peer.Handshake();
    answer[2] = 1;
    peer.Write(cutShort ? answer.substr(0, 10) : answer);
  });
  client.Lua("connect()");
  ExpectHeard("2 5 ");
  EXPECT_EQ(client.log.Count("对方Socket模块版本不匹配!"), 1);
  cutShort = true;
  client.Lua("connect()");
  ExpectHeard("2 5 ");
  EXPECT_EQ(client.log.Count("Connect() : recv() sys info return 10"), 1);

  server.reset();
  client.Lua("connect()");
  ExpectHeard("4 ");
  // A name with an empty label fails without a name server being asked.
  client.Lua("connect('no..such.invalid')");
  ExpectHeard("1 ");
}

TEST_F(NetThreads, TenThousandPacketsEachWayStayInStepHoweverTheStreamIsCut) {
  static constexpr int kCount = 10000;
  // The string ends at its first zero and the rest is padding, from none for i = 0 to 49 bytes for
  // i = 49, so the frames differ in size.
  const auto payload = [](int i) { return "\1" + std::to_string(i) + std::string(i % 50 + 1, '\0'); };
  Serve([&](GamePeer& peer) {
    std::string stream = peer.Handshake();
    for (int i = 0; i < kCount; ++i) stream += peer.Frame(payload(i)) + (i % 100 == 0 ? peer.Frame("") : "");
    std::minstd_rand random(1);
    // The first piece of 7 bytes cuts the handshake itself, and the later ones of 14 to 73 bytes
    // end at places unrelated to the frames.
    for (size_t at = 0, size = 7; at < stream.size(); at += size, size = random() % 60 + 14) {
      peer.Write(std::string_view(stream).substr(at, size));
    }
    // Counting stops at the first packet that is wrong or missing, so the number sent back tells
    // where the stream went out of step.
    int inStep = 0;
    while (inStep < kCount && peer.ReadPacket() == "\2\0"s + std::to_string(inStep) + '\0') ++inStep;
    peer.Write(peer.Frame("\2" + std::to_string(inStep) + '\0'));
  });
  // pump is the condition of the wait and also does the sending: it answers as many packets as
  // have come so far, and is true at 10000.
  client.Lua(R"(
    received, sent = 0, 0
    N.Instance:RegisterNetMessage(1, function() assert(N.ReadString() == tostring(received)) received = received + 1 end)
    N.Instance:RegisterNetMessage(2, function() note(N.ReadString()) end)
    function pump()
      while sent < received do
        N.SendNetMessage(2, 0, tostring(sent))
        sent = sent + 1
      end
      return sent == 10000
    end
    connect()
  )");
  ASSERT_TRUE(client.RunUntilLua("pump()"));
  ExpectHeard("2 6 10000 3 ");
}

TEST_F(NetThreads, AFloodLargerThanTheRingLosesNothing) {
  Serve([](GamePeer& peer) {
    peer.Write(peer.Handshake());
    for (int i = 0; i < 200; ++i) peer.Write(peer.Frame(std::string(60000, '\1')));
  });
  client.Lua("bytes = 0 N.Instance:RegisterNetMessage(1, function() bytes = bytes + N.GetLength() end) connect()");
  client.RunUntilLua("#heard > 0");
  // No frames run during the sleep, so nothing is handled while the server goes on writing. All
  // 200 * 60000 = 12000000 bytes must still arrive, ahead of the 3.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ExpectHeard("2 6 3 ");
  EXPECT_EQ(client.Lua("return bytes"), Any(200 * 60000));
}

/// Frames hand the scripts no more than 1000 packets, or 50 ms of them.
class NetFloodThreads : public NetThreads {
 protected:
  NetFloodThreads() : NetThreads("NET_MAX_FRAME_PACKETS=1000\nNET_MAX_FRAME_MILLISECONDS=50\n") {}

  /// Floods the client with numbered packets once it has spoken, and then hangs up. Gives how many each frame handled.
  std::vector<int> PacketsPerFrame(int count) {
    // count is copied, as the server keeps the function after this method has returned. The number
    // goes out low byte first for ReadUShort: 300 is the bytes 44 and 1. Two bytes wrap at 65536,
    // so count has to stay within that.
    Serve([count](GamePeer& peer) {
      peer.Write(peer.Handshake());
      peer.ReadPacket();
      std::string flood;
      for (int i = 0; i < count; ++i)
        flood += peer.Frame({'\1', '\0', static_cast<char>(i), static_cast<char>(i >> 8)});
      peer.Write(flood);
    });
    client.Lua(R"(
      handled, expected = 0, 0
      N.Instance:RegisterNetMessage(1, function()
        N.ReadUByte()
        assert(N.ReadUShort() == expected, "out of order")
        expected, handled = expected + 1, handled + 1
        pause()
      end)
      connect()
    )");
    EXPECT_TRUE(client.RunUntilLua("#heard >= 4"));
    std::vector<int> perFrame;
    // handled is taken and cleared after a frame, while expected runs on through the whole flood
    // to check the order.
    const auto runFrame = [&] {
      client.RunFrames(1);
      perFrame.push_back(static_cast<int>(client.Lua("local n = handled handled = 0 return n").integer()));
    };
    client.Lua("N.SendNetMessage(1, 1)");
    // On a busy machine the flood may already arrive in these frames, which are counted too.
    runFrame();
    runFrame();
    // The whole flood is in the ring before the next frame looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    while (client.Lua("return expected").integer() < count && perFrame.size() < 10'000) runFrame();
    ExpectHeard("2 6 3 ");
    return perFrame;
  }
};

TEST_F(NetFloodThreads, AFloodOfTinyPacketsIsSpreadOverFramesByCountAndByTime) {
  client.SetGlobal("pause", Any::Of(Delegate<void()>([] {})));
  const std::vector<int> quick = PacketsPerFrame(5000);
  EXPECT_EQ(std::accumulate(quick.begin(), quick.end(), 0), 5000);
  EXPECT_EQ(*std::max_element(quick.begin(), quick.end()), 1000);

  client.SetGlobal("pause",
                   Any::Of(Delegate<void()>([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); })));
  const std::vector<int> slow = PacketsPerFrame(200);
  EXPECT_EQ(std::accumulate(slow.begin(), slow.end(), 0), 200);
  // The packet that is being handled when the 50 ms are up still finishes, hence 51.
  EXPECT_LE(*std::max_element(slow.begin(), slow.end()), 51)
      << "50 ms of packets that take 1 ms each: " << testing::PrintToString(slow);
}

TEST_F(NetThreads, TheLastPacketComesBeforeTheBreakAndEitherCallbackMayReconnect) {
  Serve([](GamePeer& peer) {
    const std::string answer = peer.Handshake();
    peer.Write(answer + peer.Frame("\1"));
  });
  // The first bye reconnects at once, so the break of that connection is never noted. The second
  // connection gives bye and 3, and this first break reconnects. The third gives bye and 3 again,
  // and by then neither counter is at 1.
  client.Lua(R"(
    local packets, breaks = 0, 0
    local function again() NetSystem.Instance:Connect("::1", port, false, true) end
    N.Instance:RegisterNetMessage(1, function() note("bye") packets = packets + 1 if packets == 1 then again() end end)
    N.Instance:RegisterStateEvent(function(state) if state == 3 then breaks = breaks + 1 if breaks == 1 then again() end end end)
    connect()
  )");
  ExpectHeard("2 6 bye 2 6 bye 3 2 6 bye 3 ");
}

TEST_F(NetThreads, ReadingPastTheEndIsAnErrorAndTheNextPacketStillComes) {
  ServeEcho();
  client.Lua("N.Instance:RegisterNetMessage(1, function() N.ReadUByte() note(N.ReadCharArray(2)) end) connect()");
  ExpectHeard("2 6 ");
  // The first packet has one byte after the 0 where the handler wants two, and group 9 has no
  // handler. Both are logged, and ok still comes through.
  client.Lua("N.SendNetMessage(1, 0, true) N.SendNetMessage(9, 0) N.SendNetMessage(1, 0, 'ok')");
  ExpectHeard("2 6 ok ");
  EXPECT_EQ(client.log.Count("NetInterface.ReadCharArray: the packet ends"), 1);
  EXPECT_EQ(client.log.Count("bGroupType = 9"), 1);
}

TEST_F(NetThreads, OverflowsEndTheConnection) {
  Serve([](GamePeer& peer) {
    peer.Write(peer.Handshake());
    while (peer.ReadPacket()) peer.Write(peer.Frame(std::string(101, '\1')));
  });
  // The server's answer of 101 bytes is one over the packet size of 100, which ends the connection
  // with a nonzero code. The second connection gets 500 packets from one script call, 1000 bytes
  // even before framing.
  client.Lua("N.SetBuffSize(100, 1000) connect()");
  ExpectHeard("2 6 ");
  client.Lua("N.SendNetMessage(1, 1)");
  ExpectHeard("2 6 3! ");
  client.Lua("connect()");
  ExpectHeard("2 6 ");
  client.Lua("for i = 1, 500 do N.SendNetMessage(1, 1) end");
  ExpectHeard("2 6 3! ");
}

TEST_F(NetThreads, RandomBytesNeverCrashOrHang) {
  std::minstd_rand random(7);
  Serve([&](GamePeer& peer) {
    const std::string answer = peer.Handshake();
    // About one connection in four gets noise in place of a handshake. The fixed seed gives the
    // same sequence in a new run.
    std::string noise = random() % 4 == 0 ? "" : answer;
    // Many zeros, so that many frames are short.
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>(random() % 8 == 0 ? random() % 16 : 0);
    peer.Write(noise);
  });
  // Handlers stand for all 256 values of the first byte, and pcall keeps a failed read from
  // becoming an error of the script.
  client.Lua(R"(
    for group = 0, 255 do
      N.Instance:RegisterNetMessage(group, function() pcall(__ReadBytes) pcall(N.ReadMsgID) pcall(N.ReadString) end)
    end
  )");
  for (int round = 0; round < 20; ++round) {
    client.Lua("connect()");
    ASSERT_TRUE(client.RunUntilLua("heard:find('[35]')"));
  }
}

}  // namespace
