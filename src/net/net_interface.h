#pragma once

#include "core/core_singleton.h"
#include "net/net_connect.h"

/// Reads the rest of one received packet, during the call.
using ReceiveMessageCallBack = Delegate<void(uint8_t group)>;

/// The scripts' side of the protocol. A packet is a group byte, a sub-message byte and little-endian fields. Reads take
/// from the packet being delivered and throw past its end; writes go between `BeginSend` and `EndSend`. Main thread
/// only.
class NetInterface final : public CoreSingleton<NetInterface> {
 public:
  static constexpr int INIT_BUFFER_SIZE = 4096;
  static constexpr int MAX_BUFFER_SIZE = 65519;
  /// A packet has been begun and not ended.
  static inline bool sendcheck = true;

  /// Takes over the packets and events of `NetSystem`.
  void Init();
  /// Puts this interface behind the Lua globals `__ReadBytes` and `__WriteBytes`.
  NATIVE static void ServeByteGlobals();

  /// One callback a group. Callbacks outlast connections.
  void RegisterNetMessage(uint8_t group, const ReceiveMessageCallBack& callback);
  void UnregisterNetMessage(uint8_t group);
  void RegisterStateEvent(const NetFrameWork::NetStateEvent& callback);
  void UnregisterStateEvent(const NetFrameWork::NetStateEvent& callback);
  void NotifyNetMessage(ISerializer& serializer);
  void OnNetStateEvent(NetFrameWork::ENetConnectState state, int errorCode);

  /// For the next connection.
  static void SetBuffSize(int packetSize, int buffSize);

  static int64_t GetLength();
  static int64_t GetPosion();
  static bool ReadBool();
  static int8_t ReadByte();
  static uint8_t ReadUByte();
  static int16_t ReadShort();
  static uint16_t ReadUShort();
  static int32_t ReadInt();
  static uint32_t ReadUInt();
  static int64_t ReadLong();
  static uint64_t ReadULong();
  static float ReadFloat();
  static double ReadDouble();
  /// Empty, with a logged error, when no zero comes within 1024 bytes.
  static std::string ReadString();
  static std::string ReadCharArray(int len);
  /// One byte below 255, or 255 and the rest in seven-bit groups.
  static uint32_t ReadMsgID();
  /// All bits set when it has not ended after five bytes.
  static uint32_t Read7BitEncoded();
  static uint64_t ReadLoginAccount();
  /// Reads into the shared cache from `nIndex` on. `iLength` is first shortened to what is left, less `nIndex`.
  static Ref<ByteArray> ReadBytes(int nIndex, int& iLength);
  /// The shared cache, at least that long; nothing, with a logged error, from `MAX_BUFFER_SIZE` on.
  static Ref<ByteArray> GetBytesCache(int iLength);

  /// False before the first connection attempt.
  static bool BeginSend();
  static void EndSend();
  static void WriteBool(bool value);
  static void WriteByte(int8_t value);
  static void WriteUByte(uint8_t value);
  static void WriteUShort(uint16_t value);
  static void WriteInt(int32_t value);
  static void WriteUInt(uint32_t value);
  static void WriteLong(int64_t value);
  static void WriteULong(uint64_t value);
  static void WriteFloat(float value);
  static void WriteDouble(double value);
  static void WriteString(std::string text);
  static void WriteCharArray(std::string_view text, int len);
  static void WriteMsgID(uint32_t value);
  static void Write7BitEncoded(uint32_t value);
  /// The text's decimal number, or 0.
  static void WriteLoginAccount(std::string_view text);
  static void WriteBytes(const Ref<ByteArray>& bytes, int index, int length);
  /// By its type: a flag is one byte, an integer eight, a float a double, a text as `WriteString`; nil is skipped.
  static void WriteData(const Any& value);
  /// A whole packet, its values written as by `WriteData`. Nothing is sent when one of them is refused.
  static void SendNetMessage(uint8_t group, uint8_t subMessage, VarArgs values);

 private:
  /// A seven-bit-encoded length and the bytes. An empty one reads as nothing.
  static std::optional<std::string> ReadByteString();
  static void WriteByteString(std::string_view bytes);

  static inline Ref<ByteArray> s_ReadBuffer;

  std::array<ReceiveMessageCallBack, 256> m_MsgDic;
  std::vector<NetFrameWork::NetStateEvent> m_States;
};

/// Dispatches the packets of one group by their sub-message.
class NetNotifyBase final : public Object {
 public:
  using NetNotifyCallBack = Delegate<void(uint8_t group, uint8_t subMessage)>;

  explicit NetNotifyBase(uint8_t group);

  uint8_t GetGroupType() const;
  /// Replaces an earlier one.
  void AddNetCallBack(uint8_t subMessage, const NetNotifyCallBack& callback);
  void RemoveNetCallBack(uint8_t subMessage);
  void NotifyNetCallBack(uint8_t group, uint8_t subMessage);

 private:
  uint8_t m_bGroupType;
  std::array<NetNotifyCallBack, 256> m_NotifyDic;
};
