/*
 * Pins down the bytes that the client exchanges with its server, from the cipher and the ring
 * buffer up to whole messages and their fields. A frame is a two-byte length, low byte first, and
 * then its body. Sending goes from BeginSend through the field writers to EndSend, after which
 * ReadSendData yields the framed bytes; receiving goes from ReceiveData through ReadPacket to the
 * field readers. The NetInterface calls are static and work on the message that the test has just
 * made, so that message has to exist first.
 */
#include <gmock/gmock.h>

#include "core/io/memory_stream.h"
#include "core/io/serializer.h"
#include "net/byte_ring_buffer.h"
#include "net/crypt.h"
#include "net/net_base_utils.h"
#include "net/net_connect.h"
#include "net/net_interface.h"
#include "net/net_packet_message.h"
#include "script/lua_manager.h"
#include "support/core_services.h"

namespace {

using namespace NetFrameWork;
using testing::ElementsAre;

Ref<ByteArray> Array(Bytes bytes) { return New<ByteArray>(std::move(bytes)); }

TEST(Cipher, MatchesThePublishedExampleAndStepsOncePerPacket) {
  CDefNetCryptEncoder encoder;
  const auto packet = Array({3, 7, 1, 5});
  // The two calls that return 0 must leave both the bytes and the cipher's state alone, since the
  // third works on the same array in place and is compared with fixed bytes.
  EXPECT_EQ(encoder.Encode(packet, 0), 0);
  EXPECT_EQ(encoder.Encode(packet, 3, packet, 4), 0);
  EXPECT_EQ(encoder.Encode(packet, 4), 4);
  EXPECT_THAT(packet->bytes(), ElementsAre(0x5D, 0x6D, 0xDA, 0x6C));
}

TEST(Ring, CutsFramesAtEveryOffsetAndRefusesWhatDoesNotFit) {
  const CoreServices core;
  ByteRingBuffer ring(7);
  const auto stream = New<MemoryStream>();
  // Each round moves the ring on by 5 bytes. As 5 and 7 share no factor, the frames start at 0, 5,
  // 3, 1, 6, 4 and 2, so the length and the body each get split across the end.
  for (uint8_t round = 0; round < 7; ++round) {
    ring.Write(*Array({3, 0, 'a', 'b'}), 4);
    EXPECT_EQ(ring.Read(*stream), -1);
    ring.Write(*Array({round}), 1);
    // Five of the seven bytes are in use. One byte with its two-byte length needs 3, as do the
    // three raw bytes below, and a refused write must leave nothing behind.
    EXPECT_FALSE(ring.WritePack(*Array({1}), 1));
    EXPECT_FALSE(ring.Write(*Array({1, 2, 3}), 3));
    ASSERT_EQ(ring.Read(*stream), 3);
    EXPECT_THAT(stream->ToArray(), ElementsAre('a', 'b', round));
  }
  EXPECT_EQ(core.log.Count("byteBuff over:2"), 1);
}

TEST(Message, SkipsEmptyFramesAndBreaksOnOneThatCannotFit) {
  const CoreServices core;
  const auto message = New<NetPacketMessage>(64, 20, false);
  // Two empty frames come before the one that holds 'A', and a single ReadPacket passes over both.
  message->ReceiveData(*Array({0, 0, 0, 0, 1, 0, 'A'}), 7);
  EXPECT_EQ(message->ReadPacket()->Length(), 1);
  // The length alone is enough to break the message: 21 is above the limit of 20, so no body is
  // waited for.
  message->ReceiveData(*Array({21, 0}), 2);
  EXPECT_TRUE(!message->ReadPacket() && message->IsBroken());
}

TEST(Message, WaitingPacketsKeepTheirOrderUntilThereAreTooMany) {
  const CoreServices core;
  const auto message = New<NetPacketMessage>(24, 5000, true);
  const auto send = [&](uint8_t mark, int size) {
    message->BeginSend();
    message->Serializer()->Serialize(*Array(Bytes(size, mark)), 0, size);
    message->EndSend();
  };
  // The first frame takes 20 of the ring's 24 bytes, so the second, of 12, has to wait. The third
  // would fit into the 4 left, but waits too, or it would overtake the second.
  send(1, 18);
  send(2, 10);
  send(3, 1);
  send(4, 4097);
  EXPECT_EQ(core.log.Count("网络消息包太大了,当前大小=4097,最大支持=4096"), 1);
  const auto wire = New<ByteArray>(100);
  EXPECT_EQ(message->ReadSendData(*wire), 20);
  EXPECT_EQ(message->ReadSendData(*wire), 15);
  // The second read carries frames of 12 and 3 bytes, so the marks stand behind their lengths at 2
  // and at 12 + 2 = 14.
  EXPECT_TRUE(wire->GetItem(2) == 2 && wire->GetItem(14) == 3);

  // One packet goes into the empty ring and 129 wait, which is still allowed. Two more break the
  // message, and this is logged once.
  for (int i = 0; i < 1 + 129; ++i) send(5, 20);
  EXPECT_FALSE(message->IsBroken());
  send(5, 20);
  send(5, 20);
  EXPECT_TRUE(message->IsBroken());
  EXPECT_EQ(core.log.Count("AddWaitPacket send"), 1);
}

/// What one packet looks like on the wire, its frame's length included.
Bytes Sent(NetPacketMessage& message) {
  const auto wire = New<ByteArray>(1000);
  return {wire->bytes().begin(), wire->bytes().begin() + message.ReadSendData(*wire)};
}

TEST(Fields, HaveTheirLayoutOnTheWire) {
  const CoreServices core;
  const auto send = New<NetPacketMessage>(2000, 1000, true);
  NetInterface::ServeByteGlobals();
  ASSERT_TRUE(NetInterface::BeginSend());
  // Ids below 255 take one byte. From 255 on, 0xFF is followed by the rest in groups of seven
  // bits: 400 - 255 = 145 becomes 0x91, 1.
  for (const uint32_t id : {254, 255, 300, 400}) NetInterface::WriteMsgID(id);
  NetInterface::WriteCharArray("abc", 5);
  // A number is written as its text, and both an empty string and nil become a lone zero length.
  LuaManager::Instance().DoString("__WriteBytes(12) __WriteBytes('') __WriteBytes(nil)");
  NetInterface::EndSend();
  EXPECT_THAT(Sent(*send),
              ElementsAre(18, 0, 0xFE, 0xFF, 0, 0xFF, 0x2D, 0xFF, 0x91, 1, 'a', 'b', 'c', 0, 0, 2, '1', '2', 0, 0));

  NetInterface::BeginSend();
  LuaManager::Instance().DoString("__WriteBytes(('x'):rep(300))");
  NetInterface::EndSend();
  const Bytes long_ = Sent(*send);
  // The text's length 300 takes two bytes, 0xAC and 2, so the frame's own length is 302, or 0x2E,
  // 1.
  EXPECT_THAT(std::vector(long_.begin(), long_.begin() + 5), ElementsAre(0x2E, 1, 0xAC, 2, 'x'));
}

TEST(Fields, ReadBackAsTheServerSendsThem) {
  const CoreServices core;
  const auto receive = New<NetPacketMessage>(100, 100, false);
  NetInterface::ServeByteGlobals();
  // The five 0x80 bytes each announce another one, and the read stops after the fifth. The last
  // field claims 5 bytes where 3 are left.
  const Bytes packet = {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 'a', 'b', 'c', 'd', 'e', 5, 'x', 'y', 'z'};
  Bytes frame = {static_cast<uint8_t>(packet.size()), 0};
  frame.insert(frame.end(), packet.begin(), packet.end());
  receive->ReceiveData(*Array(frame), static_cast<int>(frame.size()));
  ASSERT_TRUE(receive->ReadPacket());
  EXPECT_EQ(NetInterface::ReadMsgID(), 254u) << "255 and all bits set wrap";
  EXPECT_EQ(NetInterface::ReadCharArray(5), "abcde") << "a text that fills its field";
  EXPECT_EQ(LuaManager::Instance().luaEnv()->DoString("return __ReadBytes()"), Any("xyz")) << "what is left";
  EXPECT_THROW(NetInterface::ReadUByte(), EndOfStream);
}

TEST(Connect, PrivateAddressesGetNoCipher) {
  // The pairs lie on both sides of the private ranges: 172.20 is inside 172.16 to 172.31 and
  // 172.32 is not. An IPv6 loopback address still gets a key.
  const std::pair<const char*, int> cases[] = {{"10.1.2.3", 0},    {"127.0.0.1", 0},  {"172.20.0.1", 0},
                                               {"192.168.0.5", 0}, {"172.32.0.1", 4}, {"192.169.0.1", 4},
                                               {"11.0.0.1", 4},    {"::1", 4}};
  for (const auto& [address, keyLength] : cases) {
    NetConnect connection;
    connection.SetAddress(address, 1, false, true);
    EXPECT_EQ(connection.GetPublicKey(*New<ByteArray>(12)), keyLength) << address;
  }
  EXPECT_THROW(NetConnect().SetAddress("host", 1, false, true), FormatError);
}

TEST(Angles, AreThoseThatTheServerExpects) {
  // The two conversions are a quarter turn in opposite directions, wrapped into the circle: 0 - 90
  // gives 270, and 90 + 90 leads back to 180.
  EXPECT_NEAR(NetBaseUtils::AngleToServer(0.f), 270.f, 0.05f);
  EXPECT_NEAR(NetBaseUtils::AngleToServer(180.f), 90.f, 0.05f);
  EXPECT_NEAR(NetBaseUtils::AngleToClient(0.f), 90.f, 0.05f);
  EXPECT_NEAR(NetBaseUtils::AngleToClient(90.f), 180.f, 0.05f);
  EXPECT_EQ(NetBaseUtils::angle_Y360(Vector3::zero, Vector3::right), 360.f);
  // Two equal points have no direction, and the result is again 360, not 0.
  EXPECT_EQ(NetBaseUtils::angle_Y360(Vector3::right, Vector3::right), 360.f);
}

}  // namespace
