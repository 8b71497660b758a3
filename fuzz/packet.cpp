// The bytes that the server sends, as the socket's thread hands them over: cut into chunks, put into the ring of the
// receiving side, framed into packets, deciphered and read field by field. The first byte of an input sets the length
// of the chunks.

#include "core/io/serializer.h"
#include "net/crypt.h"
#include "net/net_packet_message.h"
#include "support/streams.h"

namespace {

using namespace NetFrameWork;

// The client's decoder draws a key of its own; this one starts from a fixed key, so that a failing input repeats.
class FixedKeyDecoder final : public ICryptDecoder {
 public:
  FixedKeyDecoder() { m_key.SetKey(0x2F6B'11A5); }
  int GetPublicKey(ByteArray&) const override { return 0; }

 private:
  void Transform(std::span<uint8_t> bytes) override {
    m_key.Changekey();
    m_key.Decipher(bytes);
  }

  CDefNetCryptKey m_key;
};

void ReadPackets(NetPacketMessage& message) {
  while (const Ref<ISerializer> packet = message.ReadPacket()) {
    Fuzz::Refused([&] {
      uint8_t group, type;
      packet->Fields(group, type);
      std::string text;
      while (packet->Position() < packet->Length()) packet->SerializeUTF8String(text);
    });
  }
}

}  // namespace

void Fuzz::Test(Fuzz::Input input) {
  if (input.empty()) return;
  const int chunk = 1 + input[0];
  const auto message = New<NetPacketMessage>(2 * NetPacketMessage::MAX_PKG_LEN, NetPacketMessage::MAX_PKG_LEN, false);
  message->SetDecoder(New<FixedKeyDecoder>());
  for (Fuzz::Input wire = input.subspan(1); !wire.empty() && !message->IsBroken();) {
    const Fuzz::Input bytes = wire.first(std::min<size_t>(chunk, wire.size()));
    const Ref<ByteArray> array = Fuzz::ArrayOf(bytes);
    if (!message->ReceiveData(*array, array->Length())) {
      ReadPackets(*message);
      if (!message->ReceiveData(*array, array->Length())) break;
    }
    wire = wire.subspan(bytes.size());
    ReadPackets(*message);
  }
  message->Close();
}
