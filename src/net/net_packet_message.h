#pragma once

#include <deque>
#include <mutex>

#include "base/list.h"

class ISerializer;
class MemoryStream;

namespace NetFrameWork {

class ByteRingBuffer;
class ICryptDecoder;
class ICryptEncoder;
class PacketBase;

/// One direction of a connection: a ring between the main thread and the socket's, a cipher, and the buffer in which
/// one packet at a time is written or read. The socket's thread calls only `ReadSendData`, `ReceiveData` and the sizes.
class NetPacketMessage final : public Object {
 public:
  /// The largest payload that is sent.
  static constexpr int MAX_PKG_LEN = 4096;
  static constexpr int MAX_PKG_HEADER_LEN = 16;
  static constexpr int MAX_PKG_DATA_LEN = 4080;
  static constexpr int c_iPackHeaderSize = 4;
  static constexpr int c_MaxWaitCount = 128;

  /// The new message becomes `Send` or `Receive`.
  NetPacketMessage(int iBufferSize, int iMaxPacketSize, bool bSend);

  /// Throws unless buffers of these sizes can be made and can carry the handshake.
  NATIVE static void CheckSizes(int64_t iBufferSize, int64_t iMaxPacketSize);

  /// Absent before the first connection attempt, and again after `EndRun`.
  PROPERTY static const Ref<NetPacketMessage>& Send() { return s_SendInstance; }
  PROPERTY static const Ref<NetPacketMessage>& Receive() { return s_ReceiveInstance; }
  /// Closes both directions and forgets them, for quitting: a client started again in the same process has neither
  /// until its own first attempt, so it can neither begin a packet nor read one before then.
  NATIVE static void EndRun();

  /// Writes, or reads, the packet buffer.
  PROPERTY const Ref<ISerializer>& Serializer() const { return m_Serializer; }
  /// Of the ring.
  PROPERTY int DataSize() const;
  PROPERTY int FreeSize() const;
  /// Packets were lost, or one can never be read: the stream is out of step for good.
  PROPERTY bool IsBroken() const { return m_broken; }

  void SetEncoder(const Ref<ICryptEncoder>& encoder);
  void SetDecoder(const Ref<ICryptDecoder>& decoder);

  void BeginSend();
  /// Sends what was written since `BeginSend`.
  void EndSend();
  /// Enciphers the start of the packet buffer and queues it as a frame. `buffer` plays no part. A packet above
  /// `MAX_PKG_LEN` is logged and dropped.
  void SendPacket(const Ref<ByteArray>& buffer, int packSize);
  void SendPacket(uint8_t bPacketGroup, uint8_t bPacketType, PacketBase& packet);
  void SendPacket(uint8_t bPacketGroup, PacketBase& packet);
  /// The packet's fields alone, with no frame and no cipher. Gives their length.
  int PackToByteDatas(PacketBase& packet, ByteArray& bDatas);
  /// Takes bytes out of the ring, as they are, and gives their count.
  int ReadSendData(ByteArray& buffer);

  /// False when the ring has no room for them.
  bool ReceiveData(ByteArray& pData, int iDataSize);
  /// The reader at the start of the next whole packet, valid until the next call; nothing when there is none.
  Ref<ISerializer> ReadPacket();
  /// The reader over a copy of raw bytes.
  Ref<ISerializer> BuildSerializer(ByteArray& bDatas, int iDataLen);

  /// Keeps a copy until the ring has room. When too many wait, they are dropped and the message is broken.
  void AddWaitPacket(ByteArray& pPacket, int iPacketSize);
  /// These move waiting packets into the ring, as frames or as they are.
  void FlushSendWait();
  void FlushReceiveWait();

  /// Frees the ring and closes the stream. From then on it is broken, and its serializer throws.
  void Close();

 private:
  void FlushWaits(bool (ByteRingBuffer::*write)(ByteArray&, int));

  static inline Ref<NetPacketMessage> s_SendInstance;
  static inline Ref<NetPacketMessage> s_ReceiveInstance;

  const bool isSender;
  Ref<ByteArray> m_StreamBuffers;
  Ref<MemoryStream> m_Stream;
  Ref<ISerializer> m_Serializer;
  bool m_broken = false;

  /// Guards what follows. Re-entrant, because errors are logged under it.
  mutable std::recursive_mutex m_RingBufferlocker;
  Ref<ByteRingBuffer> m_RingBuffer;
  Ref<ICryptEncoder> m_Encoder;
  Ref<ICryptDecoder> m_Decoder;
  std::deque<Ref<ByteArray>> m_Waits;
};

}  // namespace NetFrameWork
