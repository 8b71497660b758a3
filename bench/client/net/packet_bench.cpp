/*
 * Measures how fast received packets get from the connection's buffer to a Lua handler. A scripted
 * server completes the handshake and leaves a copy of its peer, with which the benchmark frames
 * packets itself. Each iteration puts 2,000 of them in place untimed, then clocks the one late
 * update that handles them.
 */
#include "net/crypt.h"
#include "net/net_interface.h"
#include "net/net_packet_message.h"
#include "net/net_system.h"
#include "support/allocations.h"
#include "support/test_client.h"
#include "support/test_game_server.h"

namespace {

constexpr int kPackets = 2000;

/// One late update that deciphers 2,000 packets of 64 bytes and hands each to Lua. The frames are put into the ring of
/// a live connection beforehand, as its socket would.
void LateUpdateWith2000Packets(benchmark::State& state) {
  // Both are declared before the server because its handler writes to them by reference, so they
  // must outlive it.
  std::optional<GamePeer> framer;
  std::atomic<bool> ready{false};
  const TestGameServer server([&](GamePeer& peer) {
    const std::string answer = peer.Handshake();
    // Copied after the handshake and before the answer goes out, so the framer is there by the
    // time the client can connect.
    framer = peer;
    ready = true;
    peer.Write(answer);
    peer.Echo();
  });
  TestClient client;
  NetInterface::Instance().Init();
  client.Lua(fmt::format(R"(
    local N = NetInterface
    handled = 0
    N.Instance:RegisterStateEvent(function(state) connected = state == 6 end)
    N.Instance:RegisterNetMessage(1, function()
      local sub, id, x, y, z, speed, state, flag =
          N.ReadUByte(), N.ReadULong(), N.ReadFloat(), N.ReadFloat(), N.ReadFloat(), N.ReadInt(), N.ReadUShort(), N.ReadBool()
      handled = handled + 1
    end)
    NetSystem.Instance:Connect("::1", {}, false, true)
  )",
                         server.port()));
  client.RunUntilLua("connected");

  std::string stream;
  // The whole array is handed over each time, so a frame has to come to exactly 66 bytes, 2 more
  // than its payload: 132,000 for all. A longer stream would run past the end.
  const auto frames = New<ByteArray>(kPackets * 66);
  int64_t allocations = 0;
  for (auto _ : state) {
    stream.clear();
    for (int i = 0; i < kPackets && ready; ++i) stream += framer->Frame(std::string(64, '\1'));
    std::ranges::copy(stream, frames->bytes().begin());
    NetFrameWork::NetPacketMessage::Receive()->ReceiveData(*frames, frames->Length());

    const int64_t before = AllocationsSoFar();
    const auto start = std::chrono::steady_clock::now();
    NetSystem::Instance->LateWriteFramer();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    allocations += AllocationsSoFar() - before;
  }
  // 300 iterations make 600,000 packets, and the handler must have run once for each.
  if (client.Lua("return handled") != Any(state.iterations() * kPackets)) state.SkipWithError("packets were lost");
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LateUpdateWith2000Packets)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
