/*
 * Lets scripts build and read packets field by field through static calls that work on the current
 * send and receive messages. After `Init`, a received packet arrives at `NotifyNetMessage`, which
 * takes the group byte and calls that group's callback, and the callback reads on with the `Read`
 * methods. Going out, `BeginSend` rewinds the packet buffer, the `Write` methods fill it and
 * `EndSend` queues it, with `sendcheck` pairing the two. Byte strings pass through one shared
 * cache in both directions, so its contents hold only until its next use.
 */
#include "net/net_interface.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "base/text/number.h"
#include "core/io/serializer.h"
#include "core/log/log_system.h"
#include "net/generic_serializer.h"
#include "net/net_base_utils.h"
#include "net/net_packet_message.h"
#include "net/net_system.h"
#include "script/lua_manager.h"

using namespace NetFrameWork;

namespace {

/// In a message id: the rest follows.
constexpr uint8_t kLongId = 255;
constexpr uint8_t kMoreBits = 0x80;

ISerializer& SerializerOf(const Ref<NetPacketMessage>& message) {
  if (!message) throw InvalidOperation("there has been no connection yet");
  return *message->Serializer();
}

// The message is looked up on each call, because constructing another `NetPacketMessage` replaces
// the current one.
ISerializer& Reader() { return SerializerOf(NetPacketMessage::Receive()); }
ISerializer& Writer() { return SerializerOf(NetPacketMessage::Send()); }

template <class T>
T Read() {
  T value{};
  Reader().Serialize(value);
  return value;
}

}  // namespace

void NetInterface::Init() {
  NetSystem::Instance->SetReceiveData({this, &NetInterface::NotifyNetMessage});
  NetSystem::Instance->SetNetStateEvent({this, &NetInterface::OnNetStateEvent});
}

void NetInterface::ServeByteGlobals() {
  LuaManager::ReadSerializerBytes = &ReadByteString;
  LuaManager::WriteSerializerBytes = &WriteByteString;
}

void NetInterface::RegisterNetMessage(uint8_t group, const ReceiveMessageCallBack& callback) {
  m_MsgDic[group] = callback;
}
void NetInterface::UnregisterNetMessage(uint8_t group) { m_MsgDic[group] = nullptr; }
// Duplicates are kept: a callback registered twice is called twice for an event and has to be
// unregistered twice.
void NetInterface::RegisterStateEvent(const NetStateEvent& callback) { m_States.push_back(callback); }
void NetInterface::UnregisterStateEvent(const NetStateEvent& callback) {
  if (const auto found = std::ranges::find(m_States, callback); found != m_States.end()) m_States.erase(found);
}

void NetInterface::OnNetStateEvent(ENetConnectState state, int errorCode) {
  // A copy, since callbacks may change the list; one that was removed meanwhile is not called.
  for (const NetStateEvent& callback : std::vector(m_States)) {
    if (std::ranges::find(m_States, callback) != m_States.end()) callback.TryInvoke(state, errorCode);
  }
}

// After the group byte the reader stands at the sub-message byte, where the callback goes on.
void NetInterface::NotifyNetMessage(ISerializer& serializer) {
  uint8_t group = 0;
  serializer.Serialize(group);
  if (!m_MsgDic[group].TryInvoke(group)) LogSystem::Log("没有注册的消息码,可能有问题 bGroupType = {}", group);
}

void NetInterface::SetBuffSize(int packetSize, int buffSize) {
  // Checked before either is stored, so a refused size leaves both old values in place.
  NetPacketMessage::CheckSizes(buffSize, packetSize);
  NetSystem::c_MaxPacketSize = packetSize;
  NetSystem::c_PacketBufferSize = buffSize;
}

int64_t NetInterface::GetLength() { return Reader().Length(); }
int64_t NetInterface::GetPosion() { return Reader().Position(); }
bool NetInterface::ReadBool() { return Read<bool>(); }
int8_t NetInterface::ReadByte() { return Read<int8_t>(); }
uint8_t NetInterface::ReadUByte() { return Read<uint8_t>(); }
int16_t NetInterface::ReadShort() { return Read<int16_t>(); }
uint16_t NetInterface::ReadUShort() { return Read<uint16_t>(); }
int32_t NetInterface::ReadInt() { return Read<int32_t>(); }
uint32_t NetInterface::ReadUInt() { return Read<uint32_t>(); }
int64_t NetInterface::ReadLong() { return Read<int64_t>(); }
uint64_t NetInterface::ReadULong() { return Read<uint64_t>(); }
float NetInterface::ReadFloat() { return Read<float>(); }
double NetInterface::ReadDouble() { return Read<double>(); }
uint64_t NetInterface::ReadLoginAccount() { return Read<uint64_t>(); }
std::string NetInterface::ReadCharArray(int len) { return NetBaseUtils::ReadCharArray(Reader(), len); }

std::string NetInterface::ReadString() {
  std::string text;
  if (!Reader().SerializeUTF8String(text)) LogSystem::LogError("解析网络包失败，字符串类型超出1024字节");
  return text;
}

// An id of 254 is one byte. 255 marks a long id, so 300 arrives as 255 and 45, and 255 itself as
// 255 and 0.
uint32_t NetInterface::ReadMsgID() {
  const uint8_t first = Read<uint8_t>();
  return first < kLongId ? first : kLongId + Read7BitEncoded();  // wraps at 32 bits, as the server's does
}

// The lowest group comes first. The bytes 0xAC 0x02 give 44, with the top bit saying that more
// follows, and then 2 << 7 = 256, together 300.
uint32_t NetInterface::Read7BitEncoded() {
  uint32_t value = 0;
  // The shifts are 0, 7, 14, 21 and 28, so only the low four bits of a fifth byte fit into the
  // value.
  for (int shift = 0; shift < 32; shift += 7) {
    const uint32_t byte = Read<uint8_t>();
    value |= (byte & ~uint32_t{kMoreBits}) << shift;
    if (!(byte & kMoreBits)) return value;
  }
  return UINT32_MAX;
}

// `nIndex` is a place in the cache and also counts against what is left: with 10 bytes left, index
// 4 and length 20, `iLength` becomes 6 and places 4 to 9 are filled.
Ref<ByteArray> NetInterface::ReadBytes(int nIndex, int& iLength) {
  const int64_t left = GetLength() - GetPosion();
  if (iLength < 0 || nIndex < 0 || nIndex > left) {
    throw OutOfRange("{} bytes cannot be read to index {} with {} left", iLength, nIndex, left);
  }
  iLength = static_cast<int>(std::min<int64_t>(iLength, left - nIndex));
  const Ref<ByteArray> cache = GetBytesCache(nIndex + iLength);
  if (cache) Reader().Serialize(*cache, nIndex, iLength);
  return cache;
}

Ref<ByteArray> NetInterface::GetBytesCache(int iLength) {
  if (iLength >= MAX_BUFFER_SIZE) {
    Engine::Log::Error(fmt::format("所需要的消息包缓存大于限制，获取失败，最大支持：{}", MAX_BUFFER_SIZE));
    return nullptr;
  }
  // When the array is too short, a request for 3000 makes one of 6000 bytes, and a small request
  // one of 4096. The old contents are not carried over.
  if (!s_ReadBuffer || s_ReadBuffer->Length() < iLength) {
    s_ReadBuffer = New<ByteArray>(2 * std::max(iLength, INIT_BUFFER_SIZE / 2));
  }
  return s_ReadBuffer;
}

std::optional<std::string> NetInterface::ReadByteString() {
  const uint32_t announced = Read7BitEncoded();
  // The upper bound also catches the value that `Read7BitEncoded` gives for a number that does not
  // end.
  if (announced == 0 || announced >= UINT16_MAX) return std::nullopt;
  int length = static_cast<int>(announced);
  // This may shorten `length`: with 50 announced and 20 left, the string gets 20 bytes.
  const Ref<ByteArray> cache = ReadBytes(0, length);
  if (!cache) return std::nullopt;
  const std::span<const uint8_t> bytes = cache->Slice(0, length);
  return std::string(bytes.begin(), bytes.end());
}

bool NetInterface::BeginSend() {
  if (!NetPacketMessage::Send()) return false;
  sendcheck = true;
  NetPacketMessage::Send()->BeginSend();
  return true;
}

void NetInterface::EndSend() {
  const Ref<NetPacketMessage> message = NetPacketMessage::Send();
  // The exchange comes first, so the flag is cleared even when there is no message.
  if (std::exchange(sendcheck, false) && message) {
    message->EndSend();
  } else {
    LogSystem::LogError("not BeginSend");
  }
}

void NetInterface::WriteBool(bool value) { Writer().Serialize(value); }
void NetInterface::WriteByte(int8_t value) { Writer().Serialize(value); }
void NetInterface::WriteUByte(uint8_t value) { Writer().Serialize(value); }
void NetInterface::WriteUShort(uint16_t value) { Writer().Serialize(value); }
void NetInterface::WriteInt(int32_t value) { Writer().Serialize(value); }
void NetInterface::WriteUInt(uint32_t value) { Writer().Serialize(value); }
void NetInterface::WriteLong(int64_t value) { Writer().Serialize(value); }
void NetInterface::WriteULong(uint64_t value) { Writer().Serialize(value); }
void NetInterface::WriteFloat(float value) { Writer().Serialize(value); }
void NetInterface::WriteDouble(double value) { Writer().Serialize(value); }
void NetInterface::WriteString(std::string text) { Writer().SerializeUTF8String(text); }
void NetInterface::WriteCharArray(std::string_view text, int len) { NetBaseUtils::WriteCharArray(Writer(), text, len); }
// Text that does not parse still writes eight bytes, so the fields after it keep their places.
void NetInterface::WriteLoginAccount(std::string_view text) { WriteULong(Text::TryParse<uint64_t>(text).value_or(0)); }
void NetInterface::WriteData(const Any& value) { GenericSerializer::SerializerObject(Writer(), value); }

void NetInterface::WriteMsgID(uint32_t value) {
  WriteUByte(static_cast<uint8_t>(std::min<uint32_t>(value, kLongId)));
  if (value >= kLongId) Write7BitEncoded(value - kLongId);
}

// The cast keeps the low eight bits, the top one forced on: 300 leaves as 0xAC, then 300 >> 7 = 2.
// Values below 128, 0 included, take one byte.
void NetInterface::Write7BitEncoded(uint32_t value) {
  for (; value >= kMoreBits; value >>= 7) WriteUByte(static_cast<uint8_t>(value | kMoreBits));
  WriteUByte(static_cast<uint8_t>(value));
}

// No length is written, so the reader has to know it from elsewhere.
void NetInterface::WriteBytes(const Ref<ByteArray>& bytes, int index, int length) {
  if (bytes && length != 0) Writer().Serialize(*bytes, index, length);
}

void NetInterface::WriteByteString(std::string_view bytes) {
  // Capped before the cast so that it fits an `int`. At the cap `GetBytesCache` refuses, so a
  // string of 65519 bytes or more is written as a zero length.
  const int length = static_cast<int>(std::min<size_t>(bytes.size(), MAX_BUFFER_SIZE));
  const Ref<ByteArray> cache = GetBytesCache(length);
  if (!cache) return Write7BitEncoded(0);
  std::ranges::copy(bytes, cache->Slice(0, length).begin());
  Write7BitEncoded(length);
  WriteBytes(cache, 0, length);
}

void NetInterface::SendNetMessage(uint8_t group, uint8_t subMessage, VarArgs values) {
  if (!BeginSend()) return;
  // A refused value leaves no begun packet for a later `EndSend` to send.
  ScopeExit end([] { sendcheck = false; });
  WriteUByte(group);
  WriteUByte(subMessage);
  for (const Any& value : values) WriteData(value);
  EndSend();
}

NetNotifyBase::NetNotifyBase(uint8_t group) : m_bGroupType(group) {}

uint8_t NetNotifyBase::GetGroupType() const { return m_bGroupType; }
void NetNotifyBase::AddNetCallBack(uint8_t subMessage, const NetNotifyCallBack& callback) {
  m_NotifyDic[subMessage] = callback;
}
void NetNotifyBase::RemoveNetCallBack(uint8_t subMessage) { m_NotifyDic[subMessage] = nullptr; }
// The result is dropped, so a sub-message without a callback passes unlogged, unlike a group in
// `NotifyNetMessage`.
void NetNotifyBase::NotifyNetCallBack(uint8_t group, uint8_t subMessage) {
  m_NotifyDic[subMessage].TryInvoke(group, subMessage);
}
