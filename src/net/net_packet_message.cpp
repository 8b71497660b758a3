/*
 * Carries packets between a one-packet buffer and a ring of bytes, applying the cipher if one is
 * set. An outgoing packet is written after `BeginSend`, enciphered in place by `SendPacket` and
 * framed into the ring, or copied to a waiting list while the ring lacks room; `ReadSendData`
 * drains the ring and refills it from that list. Incoming bytes enter through `ReceiveData`, and
 * `ReadPacket` lifts out one frame at a time. Packets keep their order throughout, because the
 * cipher's key steps with them.
 */
#include "net/net_packet_message.h"

#include <algorithm>
#include <utility>

#include "core/io/binary_stream.h"
#include "core/io/memory_stream.h"
#include "core/io/serializer.h"
#include "core/log/log_system.h"
#include "net/byte_ring_buffer.h"
#include "net/crypt.h"
#include "net/sys_info.h"

namespace NetFrameWork {

namespace {

constexpr int64_t kLargestBuffer = 1 << 28;

}  // namespace

NetPacketMessage::NetPacketMessage(int iBufferSize, int iMaxPacketSize, bool bSend) : isSender(bSend) {
  // Comes first, so a refused size throws before the current message is replaced.
  CheckSizes(iBufferSize, iMaxPacketSize);
  m_RingBuffer = New<ByteRingBuffer>(iBufferSize);
  m_StreamBuffers = New<ByteArray>(iMaxPacketSize);
  m_Stream = New<MemoryStream>(m_StreamBuffers);
  if (bSend) {
    m_Serializer = New<BinarySerializerWriter>(New<BinaryWriter>(*m_Stream));
  } else {
    m_Serializer = New<BinarySerializerReader>(New<BinaryReader>(*m_Stream));
    // Until a packet arrives there is nothing to read, rather than a buffer full of zeros.
    m_Stream->SetLength(0);
  }
  (bSend ? s_SendInstance : s_ReceiveInstance) = this;
}

void NetPacketMessage::EndRun() {
  for (Ref<NetPacketMessage>* message : {&s_SendInstance, &s_ReceiveInstance}) {
    // The slot is emptied before `Close`, and the local reference keeps the message alive until
    // that is done.
    if (const Ref<NetPacketMessage> ended = std::exchange(*message, nullptr)) ended->Close();
  }
}

void NetPacketMessage::CheckSizes(int64_t iBufferSize, int64_t iMaxPacketSize) {
  for (const int64_t size : {iBufferSize, iMaxPacketSize}) {
    if (size < STPkgSysInfo::kLength || size > kLargestBuffer) {
      throw OutOfRange("a network buffer needs {} to {} bytes, not {}", STPkgSysInfo::kLength, kLargestBuffer, size);
    }
  }
}

int NetPacketMessage::DataSize() const {
  std::lock_guard lock(m_RingBufferlocker);
  return m_RingBuffer->DataSize();
}

int NetPacketMessage::FreeSize() const {
  std::lock_guard lock(m_RingBufferlocker);
  return m_RingBuffer->FreeSize();
}

void NetPacketMessage::SetEncoder(const Ref<ICryptEncoder>& encoder) {
  std::lock_guard lock(m_RingBufferlocker);
  m_Encoder = encoder;
}

// Applies to frames already in the ring, since they are deciphered only in `ReadPacket`; an
// encoder applies only to packets sent after it is set.
void NetPacketMessage::SetDecoder(const Ref<ICryptDecoder>& decoder) {
  std::lock_guard lock(m_RingBufferlocker);
  m_Decoder = decoder;
}

void NetPacketMessage::BeginSend() { m_Stream->set_Position(0); }

void NetPacketMessage::EndSend() { SendPacket(m_StreamBuffers, static_cast<int>(m_Stream->Position())); }

void NetPacketMessage::SendPacket(const Ref<ByteArray>&, int packSize) {
  // Refused before `Encode`, so a dropped packet takes no key step and the peer stays in step.
  if (packSize > MAX_PKG_LEN) {
    LogSystem::LogError("网络消息包太大了,当前大小={},最大支持={}", packSize, MAX_PKG_LEN);
    return;
  }
  const Ref<ByteArray> packet = m_StreamBuffers;
  std::lock_guard lock(m_RingBufferlocker);
  // After a loss the peer could only decipher nonsense.
  if (m_broken) return;
  if (m_Encoder) m_Encoder->Encode(packet, packSize);
  // The key has stepped, so the packet must not overtake those that wait.
  if (!m_Waits.empty() || !m_RingBuffer->WritePack(*packet, packSize)) AddWaitPacket(*packet, packSize);
}

void NetPacketMessage::SendPacket(uint8_t bPacketGroup, uint8_t bPacketType, PacketBase& packet) {
  BeginSend();
  m_Serializer->Fields(bPacketGroup, bPacketType);
  packet.Serializer(*m_Serializer);
  EndSend();
}

void NetPacketMessage::SendPacket(uint8_t bPacketGroup, PacketBase& packet) {
  BeginSend();
  m_Serializer->Serialize(bPacketGroup);
  packet.Serializer(*m_Serializer);
  EndSend();
}

// Borrows the send buffer, so it must not be called between `BeginSend` and `EndSend`: it would
// overwrite the begun packet.
int NetPacketMessage::PackToByteDatas(PacketBase& packet, ByteArray& bDatas) {
  BeginSend();
  packet.Serializer(*m_Serializer);
  const int length = static_cast<int>(m_Stream->Position());
  std::ranges::copy(m_StreamBuffers->Slice(0, length), bDatas.Slice(0, length).begin());
  return length;
}

int NetPacketMessage::ReadSendData(ByteArray& buffer) {
  std::lock_guard lock(m_RingBufferlocker);
  const int count = m_RingBuffer->ReadData(buffer);
  // Taking bytes out made room, so waiting packets move up at once.
  if (count > 0) FlushSendWait();
  return count;
}

bool NetPacketMessage::ReceiveData(ByteArray& pData, int iDataSize) {
  std::lock_guard lock(m_RingBufferlocker);
  return m_RingBuffer->Write(pData, iDataSize);
}

Ref<ISerializer> NetPacketMessage::ReadPacket() {
  std::lock_guard lock(m_RingBufferlocker);
  // An empty frame carries no packet and takes no key step.
  while (m_RingBuffer->PeekLength() == 0) m_RingBuffer->ReadShort();

  const int announced = m_RingBuffer->PeekLength();
  // A frame must fit the ring together with its length prefix, or it could never arrive whole. A
  // ring of 4096 and a packet buffer of 8192 give 4094.
  const int longest = std::min(m_StreamBuffers->Length(), m_RingBuffer->BufferSize() - ByteRingBuffer::sizeof_ushort);
  if (announced > longest) {
    // The frame stays in the ring, so later calls end here too; the exchange keeps the log to one
    // entry.
    if (!std::exchange(m_broken, true))
      LogSystem::LogError("A packet of {} bytes does not fit into {}.", announced, longest);
    return nullptr;
  }

  const int length = m_RingBuffer->Read(*m_Stream);
  // The frame is not whole yet. Returning before `Decode` keeps the key from stepping early.
  if (length <= 0) return nullptr;
  if (m_Decoder) m_Decoder->Decode(m_StreamBuffers, length);
  m_Stream->set_Position(0);
  return m_Serializer;
}

Ref<ISerializer> NetPacketMessage::BuildSerializer(ByteArray& bDatas, int iDataLen) {
  std::ranges::copy(bDatas.Slice(0, iDataLen), m_StreamBuffers->Slice(0, iDataLen).begin());
  m_Stream->SetLength(iDataLen);
  m_Stream->set_Position(0);
  return m_Serializer;
}

// Copies the bytes, because the caller's buffer is reused for the next packet.
void NetPacketMessage::AddWaitPacket(ByteArray& pPacket, int iPacketSize) {
  CheckIndex(iPacketSize, UINT16_MAX + 1);
  const std::span<const uint8_t> bytes = pPacket.Slice(0, iPacketSize);
  std::lock_guard lock(m_RingBufferlocker);
  // Tested before the push, so 129 packets can wait; the next one is dropped along with all of
  // them.
  if (std::ssize(m_Waits) <= c_MaxWaitCount) {
    m_Waits.push_back(New<ByteArray>(Bytes(bytes.begin(), bytes.end())));
    return;
  }
  m_Waits.clear();
  if (!std::exchange(m_broken, true)) LogSystem::LogError(isSender ? "AddWaitPacket send" : "AddWaitPacket receive");
}

void NetPacketMessage::FlushSendWait() { FlushWaits(&ByteRingBuffer::WritePack); }

void NetPacketMessage::FlushReceiveWait() { FlushWaits(&ByteRingBuffer::Write); }

// Stops at the first packet that does not fit, so that a shorter one behind it cannot overtake.
// The queue is tested again after the write because `pop_front` on an empty deque is undefined.
void NetPacketMessage::FlushWaits(bool (ByteRingBuffer::*write)(ByteArray&, int)) {
  std::lock_guard lock(m_RingBufferlocker);
  while (!m_Waits.empty()) {
    const Ref<ByteArray> packet = m_Waits.front();
    if (!((*m_RingBuffer).*write)(*packet, packet->Length()) || m_Waits.empty()) return;
    m_Waits.pop_front();
  }
}

void NetPacketMessage::Close() {
  std::lock_guard lock(m_RingBufferlocker);
  // From here on `SendPacket` returns before it touches the disposed ring.
  m_broken = true;
  m_RingBuffer->Dispose();
  m_Waits.clear();
  m_Stream->Close();
}

}  // namespace NetFrameWork
